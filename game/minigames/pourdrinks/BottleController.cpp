/*
 * Moves a pouring bottle through its poses and keeps fluid and sound in step with them. Tilt
 * starts the pose and schedules the flow, while Revert and MoveOut cancel that schedule and stop
 * the flow. Flow changes pass through SetSpeed, which also silences the cue when the speed drops
 * to zero; Update repeats the cue while pouring lasts.
 */
#include "BottleController.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/services/RemoteConfigManager.h"

#include <algorithm>

namespace Velmora::Game::PourDrinks {

void BottleController::Awake() {
    if (auto* own = GetComponent<Engine::Animator>()) {
        animator = *own;
    }
    if (emitter) {
        if (auto* look = emitter->GetComponent<Engine::FluidParticleRenderer>()) {
            particleRenderer = *look;
        }
    }
    if (animator && !anims.empty()) {
        const int last = static_cast<int>(anims.size()) - 1;
        // The remote value picks the controller and is clamped to the list: with two entries, 5
        // gives index 1 and -1 gives index 0.
        animator->SetController(
            anims[static_cast<std::size_t>(std::clamp(RemoteConfigManager::pour_drinks_modify(), 0, last))]);
    }
}

void BottleController::OnEnable() {
    if (animator) {
        // The animator keeps its state while the bottle is hidden: a bottle put away mid-pose
        // would otherwise come back already standing over the glass instead of sliding in.
        if (animator->HasState("Out")) {
            animator->Play("Out");
        }
        animator->SetBool("IsIn", true);
    }
}

void BottleController::Update() {
    if (!IsPouring()) {
        return;
    }
    pourCueLeft_ -= Engine::Time::DeltaTime();
    if (pourCueLeft_ <= 0.0f) {
        // The cue is a little longer than this, so the repeats overlap into one sound.
        pourCueLeft_ = PourCueSeconds;
        pourVoice_ = Engine::Audio::Play("pour");
    }
}

void BottleController::OnDisable() {
    SetSpeed(0.0f);
}

void BottleController::Init(const Engine::Color& fluidColor) {
    if (particleRenderer) {
        particleRenderer->color = fluidColor;
    }
    if (fluidMaterial) {
        // The material is copied before it is coloured, so other users of the shared one keep
        // their colour.
        auto copy = std::make_shared<Engine::Material>(*fluidMaterial);
        copy->SetColor("_CloudinessColor", fluidColor);
        copy->SetFloat("_Cloudiness", 0.5f);
        fluidMaterial = copy;
    }
}

void BottleController::Tilt() {
    // Tilting is ignored unless the bottle is in, so a late request cannot start a pour after
    // MoveOut.
    if (!animator || !animator->GetBool("IsIn")) {
        return;
    }
    animator->SetBool("IsTilt", true);
    // Drops a start still pending from an earlier tilt, so the delay begins anew and only one call
    // is outstanding.
    CancelPour();
    const float delay = RemoteConfigManager::pour_drinks_modify() == 1 ? FastTiltSeconds : TiltSeconds;
    // The flow waits for the tilt animation to bring the bottle over.
    pourTween = Engine::Tweens::DelayedCall(delay, [this] { SetSpeed(PourSpeed); }).SetLink(gameObject());
}

void BottleController::Revert() {
    if (!animator || !animator->GetBool("IsIn")) {
        return;
    }
    animator->SetBool("IsTilt", false);
    // Without this, a tilt reverted before its delay ran out would still start pouring from an
    // upright bottle.
    CancelPour();
    SetSpeed(0.0f);
}

void BottleController::MoveOut() {
    if (animator) {
        animator->SetBool("IsTilt", false);
        animator->SetBool("IsIn", false);
    }
    CancelPour();
    SetSpeed(0.0f);
}

// Removes the fluid already emitted; stopping the flow only ends new emission.
void BottleController::KillAll() {
    if (emitter) {
        emitter->KillAll();
    }
}

void BottleController::CancelPour() {
    if (pourTween) {
        pourTween->Kill();
        pourTween.reset();
    }
}

void BottleController::SetSpeed(float speed) {
    if (emitter) {
        emitter->emissionSpeed = speed;
    }
    if (speed <= 0.0f) {
        // With the countdown at zero, the next pour plays its cue on its first update instead of
        // waiting out the old interval.
        pourCueLeft_ = 0.0f;
        if (pourVoice_ != Engine::VoiceId{}) {
            Engine::Audio::Stop(pourVoice_, 0.15f);
            pourVoice_ = {};
        }
    }
}

} // namespace Velmora::Game::PourDrinks
