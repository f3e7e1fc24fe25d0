#pragma once
// The small pieces of a pin stage:
//
//   Coin            spins about the vertical axis (120 degrees per second); the first touch of
//                   something tagged "Player" calls its callback (if any), plays its win effect
//                   where it is and hides it
//   Thorn           spikes: an encounter of type Thorn (the battle rules kill who touches them)
//   Rope            the VIP's rope; Unlock() fires its animator's trigger "unlock"
//   PinBonusPlayer  on the bodyguard in bonus stages: a money pick-up entering its trigger is
//                   collected
//   BonusObject, NormalObject   markers on the parts of the bonus and the normal variant

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactHandlers.h"
#include "game/minigames/pin/PinObject.h"

#include <functional>
#include <string>

namespace Velmora::Game::Pin {

class Coin : public Engine::Component, public Engine::ICollisionHandler, public Engine::ITriggerHandler {
public:
    static constexpr float SpinDegreesPerSecond = 120.0f;

    // Content.
    Engine::Ref<Engine::Transform> body; // what spins; the coin's own transform when empty
    std::string winEffect;               // prefab of the effect spawned where it is collected

    std::function<void()> callback;

    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    // A coin whose collider is a trigger is collected the same way.
    void OnTriggerEnter(Engine::Collider& other) override;

    [[nodiscard]] bool Collected() const { return collected_; }

private:
    void Collect(const Engine::GameObject& other);
    bool collected_ = false;
};

class Thorn : public IPinObject {
public:
    [[nodiscard]] ObjectType GetObjectType() const override { return ObjectType::Thorn; }
    void Pause() override {}
};

class Rope : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator; // content; may be empty

    void Unlock();
};

class PinBonusPlayer : public Engine::Component, public Engine::ITriggerHandler {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
};

class BonusObject : public Engine::Component {};
class NormalObject : public Engine::Component {};

} // namespace Velmora::Game::Pin
