/*
 * Runs the callback when a collider with one of two tags enters; without a callback, entries are
 * ignored.
 */
#include "ObstacleDetector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/toolkit/TagName.h"

namespace Velmora::Game {

void ObstacleDetector::OnTriggerEnter(Engine::Collider& other) {
    const Engine::GameObject& object = other.gameObject();
    if (callback_ && (object.CompareTag(TagName::Pin) || object.CompareTag(TagName::Obstacle))) {
        callback_();
    }
}

} // namespace Velmora::Game
