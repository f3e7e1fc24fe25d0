#pragma once
// The probe every car uses to test the cells ahead of it: StartChecking places it one unit beyond
// a cell centre in the direction of travel, a hair below, and reads what it overlaps there: a car
// or a wall blocks, the exit marks the goal (for good), a side wall is counted for the tutorial.
//
// The overlaps are read at once with a box query when the probe is placed, rather than from the
// physics engine's trigger reports a step later, so the cells come out the same at any frame rate.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Velmora::Game::ExitParking {

class Car;

class CarAreaDetector : public Engine::Component {
public:
    // Content: half the probe's box (world units).
    Engine::Vector3 halfExtents{0.5f, 0.5f, 0.5f};

    // Turns the probe to face `direction` and places it at targetPosition - (0, 0.001, 0) plus its
    // forward times `weight`; `ignore` (the probing car) does not count as in the way.
    void StartChecking(const Engine::Vector3& direction, float weight, const Engine::Vector3& targetPosition,
                       const Car* ignore = nullptr);

    [[nodiscard]] bool GetIsMovable() const { return _isMovable; }
    [[nodiscard]] bool IsGoal() const { return _isGoal; }
    [[nodiscard]] bool IsSecondTutorialEnd() const { return _sideWallCount > 0; }
    [[nodiscard]] int SideWallCount() const { return _sideWallCount; }

private:
    bool _isMovable = true;
    bool _isGoal = false;
    int _sideWallCount = 0;
    float _zPos = 99.0f;
};

} // namespace Velmora::Game::ExitParking
