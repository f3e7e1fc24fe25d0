/*
 * Moves one flower between its place in the row, the player's finger and the pot. A drag records
 * the flower's pose and frees it from its parent, Follow then places it for each pointer position,
 * and the release either plants it or restores the recorded pose. Arrange also works without a
 * drag, which lets the scene plant a flower itself. Planting happens once: planted_ blocks later
 * drags and repeated calls, and dragging_ makes move and release events count only during an
 * accepted drag.
 */
#include "FlowerController.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/services/HapticManager.h"

#include <algorithm>

namespace Velmora::Game::PickFlower {
namespace {

constexpr float PlantSeconds = 0.2f;
constexpr float PlantedDepth = -0.06f;

} // namespace

void FlowerController::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (planted_) {
        return;
    }
    // Where it stands now, after the scene has spread the row (not where it was built).
    home_ = Engine::Ref<Engine::Transform>();
    if (Engine::Transform* parent = transform().Parent()) {
        home_ = *parent;
    }
    // The pose is read before the parent is dropped, and OnEndDrag puts it back after the parent
    // is restored. A flower that had no parent leaves home_ empty and returns to the top level.
    homePosition_ = transform().Position();
    homeRotation_ = transform().Rotation();
    transform().SetParent(nullptr, true);
    dragging_ = true;
    Engine::Audio::Play("pick");
    HapticManager::ImpactMedium();
    Follow(eventData.position);
}

void FlowerController::OnDrag(Engine::PointerEventData& eventData) {
    // Move events that follow a refused begin end here, and so do those left over when Arrange
    // plants the flower in the middle of a drag.
    if (dragging_) {
        Follow(eventData.position);
    }
}

void FlowerController::Follow(Engine::Vector2 screenPoint) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr || !pot) {
        return;
    }
    const Engine::Vector3 potOnScreen = camera->WorldToScreenPoint(pot->Position());
    // Screen y grows upwards, so the larger value wins: with the pot at 350, a finger at 200 gives
    // 350 and a finger at 500 gives 500.
    const float y = std::max(screenPoint.y, potOnScreen.y);
    transform().SetPosition(camera->ScreenToWorldPoint({screenPoint.x, y, pot->LocalPosition().z}));
}

void FlowerController::OnEndDrag(Engine::PointerEventData& eventData) {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    bool overPot = false;
    for (const Engine::PointerHit& hit : Engine::EventSystem::RaycastAll(eventData.position)) {
        // The hit must be the pot object itself; a hit on one of its children does not match this
        // comparison.
        if (pot && hit.gameObject != nullptr && &hit.gameObject->transform() == pot.Get()) {
            overPot = true;
            break;
        }
    }
    if (overPot) {
        HapticManager::ImpactMedium();
        Arrange();
        return;
    }
    transform().SetParent(home_.Get(), true);
    transform().SetPositionAndRotation(homePosition_, homeRotation_);
}

void FlowerController::Arrange() {
    if (planted_ || !pot) {
        return;
    }
    // Set before the event goes out, so a subscriber that calls Arrange again is turned away by
    // the check above.
    planted_ = true;
    dragging_ = false;
    for (Engine::Collider* collider : gameObject().GetComponentsInChildren<Engine::Collider>()) {
        collider->SetEnabled(false);
    }
    Engine::Audio::Play("drop"); // into the soil of the pot
    transform().SetParent(pot.Get(), false);
    // The flower starts at the pot's origin and sinks 0.06 from there. The planted event is raised
    // right away, while both tweens still have their 0.2 s to run.
    transform().SetLocalPosition({0, 0, 0});
    Engine::Tweens::LocalMove(transform(), {0, PlantedDepth, 0}, PlantSeconds).SetEase(Engine::Ease::Linear);
    Engine::Tweens::LocalRotate(transform(), {0, 0, 0}, PlantSeconds).SetEase(Engine::Ease::Linear);
    onPlanted_.OnNext(Engine::Unit{});
}

} // namespace Velmora::Game::PickFlower
