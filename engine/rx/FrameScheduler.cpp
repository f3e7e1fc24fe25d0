#include "FrameScheduler.h"

#include "engine/platform/Log.h"
#include "engine/rx/Observer.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct SchedulerState {
    std::uint64_t tick = 0; // number of the last Tick started
    bool ticking = false;
    std::uint64_t generation = 0; // bumped by Reset, so a Tick in progress can tell
    // Keyed by due frame; equal keys keep their insertion order, which is the posting order.
    std::multimap<std::uint64_t, std::function<void()>> posted;
    std::vector<std::function<bool()>> perFrame;
    std::vector<std::function<bool()>> perFrameAdded; // join at the start of the next Tick
};

SchedulerState& State() {
    static SchedulerState state;
    return state;
}

bool RunPerFrame(std::function<bool()>& work) {
    try {
        return work();
    } catch (...) {
        RxDetail::LogCallbackException("a per-frame stream callback");
        return true; // the exception ends this frame's call, not the source
    }
}

void RunPosted(std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        RxDetail::LogCallbackException("a frame-delayed stream callback");
    }
}

} // namespace

void FrameScheduler::Tick() {
    auto& s = State();
    if (s.ticking) {
        Log::Error("FrameScheduler::Tick called from inside a Tick; ignored");
        return;
    }
    s.ticking = true;
    ++s.tick;
    const std::uint64_t generation = s.generation;

    std::move(s.perFrameAdded.begin(), s.perFrameAdded.end(), std::back_inserter(s.perFrame));
    s.perFrameAdded.clear();

    // Run from a local vector so that a Reset from inside never destroys the running work.
    // The swap keeps the buffer, so a steady frame allocates nothing.
    std::vector<std::function<bool()>> running;
    running.swap(s.perFrame);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running.size(); ++i) {
        if (generation != s.generation || !RunPerFrame(running[i])) {
            continue;
        }
        if (kept != i) {
            running[kept] = std::move(running[i]);
        }
        ++kept;
    }
    running.erase(running.begin() + static_cast<std::ptrdiff_t>(kept), running.end());
    if (generation == s.generation) {
        // Work added during this Tick went to perFrameAdded; perFrame is still empty.
        s.perFrame.swap(running);
    }

    while (generation == s.generation && !s.posted.empty() && s.posted.begin()->first <= s.tick) {
        auto node = s.posted.extract(s.posted.begin());
        RunPosted(node.mapped());
    }
    s.ticking = false;
}

void FrameScheduler::Reset() {
    auto& s = State();
    // Destroyed after the state is fresh: a destructor may post again.
    SchedulerState old = std::exchange(s, SchedulerState{});
    s.generation = old.generation + 1;
    s.ticking = old.ticking;
}

std::uint64_t FrameScheduler::CurrentFrame() {
    const auto& s = State();
    return s.ticking ? s.tick : s.tick + 1;
}

bool FrameScheduler::IsTicking() {
    return State().ticking;
}

void FrameScheduler::Post(std::function<void()> work, int frames) {
    auto& s = State();
    const std::uint64_t due =
        std::max(CurrentFrame() + static_cast<std::uint64_t>(std::max(frames, 0)), s.tick + 1);
    s.posted.emplace(due, std::move(work));
}

void FrameScheduler::AddPerFrame(std::function<bool()> work) {
    State().perFrameAdded.push_back(std::move(work));
}

} // namespace Engine
