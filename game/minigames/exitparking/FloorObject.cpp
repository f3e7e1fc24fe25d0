/*
 * Tests on each physics step whether a car's collider stands over the tile and sets the tile's
 * layer to match.
 */
#include "FloorObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/minigames/exitparking/Car.h"

namespace Velmora::Scenes::Game::ExitParking {

void FloorObject::FixedUpdate() {
    const auto* tile = gameObject().GetComponent<Engine::Collider>();
    if (tile == nullptr) {
        return;
    }
    const Engine::Bounds bounds = tile->Bounds();
    // The tile's own square, reaching up into whatever stands on it.
    const Engine::Vector3 centre = bounds.center + Engine::Vector3{0, 0.5f, 0};
    // The box is one unit high, from the tile's centre up. At 0.9 of the tile's extents it stays
    // clear of a car that merely touches the edge from the next tile: 1.25 becomes 1.125.
    const Engine::Vector3 half{bounds.extents.x * 0.9f, 0.5f, bounds.extents.z * 0.9f};
    bool occupied = false;
    for (Engine::Collider* other :
         Engine::Physics::OverlapBox(centre, half, Engine::Quaternion{1, 0, 0, 0}, Engine::Physics::AllLayers,
                                     Engine::QueryTriggerInteraction::Ignore)) {
        // Car must sit on the same object as the collider; a collider on a child object would not
        // count.
        if (other->gameObject().GetComponent<Velmora::Game::ExitParking::Car>() != nullptr) {
            occupied = true;
            break;
        }
    }
    const int layer = occupied ? Engine::Layers::IgnoreRaycast : Engine::Layers::Default;
    if (gameObject().Layer() != layer) {
        gameObject().SetLayer(layer);
    }
}

} // namespace Velmora::Scenes::Game::ExitParking
