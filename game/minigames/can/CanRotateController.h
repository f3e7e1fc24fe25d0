#pragma once
// Turns its object in proportion to how far in front of the trash hole it is: each frame its
// local Euler angles are a0 + speed * z, where a0 are the angles it had when it started and z is
// its position's Z in the hole's local frame. At the hole's plane it is back at a0.
//
//   auto& spin = canModel.AddComponent<CanRotateController>();
//   spin.speed = {0, 0, -240};   // degrees per unit of distance, per Euler axis
//   spin.hole = holeTransform;   // empty: the first TrashHoleController in the scene

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <optional>

namespace Velmora::Game::Can {

class CanRotateController : public Engine::Component {
public:
    // Content.
    Engine::Vector3 speed{0, 0, 0};
    Engine::Ref<Engine::Transform> hole;

    void Start() override;
    void Update() override;

private:
    std::optional<Engine::Vector3> startEuler_;
};

} // namespace Velmora::Game::Can
