#pragma once
// Readings of the fluid, from the solver's contact report after every step: the liquid's top
// (the highest contact, averaged over the last 10 steps), whether it still moves, and two
// latched flags: liquid reached a collider tagged "Lid" (full) or "Table" (spilled).
//
//   auto& fluid = solverObject.AddComponent<FluidCollisionEventHandler>(); // on the solver

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/fluid/FluidContact.h"
#include "engine/particles/fluid/FluidSolver.h"
#include "engine/rx/ScopedSubscription.h"

#include <deque>

namespace Velmora::Game::PourDrinks {

class FluidCollisionEventHandler : public Engine::Component {
public:
    static constexpr std::size_t Samples = 10;
    static constexpr float TouchDistance = 0.001f;
    static constexpr float MovingSpread = 0.004f;

    // Content; empty means the solver on this object.
    Engine::Ref<Engine::FluidSolver> solver;

    std::deque<float> prevWaterLevels;

    [[nodiscard]] float WaterLevel() const { return waterLevel_; }
    [[nodiscard]] bool IsMoveWaterLevel() const { return isMoveWaterLevel_; }
    [[nodiscard]] bool IsOverflow() const { return isOverflow_; }
    [[nodiscard]] bool IsFull() const { return isFull_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnCollision(const Engine::FluidCollisionEvent& report);

private:
    float waterLevel_ = 0.0f;
    bool isMoveWaterLevel_ = false;
    bool isOverflow_ = false;
    bool isFull_ = false;
    Engine::ScopedSubscription subscription_;
};

} // namespace Velmora::Game::PourDrinks
