#pragma once
// The player's car of the driving bonus levels (Taxi, Taxi to park): it can only follow its
// route; holding a finger anywhere accelerates it, lifting the finger lets it coast to a stop.
//
//   car.Init(route);          // the stage's SmoothPath
//   car.SetIsVip(false);      // arms the controls for a normal ride (or true: the VIP ride)
//   car.OnArriveAsObservable().Take(1).Subscribe([this] { GameClear(); });
//
// Speed (the follower's speed, world units per second along the route) changes once per frame,
// not scaled by the frame time: held, v = min(v + acceleration, maxSpeed); released, v *= 0.9
// and below 0.01 it is exactly 0. Switching the controller off or on (the skip video's pause)
// resets v to 0. The car's object carries the path follower (`cart`), a box trigger, a kinematic
// body and the tag "Player". In a normal ride the box is halved on every axis and the money
// pick-ups are removed; in a VIP ride traffic cannot crash it and its trigger collects money.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/render/camera/PathFollower.h"
#include "engine/render/camera/SmoothPath.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "game/toolkit/CharacterControllers.h"

namespace Velmora::Game::Taxi {

class PlayerCarController : public Engine::Component, public Engine::ITriggerHandler {
public:
    // The knock-away impulse is (d.x, 1, d.z) times this, in newton seconds.
    static constexpr float CrashImpulse = 10.0f;
    // Released: the speed kept from one frame to the next, and where it snaps to 0.
    static constexpr float CoastFactor = 0.9f;
    static constexpr float StopSpeed = 0.01f;

    // Content.
    float maxSpeed = 9.0f;      // world units per second along the route
    float acceleration = 0.25f; // added per frame while held
    Engine::Ref<BoyController> boyCtrl;
    Engine::Ref<GirlController> girlCtrl;
    Engine::Ref<BoyController> boyBonusCtrl;
    Engine::Ref<GirlController> girlBonusCtrl;
    Engine::Ref<Engine::GameObject> heartEffect; // carries a ParticleEnhancer
    Engine::Ref<Engine::GameObject> angryEffect; // a child of the car until the crash
    Engine::Ref<Engine::GameObject> bonusCar;
    Engine::Ref<Engine::GameObject> normalCar;

    // Run time.
    Engine::Ref<Engine::PathFollower> cart; // taken from this object
    bool _isVip = true;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    void Init(Engine::SmoothPath& path);
    void SetIsVip(bool isVip);
    // Each frame the car stands at the end of its route after moving (so once, normally).
    [[nodiscard]] Engine::Observable<Engine::Unit> OnArriveAsObservable() const;
    // The colliders tagged "Enemy" that the car's trigger touches.
    [[nodiscard]] Engine::Observable<Engine::Collider*> OnCrashAsObservable() const;
    void ShowHeartEffect();
    void ShowAngryEffect();
    void Crash(Engine::Collider& enemy);

    [[nodiscard]] float Speed() const;
    // The route's progress from 0 (start) to 1 (arrived).
    [[nodiscard]] float Progress() const;
    [[nodiscard]] bool Armed() const { return armed_; }
    [[nodiscard]] bool Crashed() const { return crashed_; }

private:
    void InitPlayerInGame();
    void SetSpeed(float speed);

    Engine::Subject<Engine::Unit> arrive_;
    Engine::Subject<Engine::Collider*> crash_;
    float lastPosition_ = -1.0f;
    bool armed_ = false;
    bool arrived_ = false;
    bool crashed_ = false;
};

// The knock-away shared by both sides of a crash: `self` turns solid and dynamic under gravity
// and is thrown by (d.x, 1, d.z) x impulse at the point of `other` closest to it, with d pointing
// from that point to `self`; 0.1 s of real time later its tag becomes "Untagged".
void KnockAway(Engine::GameObject& self, Engine::Collider& other, float impulse);

} // namespace Velmora::Game::Taxi
