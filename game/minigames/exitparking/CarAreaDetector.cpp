/*
 * Places the probe box and turns what it overlaps into flags: _isMovable is fresh for each call,
 * while the goal flag and the side wall count carry over between calls.
 */
#include "CarAreaDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/minigames/exitparking/Car.h"
#include "game/minigames/exitparking/Markers.h"

#include <cmath>

namespace Velmora::Game::ExitParking {

void CarAreaDetector::StartChecking(const Engine::Vector3& direction, float weight,
                                    const Engine::Vector3& targetPosition, const Car* ignore) {
    Engine::Transform& t = transform();
    // Turned first, since the placing below reads the new Forward. A negative weight keeps the
    // facing but puts the probe behind targetPosition, which is how a car tests its way backwards.
    t.LookAt(t.Position() + direction);
    t.SetPosition(targetPosition - Engine::Vector3{0, 0.001f, 0} + t.Forward() * weight);
    _isMovable = true;
    for (Engine::Collider* other :
         Engine::Physics::OverlapBox(t.Position(), halfExtents, t.Rotation(), Engine::Physics::AllLayers,
                                     Engine::QueryTriggerInteraction::Collide)) {
        Engine::GameObject& object = other->gameObject();
        const auto* car = object.GetComponent<Car>();
        if (car != nullptr && car != ignore) {
            _isMovable = false;
        }
        if (object.GetComponent<Wall>() != nullptr) {
            _isMovable = false;
        }
        if (object.GetComponent<GoalObject>() != nullptr) {
            _isGoal = true;
        }
        if (object.GetComponent<SideWall>() != nullptr) {
            const float z = t.Position().z;
            // A side wall counts only when z is over 0.15 away from the last counted z, so probing
            // on along the same row adds nothing more.
            if (std::fabs(_zPos - z) > 0.15f) {
                ++_sideWallCount;
                _zPos = z;
            }
        }
    }
}

} // namespace Velmora::Game::ExitParking
