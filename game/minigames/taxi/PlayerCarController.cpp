/*
 * Drives the player's car by setting the speed of its path follower from the held pointer, and
 * reports arrival and crashes. Awake picks up the follower, Init gives it a route, and SetIsVip
 * arms the controls; until then Update does nothing. Contacts go out through `crash_`, to which
 * the car itself subscribes for its own crash. After arrival or a crash, Update no longer changes
 * the speed.
 */
#include "PlayerCarController.h"

#include "engine/async/Routines.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/FrameSources.h"
#include "game/minigames/bonus/MoneyBonusObject.h"
#include "game/toolkit/ParticleEnhancer.h"
#include "game/toolkit/TagName.h"

#include <algorithm>
#include <string>

namespace Velmora::Game::Taxi {

void KnockAway(Engine::GameObject& self, Engine::Collider& other, float impulse) {
    for (Engine::Collider* collider : self.GetComponents<Engine::Collider>()) {
        collider->isTrigger = false;
    }
    const Engine::Vector3 position = self.transform().Position();
    const Engine::Vector3 hit = other.ClosestPoint(position);
    Engine::Vector3 d = Engine::Math::Normalized(position - hit);
    if (auto* body = self.GetComponent<Engine::Rigidbody>()) {
        // The body has to be dynamic before the push, since a kinematic body does not respond to
        // forces.
        body->isKinematic = false;
        body->useGravity = true;
        // The height of d is replaced by 1, so the push has the same lift whatever the contact
        // height: d = (0.6, 0, -0.8) with impulse 10 gives (6, 10, -8). Applying it at the contact
        // point rather than the centre also makes the object spin.
        body->AddForceAtPosition(Engine::Vector3{d.x, 1.0f, d.z} * impulse, hit, Engine::ForceMode::Impulse);
    }
    // Real time, so a slowed or paused game still clears the tag: no wreck reports a second crash.
    Engine::Routines::DelayCallRealtime(self, 0.1f, [target = Engine::Ref<Engine::GameObject>(self)] {
        if (target) {
            target->SetTag(std::string(TagName::Untagged));
        }
    });
}

void PlayerCarController::Awake() {
    if (auto* follower = gameObject().GetComponent<Engine::PathFollower>()) {
        cart = *follower;
    }
    auto drive = [this](const Engine::Ref<BoyController>& boy) {
        if (!boy) {
            return;
        }
        // The pose is started by the skin-loaded event, not directly in Awake. The captured
        // reference is tested again because the character may be gone by then.
        boy->OnSkinLoadedAsObservable()
            .Subscribe([boy] {
                if (boy) {
                    boy->PlayAnimation("Driving", 0);
                }
            })
            .AddTo(*this);
    };
    auto sit = [this](const Engine::Ref<GirlController>& girl) {
        if (!girl) {
            return;
        }
        girl->OnSkinLoadedAsObservable()
            .Subscribe([girl] {
                if (girl) {
                    girl->PlayAnimation("SittingPose", 0);
                }
            })
            .AddTo(*this);
    };
    drive(boyCtrl);
    drive(boyBonusCtrl);
    sit(girlCtrl);
    sit(girlBonusCtrl);
}

// Needs Awake to have run, because without `cart` the route is dropped. It also puts the follower
// back to the start, at rest.
void PlayerCarController::Init(Engine::SmoothPath& path) {
    if (cart) {
        cart->path = path;
        cart->position = 0.0f;
        cart->speed = 0.0f;
    }
}

// Meant for one call per ride: each normal call halves the trigger again, so a second one would
// leave a quarter of the size. TaxiScene keeps to this with `rideStarted_`.
void PlayerCarController::SetIsVip(bool isVip) {
    InitPlayerInGame();
    _isVip = isVip;
    if (bonusCar) {
        bonusCar->SetActive(isVip);
    }
    if (normalCar) {
        normalCar->SetActive(!isVip);
    }
    if (!isVip) {
        // The normal car forgives near misses: its trigger is half the body on every axis.
        if (auto* box = gameObject().GetComponent<Engine::BoxCollider>()) {
            box->size *= 0.5f;
        }
        for (auto* money : Engine::World::FindObjectsOfType<Bonus::Scripts::MoneyBonusObject>(true)) {
            Engine::World::Destroy(money->gameObject());
        }
    } else if (bonusCar) {
        bonusCar->transform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    }
}

void PlayerCarController::InitPlayerInGame() {
    // Keeps a repeated call from adding the subscriptions twice.
    if (armed_) {
        return;
    }
    armed_ = true;
    // The pause switch turns this controller off and on: each change, and the first look,
    // leaves the car standing, so the player has to press again.
    Engine::EveryValueChanged(*this, [this] {
        return IsActiveAndEnabled();
    }).Subscribe([this](bool) {
          SetSpeed(0.0f);
      }).AddTo(*this);
    crash_.AsObservable()
        .Where([this](Engine::Collider* const&) { return !_isVip; })
        .Take(1)
        .Subscribe([this](Engine::Collider* const& enemy) {
            if (enemy != nullptr) {
                Crash(*enemy);
            }
        })
        .AddTo(*this);
}

void PlayerCarController::Update() {
    if (!armed_ || !cart || crashed_) {
        return;
    }
    // `lastPosition_` starts at -1, so the first frame is examined even with the car at 0; after
    // that a standing car skips the test.
    if (cart->path && cart->position != lastPosition_) {
        lastPosition_ = cart->position;
        if (!arrived_ && Engine::Math::Approximately(Progress(), 1.0f)) {
            arrived_ = true;
            arrive_.OnNext(Engine::Unit{});
        }
    }
    if (arrived_) {
        return;
    }
    const float v = cart->speed;
    if (Engine::Input::GetPointerHeld()) {
        if (v == 0.0f) {
            Engine::Audio::Play("engine"); // pulling away from a standstill
        }
        // With the default values, 9 / 0.25 = 36 held frames lead from standstill to full speed.
        SetSpeed(std::min(v + acceleration, maxSpeed));
    } else {
        const float coasting = v * CoastFactor;
        // The snap gives an exact 0, which the engine sound above tests for. From 9 the speed
        // reaches it on the 65th released frame, where 9 x 0.9^65 is about 0.0096.
        SetSpeed(coasting < StopSpeed ? 0.0f : coasting);
    }
}

void PlayerCarController::SetSpeed(float speed) {
    if (cart) {
        cart->speed = speed;
    }
}

void PlayerCarController::OnTriggerEnter(Engine::Collider& other) {
    if (other.gameObject().CompareTag(TagName::Enemy)) {
        // Sent on VIP rides as well; subscribers decide whether the contact counts.
        crash_.OnNext(&other);
        return;
    }
    // `_isVip` is true by default, so `armed_` is what stops money being collected before the ride
    // is chosen.
    if (!_isVip || !armed_) {
        return;
    }
    auto* money = other.gameObject().GetComponent<Bonus::Scripts::MoneyBonusObject>();
    if (money == nullptr) {
        // The collider may sit on a child of the pick-up, so the parents are searched next.
        money = other.gameObject().GetComponentInParent<Bonus::Scripts::MoneyBonusObject>();
    }
    if (money != nullptr) {
        money->OnMoneyGot();
    }
}

Engine::Observable<Engine::Unit> PlayerCarController::OnArriveAsObservable() const {
    return arrive_.AsObservable();
}

Engine::Observable<Engine::Collider*> PlayerCarController::OnCrashAsObservable() const {
    return crash_.AsObservable();
}

void PlayerCarController::ShowHeartEffect() {
    if (!heartEffect) {
        return;
    }
    heartEffect->SetActive(true);
    if (_isVip) {
        if (auto* enhancer = heartEffect->GetComponent<ParticleEnhancer>()) {
            enhancer->EnhanceParticle(2);
        }
    }
}

void PlayerCarController::ShowAngryEffect() {
    if (!angryEffect) {
        return;
    }
    // Upright above the road while the car tumbles.
    Engine::Transform& effect = angryEffect->transform();
    // Detached with its world pose kept, so it stays where the car is now and no longer follows
    // it.
    effect.SetParent(nullptr, true);
    Engine::Vector3 at = effect.Position();
    at.y = 1.0f;
    effect.SetPositionAndRotation(at, Engine::Math::Identity());
    angryEffect->SetActive(true);
}

void PlayerCarController::Crash(Engine::Collider& enemy) {
    crashed_ = true;
    Engine::Audio::Play("bump", {.pitch = 0.8f});
    Engine::Audio::Play("honk"); // the other driver
    if (cart) {
        // The follower places the car along the route, so it has to be off before the impulse can
        // throw the car.
        cart->SetEnabled(false);
    }
    KnockAway(gameObject(), enemy, CrashImpulse);
}

float PlayerCarController::Speed() const {
    return cart ? cart->speed : 0.0f;
}

float PlayerCarController::Progress() const {
    if (!cart || !cart->path) {
        return 0.0f;
    }
    const float length = cart->path->PathLength();
    // 30 units along a 120 unit route give 0.25. A route of length zero counts as finished and
    // avoids the division, while a missing route gives 0 above and so never arrives.
    return length > 0.0f ? cart->position / length : 1.0f;
}

} // namespace Velmora::Game::Taxi
