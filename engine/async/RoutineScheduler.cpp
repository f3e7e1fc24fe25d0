// The task table, the wait queues and the tick.
//
// Sections: state | tasks (start, run, free, stop) | owners | hooks for the awaitables | tick |
// public API.
//
// Invariants:
//   - A live task owns its root frame; only Free destroys it, and never while the task runs
//     (`running` is set around every resume of it, however deeply nested).
//   - Queue entries name a task and the wait id of the suspension they were made for. Wait ids
//     are unique for the life of the process, so an entry whose id differs from its task's
//     current one is stale (the task resumed, stopped, or its slot was reused) and is skipped.
//   - Everything registered during a tick is left for a later tick: list queues are swapped out
//     before they are walked, and heap entries with an id from this tick are set aside.

#include "RoutineScheduler.h"

#include "engine/async/Routines.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using RoutineDetail::PollState;
using RoutineDetail::PromiseHandle;

// Float frame times summed in double land a hair either side of the decimal value.
constexpr double TimeEpsilon = 1e-6;

// --- state ----------------------------------------------------------------------------------

struct Task {
    PromiseHandle root;     // owned while live
    PromiseHandle leaf;     // the coroutine suspended on the current wait
    ObjectId owner;         // null for an unowned routine
    std::uint64_t wait = 0; // id of the current suspension; 0 while not waiting
    std::uint32_t generation = 0;
    bool live = false;
    bool running = false;
    bool stopping = false;
    bool finished = false;
};

struct TaskId {
    std::uint32_t index;
    std::uint32_t generation;
};

struct TimeEntry {
    double due;
    std::uint64_t wait;
    std::uint32_t task;
};
// For std::push_heap: the earliest due on top, ties in the order they began.
struct LaterFirst {
    bool operator()(const TimeEntry& a, const TimeEntry& b) const {
        return a.due > b.due || (a.due == b.due && a.wait > b.wait);
    }
};

struct FrameEntry {
    int due;
    std::uint64_t wait;
    std::uint32_t task;
};
struct PollEntry {
    PollState* state; // in the frame of the waiting coroutine; valid while the entry is current
    std::uint64_t wait;
    std::uint32_t task;
};
struct SignalEntry {
    std::uint64_t wait;
    std::uint32_t task;
    std::uint64_t dueTick; // the first tick that begins after the signal
};

struct State {
    std::vector<Task> tasks{Task{}}; // slot 0 stays empty so that a zero handle is null
    std::vector<std::uint32_t> freeSlots;
    std::size_t active = 0;
    std::uint64_t nextWait = 1;

    std::vector<TimeEntry> gameHeap;
    std::vector<TimeEntry> realHeap;
    std::vector<FrameEntry> frames;
    std::vector<PollEntry> polls;
    std::vector<SignalEntry> signals;
    // Walked by the tick; Reset leaves them alone, their entries just go stale.
    std::vector<TimeEntry> timeScratch;
    std::vector<FrameEntry> frameScratch;
    std::vector<PollEntry> pollScratch;
    std::vector<SignalEntry> signalScratch;

    // Routines per owner; one destroy listener per owner object, tagged with the epoch so that
    // a listener left on an object from before a Reset does nothing.
    std::unordered_map<std::uint64_t, std::vector<TaskId>> owners;
    std::uint32_t epoch = 0;

    std::uint32_t current = 0; // task whose code runs right now
    std::uint64_t ticks = 0;   // ticks begun
    bool ticking = false;
};

State& S() {
    static State state;
    return state;
}

std::uint64_t OwnerKey(ObjectId id) {
    return (std::uint64_t{id.index} << 32) | id.generation;
}

// --- tasks ----------------------------------------------------------------------------------

bool IsLive(std::uint32_t index, std::uint32_t generation) {
    auto& tasks = S().tasks;
    return index != 0 && index < tasks.size() && tasks[index].live && tasks[index].generation == generation;
}

