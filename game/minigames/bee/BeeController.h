#pragma once
// The bee of a bee stage: it stays out of sight while the rating dialog is open, flies to its
// moveTarget (when it has one) once the fork is thrown, and is carried off by a fork that hits it.
//
//   bee.moveTarget = target.transform();   // content; empty: it hovers where it is
//   bee.PlayMove();                        // 7 s straight flight, facing away from the target
//
// Its collider is tagged "ShootTarget", so the flying fork counts touching it as a hit.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/toolkit/Shooting.h"

#include <optional>

namespace Velmora::Game::Bee {

class BeeController : public Engine::Component, public IBulletTarget {
public:
    static constexpr float MoveSeconds = 7.0f;
    static constexpr float CarryDistance = 15.0f;
    static constexpr float CarrySeconds = 1.8f;

    // Content.
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Transform> moveTarget;

    // Run time: the flight towards moveTarget, while it runs.
    std::optional<Engine::Tween> moveTween;

    void Start() override;
    void PlayMove();
    void Hit(Engine::Transform& bulletModel) override;

    // True from the fork's hit on.
    [[nodiscard]] bool IsHit() const { return hit_; }

private:
    void StopAnimator();
    bool hit_ = false;
};

} // namespace Velmora::Game::Bee
