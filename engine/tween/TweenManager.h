#pragma once
// TweenManager: owns every tween and advances them once per frame (step 5, after routines and
// before LateUpdate). Game code uses Tweens and the handles; the frame loop and tests use this.
//
// Storage is a pool of slots with generations: creating a tween reuses a slot, a frame allocates
// nothing per tween, and slots of finished tweens are recycled at the end of Tick.

#include <cstddef>

namespace Engine {

class TweenManager {
public:
    // Advances every playing tween by Time::DeltaTime() (Time::UnscaledDeltaTime() for unscaled
    // ones). Tweens created during Tick join at the next Tick.
    static void Tick();
    // Drops every tween without callbacks. Safe inside a callback: the rest of that work is skipped.
    static void Reset();
    // Active top-level tweens and sequences (tweens inside a sequence are not counted).
    [[nodiscard]] static std::size_t ActiveCount();
};

} // namespace Engine