bool IsCurrent(std::uint32_t index, std::uint64_t wait) {
    auto& tasks = S().tasks;
    return index < tasks.size() && tasks[index].wait == wait && wait != 0;
}

void Free(std::uint32_t index) {
    auto& s = S();
    Task& task = s.tasks[index];
    if (!task.live || task.running) {
        return;
    }
    PromiseHandle root = task.root;
    const std::uint32_t generation = task.generation + 1 == 0 ? 1 : task.generation + 1;
    task = Task{};
    task.generation = generation;
    s.freeSlots.push_back(index);
    --s.active;
    // Last: the frame's destructors may start or stop routines (and so reuse this slot).
    root.destroy();
}

void Stop(std::uint32_t index, std::uint32_t generation) {
    if (!IsLive(index, generation)) {
        return;
    }
    Task& task = S().tasks[index];
    if (task.running) {
        task.stopping = true;
        task.wait = 0;
        return;
    }
    Free(index);
}

// Runs the task's code from `handle` until it suspends or ends, then frees it if it ended or
// was stopped meanwhile.
void Run(std::uint32_t index, PromiseHandle handle) {
    auto& s = S();
    s.tasks[index].running = true;
    const std::uint32_t previous = std::exchange(s.current, index);
    handle.resume();
    s.current = previous;
    Task& task = s.tasks[index]; // again: starting routines may have grown the table
    task.running = false;
    if (task.finished || task.stopping) {
        Free(index);
    }
}

// False (and the task freed) once the owner is gone or is being destroyed.
bool OwnerAlive(std::uint32_t index) {
    const ObjectId owner = S().tasks[index].owner;
    if (owner.IsNull()) {
        return true;
    }
    const Object* object = FindObject(owner);
    if (object != nullptr && !object->IsDestroying()) {
        return true;
    }
    Free(index);
    return false;
}

void Resume(std::uint32_t index) {
    if (!OwnerAlive(index)) {
        return;
    }
    Task& task = S().tasks[index];
    task.wait = 0;
    Run(index, task.leaf);
}

// --- owners ---------------------------------------------------------------------------------

void OwnerDestroyed(std::uint64_t key, std::uint32_t epoch) {
    auto& s = S();
    if (epoch != s.epoch) {
        return;
    }
    auto it = s.owners.find(key);
    if (it == s.owners.end()) {
        return;
    }
    const std::vector<TaskId> ids = std::move(it->second);
    s.owners.erase(it);
    for (const TaskId& id : ids) {
        Stop(id.index, id.generation);
    }
}

void BindOwner(TaskId id, Object& owner) {
    auto& s = S();
    const std::uint64_t key = OwnerKey(owner.Id());
    auto [it, added] = s.owners.try_emplace(key);
    std::vector<TaskId>& ids = it->second;
    // Ended routines are dropped now and then, so a long-lived owner's list stays short.
    if (ids.size() >= 16 && (ids.size() & (ids.size() - 1)) == 0) {
        std::erase_if(ids, [](const TaskId& t) { return !IsLive(t.index, t.generation); });
    }
    ids.push_back(id);
    if (added) {
        // Runs at once if the owner is already gone, which stops the task before it starts.
        owner.AddDestroyListener([key, epoch = s.epoch] { OwnerDestroyed(key, epoch); });
    }
}

// Registers the suspension of `leaf`; 0 when its task is stopping (then nothing may wake it).
std::uint64_t BeginWait(PromiseHandle leaf) noexcept {
    auto& s = S();
    Task& task = s.tasks[leaf.promise().task];
    if (task.stopping) {
        return 0;
    }
    task.leaf = leaf;
    task.wait = s.nextWait++;
    return task.wait;
}

// --- tick -----------------------------------------------------------------------------------

