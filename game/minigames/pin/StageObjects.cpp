/*
 * Runs the active pieces of a stage: coins that spin and are collected on touch, the rope's
 * release and the bodyguard's money pick-up. A coin's collision and trigger events both lead to
 * Collect, which lets only the first touch by the player through.
 */
#include "StageObjects.h"

#include "engine/core/Prefab.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/minigames/bonus/MoneyBonusObject.h"
#include "game/toolkit/TagName.h"

namespace Velmora::Game::Pin {

void Coin::Update() {
    Engine::Transform& spinning = body ? *body : transform();
    spinning.Rotate({0, SpinDegreesPerSecond * Engine::Time::DeltaTime(), 0}, Engine::Space::World);
}

void Coin::OnCollisionEnter(const Engine::Collision& collision) {
    Collect(collision.gameObject());
}

void Coin::OnTriggerEnter(Engine::Collider& other) {
    Collect(other.gameObject());
}

void Coin::Collect(const Engine::GameObject& other) {
    if (collected_ || !other.CompareTag(TagName::Player)) {
        return;
    }
    // Set before the callback runs, so a second contact, or one caused by the callback itself,
    // cannot count the coin twice.
    collected_ = true;
    if (callback) {
        callback();
    }
    // The effect is a separate instance placed at the coin, so hiding the coin below does not hide
    // it.
    if (!winEffect.empty() && Engine::Prefabs::Has(winEffect)) {
        Engine::GameObject& effect = Engine::Instantiate(Engine::Prefabs::Get(winEffect));
        effect.transform().SetPosition(transform().Position());
        effect.SetActive(true);
        for (auto* particles : effect.GetComponentsInChildren<Engine::ParticleSystem>()) {
            particles->Play();
        }
    }
    gameObject().SetActive(false);
}

void Rope::Unlock() {
    if (animator) {
        animator->SetTrigger("unlock");
    }
}

void PinBonusPlayer::OnTriggerEnter(Engine::Collider& other) {
    auto* money = other.gameObject().GetComponent<Bonus::Scripts::MoneyBonusObject>();
    // The collider may sit on a child of the pick-up, so the parents are searched when the touched
    // object has no money component.
    if (money == nullptr) {
        money = other.gameObject().GetComponentInParent<Bonus::Scripts::MoneyBonusObject>();
    }
    if (money != nullptr) {
        money->OnMoneyGot();
    }
}

} // namespace Velmora::Game::Pin
