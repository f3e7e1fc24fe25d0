#pragma once
// FluidSolver: a particle liquid (position-based fluid) that pours, fills containers built from
// colliders, settles and spills. It simulates in a vertical plane: particles move in x and y at
// the solver object's world z, which is all a side-on pouring scene needs and keeps a glass of
// liquid within a frame's budget.
//
//   auto& solver = World::CreateGameObject("Fluid").AddComponent<FluidSolver>();
//   solver.settings.particleRadius = 0.02f;
//   auto& emitter = bottleNeck.AddComponent<FluidEmitter>();   // finds the solver by itself
//   emitter.emissionSpeed = 2.0f;                              // pour; 0 stops
//   bottleNeck.AddComponent<FluidParticleRenderer>().color = juice;
//   solver.OnCollisionAsObservable().Subscribe([](const FluidCollisionEvent& e) { ... });
//
// Stepping: once per fixed step (FramePhase::FixedStep, 0.02 s by default), split into
// settings.substeps. A step first lets its emitters emit, then moves the particles, and ends
// with one collision report (sent even when empty, so readers see the glass empty again).
// The solver is deterministic: the same scene and input give bit-identical particles.
//
// Colliders: every enabled, non-trigger collider (engine/physics) on a layer in
// settings.collisionLayerMask whose shape crosses the plane, read where its transform is at the
// step. Colliders are static obstacles for the fluid (the liquid does not push them). Each gets
// an index the first time the solver meets it; FindCollider turns a contact's index back into
// the collider (nullptr once it is destroyed). Keep walls at least one particle radius thick.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/particles/fluid/FluidContact.h"
#include "engine/particles/fluid/FluidShape.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Collider;
class FluidEmitter;

struct FluidSettings {
    float particleRadius = 0.02f; // world units; particles rest two radii apart
    Vector2 gravity{0.0f, -9.81f};
    int substeps = 3;
    int iterations = 2;         // density constraint passes per substep
    float viscosity = 0.08f;    // 0..1: pull towards the neighbours' mean velocity per substep
    float friction = 0.2f;      // 0..1: share of sliding removed per substep where touching a collider
    float maxSpeed = 6.0f;      // units per second; keeps fast particles from skipping walls
    float contactOffset = 0.0f; // contacts reported up to this far beyond touching (units)
    int maxParticles = 4000;
    float killBelowY = -20.0f; // particles falling past it are removed
    int collisionLayerMask = ~0;
};

struct FluidParticle {
    Vector2 position;     // x, y in the solver's plane (world units)
    Vector2 velocity;     // units per second
    float age = 0.0f;     // seconds since emission
    int emitterSlot = -1; // FluidSolver::EmitterAt; -1 when added directly
};

class FluidSolver : public Component {
public:
    FluidSettings settings;

    FluidSolver();
    ~FluidSolver() override;

    // One solver step of dt seconds (the frame loop calls it with the fixed step). Public for
    // benchmarks and tools.
    void Step(float dt);

    // Particles, valid until the next step or removal. Each step sorts them by place (so
    // neighbours are near in memory): an index names a particle for one step only. Positions
    // are in the solver's plane: world (x, y, PlaneZ()).
    [[nodiscard]] std::span<const FluidParticle> Particles() const { return particles_; }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(particles_.size()); }
    [[nodiscard]] Vector3 ParticlePosition(int index) const;
    [[nodiscard]] float ParticleRadius() const { return settings.particleRadius; }
    [[nodiscard]] float PlaneZ() const;
    // The colour of a particle: its emitter's FluidParticleRenderer colour, white without one.
    [[nodiscard]] Color ParticleColor(int index) const;
    // The emitter that made particles of this slot, or nullptr (added directly, or destroyed).
    [[nodiscard]] FluidEmitter* EmitterAt(int slot) const;

    // Adds one particle (content that starts with a filled glass, tools, benchmarks). Returns
    // false when the solver is full or the values are not finite.
    bool AddParticle(const Vector3& position, const Vector3& velocity = {0, 0, 0}, int emitterSlot = -1);
    void Clear();
    // Removes every particle an emitter made.
    void KillParticlesOf(const FluidEmitter& emitter);

    // The collider registry: index from a contact -> collider.
    [[nodiscard]] Collider* FindCollider(int index) const;
    [[nodiscard]] int ColliderCount() const { return static_cast<int>(colliders_.size()); }

    // The contacts of the last step, as the last report sent them.
    [[nodiscard]] const FluidCollisionEvent& LastCollision() const { return lastEvent_; }
    [[nodiscard]] Observable<FluidCollisionEvent> OnCollisionAsObservable() const {
        return collided_.AsObservable();
    }

    // Enabled solvers in the order they were enabled. Valid until the end of the frame.
    [[nodiscard]] static std::vector<FluidSolver*> ActiveSolvers();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class FluidEmitter;
    int SlotOf(FluidEmitter& emitter);
    void GatherColliders();
    void Substep(float h);
    void BuildPairs();
    // Moves element i to sorted_[i]; scratch ends up holding the old order.
    template <class T> void Permute(std::vector<T>& values, std::vector<T>& scratch) {
        scratch.resize(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            scratch[static_cast<std::size_t>(sorted_[i])] = values[i];
        }
        values.swap(scratch);
    }
    void SolveDensity();
    void Collide(bool withFriction);
    void ReportContacts();

    std::vector<FluidParticle> particles_;
    std::vector<Ref<FluidEmitter>> emitterSlots_;
    std::vector<Ref<Collider>> colliders_;
    std::vector<FluidDetail::FluidShape> shapes_;

    // Scratch of a substep, kept to avoid allocating every step.
    std::vector<Vector2> predicted_;
    std::vector<Vector2> start_;
    std::vector<Vector2> delta_;
    struct DensitySum {
        float density;
        float gx;
        float gy;
        float gradSq;
    };
    std::vector<DensitySum> accum_;
    std::vector<float> density_;
    std::vector<float> lambda_;
    std::vector<std::int32_t> pairJ_;
    std::vector<std::int32_t> pairStart_; // pairs of particle i: [pairStart_[i], pairStart_[i + 1])
    std::vector<std::int32_t> cellOf_;
    std::vector<std::int32_t> cellStart_;
    std::vector<std::int32_t> sorted_;
    std::vector<Vector2> velocityScratch_;
    std::vector<Vector2> pairGrad_;
    std::vector<std::int32_t> cellScratch_;
    std::vector<std::int32_t> fillScratch_;
    std::vector<Vector2> vectorScratch_;
    std::vector<FluidParticle> particleScratch_;

    // Kernel constants for the current radius (recomputed when it changes).
    float kernelRadius_ = 0.0f;
    float restDensity_ = 1.0f;
    float relaxation_ = 0.0f;
    float preparedRadius_ = -1.0f;
    void PrepareKernel();

    FluidCollisionEvent lastEvent_;
    Subject<FluidCollisionEvent> collided_;
};

} // namespace Engine