// Walks a list queue: resumes the entries that are ready, keeps the others in order, and puts
// whatever was registered meanwhile behind them.
template <class Entry, class Ready>
void ProcessList(std::vector<Entry>& queue, std::vector<Entry>& scratch, Ready&& ready) {
    scratch.clear();
    scratch.swap(queue);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < scratch.size(); ++i) {
        Entry entry = scratch[i];
        if (!IsCurrent(entry.task, entry.wait) || !OwnerAlive(entry.task)) {
            continue;
        }
        if (!ready(entry)) {
            scratch[kept++] = entry;
        } else if (IsCurrent(entry.task, entry.wait)) { // a predicate may have stopped it
            Resume(entry.task);
        }
    }
    scratch.resize(kept);
    scratch.insert(scratch.end(), queue.begin(), queue.end());
    queue.swap(scratch);
    scratch.clear();
}

void ProcessHeap(std::vector<TimeEntry>& heap, std::vector<TimeEntry>& deferred, double now,
                 std::uint64_t firstOfThisTick) {
    deferred.clear();
    while (!heap.empty() && heap.front().due <= now + TimeEpsilon) {
        std::pop_heap(heap.begin(), heap.end(), LaterFirst{});
        const TimeEntry entry = heap.back();
        heap.pop_back();
        if (entry.wait >= firstOfThisTick) {
            deferred.push_back(entry);
        } else if (IsCurrent(entry.task, entry.wait)) {
            Resume(entry.task);
        }
    }
    for (const TimeEntry& entry : deferred) {
        heap.push_back(entry);
        std::push_heap(heap.begin(), heap.end(), LaterFirst{});
    }
    deferred.clear();
}

void PushTime(std::vector<TimeEntry>& heap, PromiseHandle leaf, double due) noexcept {
    const std::uint64_t wait = BeginWait(leaf);
    if (wait == 0) {
        return;
    }
    // Stopped routines leave their entries behind until due. Each task has at most one current
    // wait, so past this size at least half the heap is stale: drop it (amortised O(1)).
    if (heap.size() > 2 * S().active + 1024) {
        std::erase_if(heap, [](const TimeEntry& e) { return !IsCurrent(e.task, e.wait); });
        std::make_heap(heap.begin(), heap.end(), LaterFirst{});
    }
    heap.push_back({due, wait, leaf.promise().task});
    std::push_heap(heap.begin(), heap.end(), LaterFirst{});
}

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

// --- hooks for the awaitables ---------------------------------------------------------------

namespace RoutineDetail {

bool IsStopping(std::uint32_t task) noexcept {
    return S().tasks[task].stopping;
}

void RootFinished(std::uint32_t task) noexcept {
    S().tasks[task].finished = true;
}

void RootFailed(std::uint32_t task, std::exception_ptr error) noexcept {
    try {
        std::string where;
        if (const Object* owner = FindObject(S().tasks[task].owner)) {
            const auto* component = dynamic_cast<const Component*>(owner);
            where = " on '" + (component != nullptr ? component->gameObject().name : owner->name) + "'";
        }
        Log::Error("Routine failed" + where + ": " + Describe(std::move(error)));
    } catch (...) {
        // Nothing sensible is left to do when logging itself fails.
    }
}

void WaitGameTime(PromiseHandle leaf, double seconds) noexcept {
    PushTime(S().gameHeap, leaf, Time::GameTime() + seconds);
}

void WaitRealTime(PromiseHandle leaf, double seconds) noexcept {
    PushTime(S().realHeap, leaf, Time::UnscaledTime() + seconds);
}

void WaitFrames(PromiseHandle leaf, int frames) noexcept {
    if (const std::uint64_t wait = BeginWait(leaf)) {
        S().frames.push_back({Time::FrameCount() + frames, wait, leaf.promise().task});
    }
}

void WaitPoll(PromiseHandle leaf, PollState& state) noexcept {
    if (const std::uint64_t wait = BeginWait(leaf)) {
        S().polls.push_back({&state, wait, leaf.promise().task});
    }
}

WaitToken WaitSignal(PromiseHandle leaf) noexcept {
    return {BeginWait(leaf), leaf.promise().task};
}

void Signal(WaitToken token) noexcept {
    if (token) {
        auto& s = S();
        s.signals.push_back({token.wait, token.task, s.ticks + 1});
    }
}

} // namespace RoutineDetail

