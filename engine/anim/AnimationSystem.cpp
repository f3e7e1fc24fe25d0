/*
 * Holds plain pointers to the registered animators and timeline players and advances them from a
 * single frame hook. The first registration installs the hook; Tick then reads both frame times,
 * runs the animators and after them the players, and finally squeezes out entries nulled
 * meanwhile. The ticking flag ties removal to that walk: while it is set, Remove must not shift
 * the lists.
 */
#include "AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace Engine {
namespace {
// Entries are removed in OnDisable, which always runs before a component is destroyed, so the
// pointers never dangle; removal during Tick nulls the entry and the list is compacted after.
struct SystemState {
    std::vector<Animator*> animators;
    std::vector<TimelinePlayer*> players;
    std::function<bool(const GameObject&)> visible;
    int hook = 0;
    bool ticking = false;
};

SystemState& S() {
    static SystemState state;
    return state;
}

void EnsureInstalled() {
    // This flag sits outside SystemState so that a reset does not clear it. The reset sets hook
    // back to 0, and the next registration adds the hook again.
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        FrameLoop::RegisterReset([] { S() = SystemState{}; });
    }
    if (S().hook == 0) {
        S().hook = FrameLoop::AddHook(FramePhase::AfterUpdate, [] { AnimationSystem::Tick(); });
    }
}

template <class T> void Remove(std::vector<T*>& list, T& item) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end()) {
        return;
    }
    // Erasing during the walk would shift entries under Run: with A, B, C and A removing itself at
    // index 0, B moves to 0 and the loop goes on to C.
    if (S().ticking) {
        *it = nullptr;
    } else {
        list.erase(it);
    }
}

template <class T, class F> void Run(std::vector<T*>& list, F&& run) {
    const std::size_t count = list.size(); // newcomers start next frame
    for (std::size_t i = 0; i < count; ++i) {
        // Indexing rather than iterators, since a registration during run may reallocate the list.
        if (T* item = list[i]) {
            try {
                run(*item);
            } catch (const std::exception& e) {
                Log::Error("Exception while animating '" + item->gameObject().name + "': " + e.what());
            }
        }
    }
}
} // namespace

void AnimationSystem::Tick() {
    auto& s = S();
    s.ticking = true;
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    Run(s.animators, [&](Animator& animator) {
        // A culled animator is not evaluated at all, so its time stands still and it later resumes
        // from there.
        if (animator.cullingMode == AnimatorCullingMode::CullCompletely && s.visible &&
            !s.visible(animator.gameObject())) {
            return;
        }
        animator.Evaluate(animator.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    });
    Run(s.players, [&](TimelinePlayer& player) {
        player.Advance(player.timeUpdateMode == TimelineTimeMode::Unscaled ? unscaled : scaled);
    });
    s.ticking = false;
    std::erase(s.animators, nullptr);
    std::erase(s.players, nullptr);
}

void AnimationSystem::SetVisibilityQuery(std::function<bool(const GameObject&)> query) {
    EnsureInstalled();
    S().visible = std::move(query);
}

void AnimationSystem::Register(Animator& animator) {
    EnsureInstalled();
    S().animators.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
    Remove(S().animators, animator);
}

void AnimationSystem::Register(TimelinePlayer& player) {
    EnsureInstalled();
    S().players.push_back(&player);
}

void AnimationSystem::Unregister(TimelinePlayer& player) {
    Remove(S().players, player);
}

} // namespace Engine
