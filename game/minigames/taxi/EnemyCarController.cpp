/*
 * Moves one traffic car and ends its life by crash or despawn. Trigger contacts with the player go
 * through `crash_`, whose first event calls Crash. `crashed_` is the shared stop flag: once set,
 * by the crash or by the despawn, driving, contacts and the despawn check all return early.
 */
#include "EnemyCarController.h"

#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/rx/FrameSources.h"
#include "engine/time/Time.h"
#include "game/minigames/taxi/PlayerCarController.h"
#include "game/toolkit/TagName.h"

namespace Velmora::Game::Taxi {

void EnemyCarController::Start() {
    startedAt_ = static_cast<float>(Engine::Time::GameTime());
    crash_.AsObservable()
        .Take(1)
        .Subscribe([this](Engine::Collider* const& player) {
            if (player != nullptr) {
                Crash(*player);
            }
        })
        .AddTo(*this);
    // Despawning does not pause with the car: it is checked every frame, enabled or not.
    Engine::EveryUpdate().Subscribe([this] { CheckDespawn(); }).AddTo(*this);
}

void EnemyCarController::Update() {
    if (!isRunning || crashed_) {
        return;
    }
    Engine::Transform& t = transform();
    Engine::Vector3 p = t.LocalPosition();
    p.z += speed;
    t.SetLocalPosition(p);
}

void EnemyCarController::OnTriggerEnter(Engine::Collider& other) {
    if (crashed_) {
        return;
    }
    Engine::GameObject& object = other.gameObject();
    // Tested before `isRunning`, so a car standing in a queue can still be crashed into.
    if (object.CompareTag(TagName::Player)) {
        crash_.OnNext(&other);
        return;
    }
    if (!object.CompareTag(TagName::Enemy) || !isRunning || !IsActiveAndEnabled()) {
        return;
    }
    const Engine::Vector3 ahead = object.transform().Position() - transform().Position();
    // Of two touching cars with the same heading only the rear one stops: with forward (0,0,1) it
    // sees the other at (0,0,2), dot 2, while the front car gets -2.
    if (glm::dot(ahead, transform().Forward()) > 0.0f) {
        // Ran into the back of the car ahead: wait for it to pull away.
        isRunning = false;
        Engine::Routines::DelayCall(*this, QueueSeconds, [this] { isRunning = true; });
    }
}

Engine::Observable<Engine::Collider*> EnemyCarController::OnCrashAsObservable() const {
    return crash_.AsObservable();
}

void EnemyCarController::Crash(Engine::Collider& player) {
    crashed_ = true;
    KnockAway(gameObject(), player, PlayerCarController::CrashImpulse);
}

void EnemyCarController::CheckDespawn() {
    if (crashed_) {
        return; // the wreck stays
    }
    // With no renderer this stays false, so only the time limit removes the car. A car that starts
    // out of view is kept until it has been seen once.
    bool visible = seen_;
    if (auto* renderer = gameObject().GetComponentInChildren<Engine::Renderer>()) {
        visible = renderer->IsVisible();
    }
    const bool left = seen_ && !visible;
    seen_ = seen_ || visible;
    if (left || static_cast<float>(Engine::Time::GameTime()) - startedAt_ >= LifeSeconds) {
        crashed_ = true; // nothing more to do for it
        Engine::World::Destroy(gameObject());
    }
}

} // namespace Velmora::Game::Taxi