// --- public API -----------------------------------------------------------------------------

void RoutineScheduler::Tick() {
    auto& s = S();
    if (s.ticking) {
        Log::Error("RoutineScheduler::Tick called during a tick; ignored");
        return;
    }
    s.ticking = true;
    const std::uint64_t tick = ++s.ticks;
    const std::uint64_t firstOfThisTick = s.nextWait;
    const int frame = Time::FrameCount();

    ProcessList(s.frames, s.frameScratch, [frame](const FrameEntry& e) { return e.due <= frame; });
    ProcessHeap(s.gameHeap, s.timeScratch, Time::GameTime(), firstOfThisTick);
    ProcessHeap(s.realHeap, s.timeScratch, Time::UnscaledTime(), firstOfThisTick);
    ProcessList(s.signals, s.signalScratch, [tick](const SignalEntry& e) { return e.dueTick <= tick; });
    ProcessList(s.polls, s.pollScratch, [firstOfThisTick](PollEntry& e) {
        if (e.wait >= firstOfThisTick) {
            return false;
        }
        try {
            return e.state->predicate() == e.state->resumeWhen;
        } catch (...) {
            e.state->error = std::current_exception();
            return true;
        }
    });

    s.ticking = false;
}

void RoutineScheduler::Reset() {
    auto& s = S();
    ++s.epoch;
    s.owners.clear();
    s.gameHeap.clear();
    s.realHeap.clear();
    s.frames.clear();
    s.polls.clear();
    s.signals.clear();
    // A frame's destructors may start routines; those go in the next round.
    for (int round = 0; round < 64; ++round) {
        bool freed = false;
        for (std::uint32_t i = 1; i < s.tasks.size(); ++i) {
            Task& task = s.tasks[i];
            if (!task.live) {
                continue;
            }
            if (task.running) {
                task.stopping = true;
                task.wait = 0;
            } else {
                Free(i);
                freed = true;
            }
        }
        if (!freed) {
            break;
        }
    }
}

std::size_t RoutineScheduler::ActiveCount() {
    return S().active;
}

void RoutineHandle::Stop() const {
    Engine::Stop(index_, generation_);
}

bool RoutineHandle::IsRunning() const {
    return IsLive(index_, generation_) && !S().tasks[index_].stopping && !S().tasks[index_].finished;
}

RoutineHandle Routines::Start(Object& owner, Routine routine) {
    return StartTask(std::move(routine), &owner);
}

RoutineHandle Routines::Start(Routine routine) {
    return StartTask(std::move(routine), nullptr);
}

RoutineHandle Routines::Current() {
    auto& s = S();
    return s.current == 0 ? RoutineHandle{} : RoutineHandle(s.current, s.tasks[s.current].generation);
}

RoutineHandle Routines::StartTask(Routine routine, Object* owner) {
    PromiseHandle root = routine.Release();
    if (!root) {
        return {};
    }
    auto& s = S();
    std::uint32_t index = 0;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.tasks.size());
        s.tasks.emplace_back();
    }
    Task& task = s.tasks[index];
    task.root = root;
    task.leaf = root;
    task.live = true;
    task.owner = owner != nullptr ? owner->Id() : ObjectId{};
    if (task.generation == 0) {
        task.generation = 1;
    }
    ++s.active;
    root.promise().task = index;
    const TaskId id{index, task.generation};
    if (owner != nullptr) {
        BindOwner(id, *owner);
    }
    if (IsLive(id.index, id.generation)) {
        Run(index, root);
    }
    return RoutineHandle(id.index, id.generation);
}

} // namespace Engine
