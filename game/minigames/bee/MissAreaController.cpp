/*
 * Sends a fork that missed straight on, then destroys it.
 */
#include "MissAreaController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Velmora::Game::Bee {

void MissAreaController::Hit(Engine::Transform& bulletModel) {
    // Detached so that it no longer moves with the projectile; keeping the world pose leaves the
    // position and direction read below unchanged.
    bulletModel.SetParent(nullptr, true);
    Engine::GameObject& model = bulletModel.gameObject();
    Engine::Tweens::Move(bulletModel, bulletModel.Position() + bulletModel.Forward() * FlyOnDistance,
                         FlyOnSeconds)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([&model] { Engine::World::Destroy(model); });
}

} // namespace Velmora::Game::Bee
