#pragma once
// AnimationSystem: runs every active and enabled Animator, then every playing TimelinePlayer,
// once per frame in FramePhase::AfterUpdate (after Update; before routines, tweens and
// LateUpdate, so LateUpdate sees this frame's pose and may adjust it). Timelines run after
// animators, so a timeline animation track overrides an animator on the same object.
//
// The hook is installed on first registration and dropped by FrameLoop::ResetAll; components
// register themselves when enabled. Tests and benchmarks may call Tick() directly.

#include <functional>

namespace Engine {

class Animator;
class GameObject;
class TimelinePlayer;

class AnimationSystem {
public:
    // Advances everything registered by this frame's delta time.
    static void Tick();

    // For AnimatorCullingMode::CullCompletely: the renderer answers whether an object is seen.
    static void SetVisibilityQuery(std::function<bool(const GameObject&)> query);

    static void Register(Animator& animator);
    static void Unregister(Animator& animator);
    static void Register(TimelinePlayer& player);
    static void Unregister(TimelinePlayer& player);
};

} // namespace Engine
