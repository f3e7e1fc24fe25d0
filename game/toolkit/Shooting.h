#pragma once
// The thrown or blown projectile, its targets, a follower glued to it, and the boy whose throw
// animation times it.
//
//   bullet.OnHitAsObservable().Take(1).TakeUntil(bullet.OnMissAsObservable())...  // scenes decide
//   bulletObject.SetActive(true);   // launches it: it flies along its forward at `speed`
//   bullet.SetEnabled(false);       // freezes it in the air (no move, no steering)
//
// While flying the player steers by dragging: each frame of a drag moves it a fixed step
// (swipeSensibility) in the drag's direction, in the projectile's own frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "game/toolkit/CharacterControllers.h"

namespace Velmora::Game {

class IBulletTarget {
public:
    virtual ~IBulletTarget() = default;
    // The projectile's model entered this target; the target decides what becomes of it.
    virtual void Hit(Engine::Transform& bulletModel) = 0;
};

// On the projectile's root; `model` is its visible child with a trigger collider and a
// kinematic rigidbody. On the first contact: a target component gets Hit(model); anything else
// (or a "ShootTarget" without a target component) makes the model drop under physics. The root
// is destroyed either way.
class BulletController : public Engine::Component {
public:
    float speed = 4.0f;             // units per second
    float swipeSensibility = 0.02f; // units per frame of drag
    Engine::Ref<Engine::Transform> model;

    [[nodiscard]] float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    // Colliders tagged "ShootTarget" that the model's trigger enters.
    [[nodiscard]] Engine::Observable<Engine::Collider*> OnHitAsObservable() const;
    // Every other collider the model's trigger enters.
    [[nodiscard]] Engine::Observable<Engine::Collider*> OnMissAsObservable() const;

    void Start() override;
    void Update() override; // Move()
    void Move();

private:
    bool dragging_ = false;
    Engine::Vector3 prePos_{};
    Engine::Subject<Engine::Collider*> hit_;
    Engine::Subject<Engine::Collider*> miss_;
    friend class BulletModelRelay;
};

// After every update of the frame, copies the target's world position and rotation.
class BulletTracer : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> target;
    void LateUpdate() override;
};

// The boy whose throw clip raises "OnPick" and "OnRelease"; his animator always animates so the
// events fire off screen too.
class ShootingBoyController : public BoyController {
public:
    void Start() override;
    void OnAnimationEvent(const std::string& eventName) override;
    [[nodiscard]] Engine::Observable<Engine::Unit> OnPickAsObservable() const {
        return onPick.AsObservable();
    }
    [[nodiscard]] Engine::Observable<Engine::Unit> OnReleaseAsObservable() const {
        return onRelease.AsObservable();
    }

private:
    Engine::Subject<Engine::Unit> onPick;
    Engine::Subject<Engine::Unit> onRelease;
};

} // namespace Velmora::Game
