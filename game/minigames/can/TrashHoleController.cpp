/*
 * Plays the can's end in the hole: Hit takes over the model from its flight, turns it to lean
 * outwards, and runs a tween that tips it, drops it and finally destroys it. Both moves use the
 * hole's local space, so parenting has to come first.
 */
#include "TrashHoleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/tween/Tweens.h"
#include "game/services/HapticManager.h"

namespace Velmora::Game::Can {

void TrashHoleController::Hit(Engine::Transform& bulletModel) {
    Engine::Transform& hole = transform();
    bulletModel.SetParent(&hole, true);
    // Its up from the hole's centre out to the can, so it tips over the rim nearest to it.
    const Engine::Vector3 out = bulletModel.Position() - hole.Position();
    if (glm::length(out) > 1e-5f) {
        const Engine::Vector3 up = Engine::Math::Normalized(out);
        // A can almost straight above or below would make the cross product with Up vanish, so
        // Forward replaces it there.
        const Engine::Vector3 side = std::abs(up.y) < 0.99f ? Engine::Math::Up : Engine::Math::Forward;
        // The double cross product keeps the part of side at right angles to up: up (1, 0, 0) with
        // side (0, 1, 0) gives a forward of (0, 1, 0).
        bulletModel.SetRotation(Engine::Math::LookRotation(glm::cross(glm::cross(up, side), up), up));
    }
    HapticManager::ImpactMedium();

    Engine::GameObject& model = bulletModel.gameObject();
    Engine::Tweens::Sequence()
        .Append(Engine::Tweens::LocalMove(bulletModel, {0, 0.02f, 0}, TipSeconds))
        .Join(Engine::Tweens::LocalRotate(bulletModel, {60, 0, 0}, TipSeconds))
        .Append(Engine::Tweens::LocalMove(bulletModel, {0, -0.5f, -1.0f}, DropSeconds))
        .SetLink(model)
        .OnComplete([&model] { Engine::World::Destroy(model); });
}

} // namespace Velmora::Game::Can
