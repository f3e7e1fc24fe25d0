/*
 * Moves the bee through its three states: hidden until no rating dialog is open, flying to its
 * target, and carried off by the fork. Both movements are tweens on its own transform, so each one
 * first switches the animator off, and a hit also ends the flight.
 */
#include "BeeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/rx/FrameSources.h"
#include "engine/tween/Tweens.h"
#include "game/services/HapticManager.h"
#include "game/services/RatingDialogController.h"

namespace Velmora::Game::Bee {

void BeeController::Start() {
    // Out of sight while the rating dialog covers the screen, so it never flies in unseen.
    gameObject().SetActive(false);
    // Only a false from this watch brings the bee back, so it relies on the initial value being
    // reported even when no dialog ever opens.
    Engine::EveryValueChanged(*this, [] { return RatingDialogController::IsActive(); })
        .Subscribe([this](bool dialogOpen) {
            if (!dialogOpen) {
                gameObject().SetActive(true);
            }
        })
        .AddTo(*this);
}

void BeeController::StopAnimator() {
    if (Engine::Animator* anim = animator.Get()) {
        anim->SetEnabled(false);
    }
}

void BeeController::PlayMove() {
    Engine::Transform* target = moveTarget.Get();
    if (target == nullptr) {
        return;
    }
    StopAnimator();
    Engine::Transform& t = transform();
    // Points from the target to the bee. A bee at x = 10 with its target at x = 0 looks along +x
    // while it flies towards -x.
    const Engine::Vector3 away = t.Position() - target->Position();
    // A bee already at its target has no direction to look in, so it keeps its rotation.
    if (glm::length(away) > 1e-5f) {
        t.SetRotation(Engine::Math::LookRotation(away));
    }
    moveTween = Engine::Tweens::Move(t, target->Position(), MoveSeconds)
                    .SetEase(Engine::Ease::Linear)
                    .SetLink(gameObject());
}

void BeeController::Hit(Engine::Transform& bulletModel) {
    hit_ = true;
    StopAnimator();
    // Left running, the flight would keep pulling the bee to its target against the carry tween
    // below.
    if (moveTween) {
        moveTween->Kill();
        moveTween.reset();
    }
    HapticManager::ImpactMedium();

    Engine::Transform& t = transform();
    const Engine::Vector3 forward = bulletModel.Forward();
    // Turned before the fork becomes a child, or the turn would swing the fork round as well.
    t.SetRotation(Engine::Math::LookRotation(forward));
    Engine::Tweens::Move(t, t.Position() + forward * CarryDistance, CarrySeconds)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([this] { Engine::World::Destroy(gameObject()); });
    // The fork stays stuck in the bee and flies off with it.
    bulletModel.SetParent(&t, true);
}

} // namespace Velmora::Game::Bee
