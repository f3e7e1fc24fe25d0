/*
 * Turns each contact report of the fluid solver into readings that PourDrinksScene polls: a
 * smoothed surface height, whether that height still changes, and flags for liquid on the lid or
 * table. The flags are only ever set here, so one touching contact is enough to latch them.
 */
#include "FluidCollisionEventHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <numeric>

namespace Velmora::Game::PourDrinks {

void FluidCollisionEventHandler::OnEnable() {
    if (!solver) {
        if (auto* own = GetComponent<Engine::FluidSolver>()) {
            solver = *own;
        }
    }
    if (solver) {
        subscription_ = solver->OnCollisionAsObservable().Subscribe(
            [this](const Engine::FluidCollisionEvent& report) { OnCollision(report); });
    }
}

void FluidCollisionEventHandler::OnDisable() {
    subscription_ = {};
}

void FluidCollisionEventHandler::OnCollision(const Engine::FluidCollisionEvent& report) {
    // Starting at 0 means a report without a touching contact records 0, which the scene takes as
    // no liquid to judge.
    float top = 0.0f;
    for (const Engine::FluidContact& contact : report.contacts) {
        if (contact.distance >= TouchDistance || report.solver == nullptr) {
            continue;
        }
        const Engine::Collider* collider = report.solver->FindCollider(contact.colliderIndex);
        if (collider == nullptr) {
            continue;
        }
        if (collider->gameObject().CompareTag("Lid")) {
            isFull_ = true;
        }
        if (collider->gameObject().CompareTag("Table")) {
            isOverflow_ = true;
        }
        top = std::max(top, contact.point.y);
    }
    prevWaterLevels.push_back(top);
    if (prevWaterLevels.size() > Samples) {
        prevWaterLevels.pop_front();
    }
    waterLevel_ = std::accumulate(prevWaterLevels.begin(), prevWaterLevels.end(), 0.0f) /
                  static_cast<float>(prevWaterLevels.size());
    const auto [lowest, highest] = std::minmax_element(prevWaterLevels.begin(), prevWaterLevels.end());
    // Heights from 0.100 to 0.103 count as still, but a single 0.106 among them counts as moving
    // until it leaves the window.
    isMoveWaterLevel_ = *highest - *lowest > MovingSpread;
}

} // namespace Velmora::Game::PourDrinks
