#pragma once
// One traffic car: it drives along its emitter's forward axis by `speed` local units a frame
// (not scaled by the frame time) from the frame after it appears.
//
//   auto& car = Instantiate(Prefabs::Get(name), &emitter).GetComponent<EnemyCarController>();
//   car->Init(0.08f);
//
// A car that runs into the back of another (touches a collider tagged "Enemy" ahead of it) waits
// 0.5 s. Touching the player's car (tagged "Player") knocks it away (KnockAway) and stops it for
// good. It is destroyed when its first renderer leaves the view of every camera, or 10 s after
// it started, unless it crashed into the player first: the wreck stays. The object carries a
// trigger collider, a kinematic body, the tag "Enemy" and a renderer in its hierarchy.

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace Velmora::Game::Taxi {

class EnemyCarController : public Engine::Component, public Engine::ITriggerHandler {
public:
    static constexpr float QueueSeconds = 0.5f;
    static constexpr float LifeSeconds = 10.0f;

    float speed = 0.0f; // local units per frame
    bool isRunning = true;

    void Init(float newSpeed) { speed = newSpeed; }
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    // The colliders tagged "Player" that this car's trigger touches.
    [[nodiscard]] Engine::Observable<Engine::Collider*> OnCrashAsObservable() const;
    void Crash(Engine::Collider& player);
    [[nodiscard]] bool Crashed() const { return crashed_; }

private:
    void CheckDespawn();

    Engine::Subject<Engine::Collider*> crash_;
    float startedAt_ = 0.0f;
    bool seen_ = false; // its renderer has been in view
    bool crashed_ = false;
};

} // namespace Velmora::Game::Taxi
