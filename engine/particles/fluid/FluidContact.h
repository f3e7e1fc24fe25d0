#pragma once
// What the fluid solver reports once per step: every particle touching (or within the contact
// offset of) a collider.
//
//   solver.OnCollisionAsObservable()
//       .Subscribe([this](const FluidCollisionEvent& e) {
//           for (const FluidContact& c : e.contacts) {
//               if (c.distance >= 0.001f) continue;
//               Collider* collider = e.solver->FindCollider(c.colliderIndex);
//               if (collider && collider->gameObject().CompareTag("Table")) ...
//           }
//       })
//       .AddTo(*this);

#include "engine/math/Math.h"

#include <vector>

namespace Engine {

class FluidSolver;

struct FluidContact {
    Vector3 point{0, 0, 0};  // on the collider's surface, world space
    Vector3 normal{0, 0, 0}; // unit, from the collider towards the particle (in the fluid's plane)
    // From the particle's surface to the collider's: 0 when touching, negative when overlapping.
    float distance = 0.0f;
    int colliderIndex = -1; // FluidSolver::FindCollider
    int particleIndex = -1; // valid for this step only: indices shift when particles are removed
};

struct FluidCollisionEvent {
    FluidSolver* solver = nullptr;
    std::vector<FluidContact> contacts; // may be empty: a report is sent after every step
};

} // namespace Engine
