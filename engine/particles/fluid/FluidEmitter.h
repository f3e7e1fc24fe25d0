#pragma once
// FluidEmitter: a nozzle that feeds a FluidSolver. It emits rows of particles across its width,
// one row each time the previous row has moved one particle spacing, so emissionSpeed sets both
// how fast the liquid leaves and how much flows: 0 stops the flow.
//
//   auto& emitter = neck.AddComponent<FluidEmitter>();
//   emitter.emissionSpeed = 2.0f;   // pour
//   emitter.emissionSpeed = 0.0f;   // stop
//   emitter.KillAll();              // the poured liquid disappears
//
// The nozzle sits at the object's world position (projected onto the solver's plane) and
// points along `direction` in the object's space, so tilting the object tilts the stream.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/particles/ParticleRandom.h"

namespace Engine {

class FluidSolver;

class FluidEmitter : public Component {
public:
    // The solver to feed; empty means the nearest one on this object or a parent, else the
    // first enabled one in the scene.
    Ref<FluidSolver> solver;
    float emissionSpeed = 0.0f;  // units per second along direction
    Vector3 direction{0, -1, 0}; // object space
    float width = 0.06f;         // across the stream, in units; at least one particle per row
    float lifetime = 0.0f;       // seconds a particle lives; 0 keeps it forever
    int maxParticles = 0;        // 0: only the solver's limit

    FluidEmitter();

    // Removes every particle this emitter made.
    void KillAll();
    [[nodiscard]] int ParticleCount() const;
    // The FluidParticleRenderer colour on this object, white without one.
    [[nodiscard]] Color ParticleColor() const;
    // The solver this emitter feeds now, or nullptr.
    [[nodiscard]] FluidSolver* TargetSolver() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class FluidSolver;
    // Called by the solver at the start of its step.
    void Emit(FluidSolver& target, float dt, int slot);

    ParticleRandom random_;
    float travelled_ = 0.0f; // distance the newest row has moved from the nozzle
    mutable Ref<FluidSolver> resolved_;
};

} // namespace Engine
