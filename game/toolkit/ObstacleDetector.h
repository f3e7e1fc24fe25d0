#pragma once
// A trigger volume in front of a walking character: reports colliders tagged "Pin" or
// "Obstacle" (walls, pins across the way) as they enter. Floors carry neither tag, so a volume
// placed above the feet only hears what blocks the way.
//
//   detector.SetCallback([this] { OnObstacleEnter(); });

#include "engine/core/Component.h"
#include "engine/physics/ContactHandlers.h"

#include <functional>

namespace Velmora::Game {

class ObstacleDetector : public Engine::Component, public Engine::ITriggerHandler {
public:
    void SetCallback(std::function<void()> callback) { callback_ = std::move(callback); }
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    std::function<void()> callback_;
};

} // namespace Velmora::Game
