/*
 * Turns the distance a stream has travelled into rows of particles and hands them to a solver. The
 * solver calls Emit at the start of its step and passes the slot it keeps for this emitter. Each
 * particle emitted here carries that slot, and counting and removal match particles back to their
 * emitter through it.
 */
#include "FluidEmitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/fluid/FluidParticleRenderer.h"
#include "engine/particles/fluid/FluidSolver.h"

#include <algorithm>
#include <cmath>

namespace Engine {

FluidEmitter::FluidEmitter() : random_(ParticleRandom::FromGameRandom()) {}

// An explicitly assigned solver wins without a check that it is enabled. Otherwise the last one
// found is kept until it is gone or inactive, so the search does not run on each call.
FluidSolver* FluidEmitter::TargetSolver() const {
    if (FluidSolver* s = solver.Get()) {
        return s;
    }
    FluidSolver* found = resolved_.Get();
    if (found == nullptr || !found->IsActiveAndEnabled()) {
        found = gameObject().GetComponentInParent<FluidSolver>();
        if (found == nullptr || !found->IsActiveAndEnabled()) {
            const auto solvers = FluidSolver::ActiveSolvers();
            found = solvers.empty() ? nullptr : solvers.front();
        }
        resolved_ = found;
    }
    return found;
}

void FluidEmitter::KillAll() {
    if (FluidSolver* target = TargetSolver()) {
        target->KillParticlesOf(*this);
    }
}

// Walks all particles of the solver, so Emit calls it at most once per step and counts on from
// there.
int FluidEmitter::ParticleCount() const {
    const FluidSolver* target = TargetSolver();
    if (target == nullptr) {
        return 0;
    }
    int count = 0;
    for (const FluidParticle& p : target->Particles()) {
        if (p.emitterSlot >= 0 && target->EmitterAt(p.emitterSlot) == this) {
            ++count;
        }
    }
    return count;
}

Color FluidEmitter::ParticleColor() const {
    const auto* renderer = GetComponent<FluidParticleRenderer>();
    return renderer ? renderer->color : Color::White;
}

void FluidEmitter::Emit(FluidSolver& target, float dt, int slot) {
    if (emissionSpeed <= 0.0f) {
        travelled_ = 0.0f;
        return;
    }
    const float spacing = 2.0f * target.settings.particleRadius;
    const Vector3 worldDir = transform().TransformDirection(direction);
    Vector2 dir{worldDir.x, worldDir.y};
    const float len = glm::length(dir);
    dir = len > 1e-6f ? dir / len : Vector2{0, -1};
    const Vector2 across{-dir.y, dir.x};
    const Vector3 nozzle3 = transform().Position();
    const Vector2 nozzle{nozzle3.x, nozzle3.y};
    // Rounds to the nearest whole number of particles: width 0.06 at spacing 0.02 gives 3.
    const int perRow = std::max(1, static_cast<int>(std::floor(width / spacing + 0.5f)));
    const float z = target.PlaneZ();

    int mine = -1; // counted lazily: only needed with a limit
    travelled_ += emissionSpeed * dt;
    // With spacing 0.02 and 0.05 travelled, two rows leave, 0.03 and 0.01 ahead of the nozzle, and
    // 0.01 carries over to the next step.
    while (travelled_ >= spacing) {
        travelled_ -= spacing;
        // A row leaves as if emitted when the previous one had moved one spacing, so rows
        // stay evenly spaced whatever the step.
        const float ahead = travelled_;
        for (int k = 0; k < perRow; ++k) {
            if (maxParticles > 0) {
                if (mine < 0) {
                    mine = ParticleCount();
                }
                if (mine >= maxParticles) {
                    // Dropping the remainder keeps a blocked emitter from saving up rows and
                    // releasing them at once when room appears.
                    travelled_ = 0.0f;
                    return;
                }
            }
            // A hair of jitter keeps a straight stream from stacking into a perfect column.
            const float offset = (static_cast<float>(k) - 0.5f * static_cast<float>(perRow - 1)) * spacing +
                                 random_.Range(-0.01f, 0.01f) * spacing;
            const Vector2 p = nozzle + dir * ahead + across * offset;
            const Vector2 v = dir * emissionSpeed;
            if (!target.AddParticle({p.x, p.y, z}, {v.x, v.y, 0.0f}, slot)) {
                travelled_ = 0.0f;
                return;
            }
            if (mine >= 0) {
                ++mine;
            }
        }
    }
}

} // namespace Engine
