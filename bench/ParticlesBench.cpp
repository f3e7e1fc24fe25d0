// Particle effects and the particle fluid at the sizes a scene uses.
//   BM_FluidStep1500      one solver step (0.02 s, all substeps) of 1,500 particles settled in a
//                         glass of box colliders, plus a stream pouring into it; goal < 2 ms
//   BM_FluidPour          a whole pour: emit, fall, splash and fill, 1 s of steps per iteration
//   BM_ParticleSystem2000 one frame of a particle system holding about 2,000 live particles,
//                         simulation and the renderer's world-space view

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/fluid/FluidEmitter.h"
#include "engine/particles/fluid/FluidSolver.h"
#include "engine/physics/Collider.h"
#include "engine/time/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace Engine;

void MakeBox(Vector3 center, Vector3 size) {
    GameObject& go = World::CreateGameObject("Wall");
    go.transform().SetPosition(center);
    go.AddComponent<BoxCollider>().size = size;
}

// A glass `width` wide inside with its inner bottom at y = 0, on a table.
FluidSolver& MakeBar(float width, float height) {
    auto& solver = World::CreateGameObject("Fluid").AddComponent<FluidSolver>();
    solver.settings.particleRadius = 0.02f;
    const float wall = 0.06f;
    MakeBox({0, -wall / 2, 0}, {width + 2 * wall, wall, 1});
    MakeBox({-(width + wall) / 2, height / 2, 0}, {wall, height, 1});
    MakeBox({(width + wall) / 2, height / 2, 0}, {wall, height, 1});
    MakeBox({0, -wall - 0.5f, 0}, {4, 1, 1});
    return solver;
}

void BM_FluidStep1500(benchmark::State& state) {
    FrameLoop::ResetAll();
    FluidSolver& solver = MakeBar(1.2f, 2.4f);
    const float spacing = 2.0f * solver.ParticleRadius();
    // Hexagonal rows from the bottom up, 1,440 particles, then a stream of 60 more.
    for (int row = 0; solver.ParticleCount() < 1440; ++row) {
        for (int col = 0; col < 29 && solver.ParticleCount() < 1440; ++col) {
            const float x =
                -0.58f + spacing * (static_cast<float>(col) + ((row & 1) != 0 ? 0.5f : 0.0f)) + 0.02f;
            solver.AddParticle({x, 0.021f + static_cast<float>(row) * spacing * 0.866f, 0});
        }
    }
    for (int i = 0; i < 50; ++i) {
        solver.Step(0.02f);
    }
    GameObject& nozzle = World::CreateGameObject("Nozzle");
    nozzle.transform().SetPosition({0, 2.2f, 0});
    auto& emitter = nozzle.AddComponent<FluidEmitter>();
    emitter.width = 0.12f;
    emitter.emissionSpeed = 2.0f;
    emitter.maxParticles = 60;
    for (int i = 0; i < 30; ++i) {
        solver.Step(0.02f);
    }
    for (auto _ : state) {
        solver.Step(0.02f);
    }
    state.counters["particles"] = static_cast<double>(solver.ParticleCount());
    FrameLoop::ResetAll();
}
BENCHMARK(BM_FluidStep1500)->Unit(benchmark::kMillisecond);

void BM_FluidPour(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FrameLoop::ResetAll();
        FluidSolver& solver = MakeBar(0.4f, 0.5f);
        GameObject& nozzle = World::CreateGameObject("Nozzle");
        nozzle.transform().SetPosition({0, 0.7f, 0});
        auto& emitter = nozzle.AddComponent<FluidEmitter>();
        emitter.width = 0.12f;
        emitter.emissionSpeed = 2.0f;
        state.ResumeTiming();
        for (int i = 0; i < 50; ++i) {
            solver.Step(0.02f);
        }
        benchmark::DoNotOptimize(solver.ParticleCount());
    }
    FrameLoop::ResetAll();
}
BENCHMARK(BM_FluidPour)->Unit(benchmark::kMillisecond);

void BM_ParticleSystem2000(benchmark::State& state) {
    FrameLoop::ResetAll();
    auto& ps = World::CreateGameObject("Effect").AddComponent<ParticleSystem>();
    ps.main.startLifetime = 1.0f;
    ps.main.maxParticles = 4000;
    ps.main.gravityModifier = 0.5f;
    ps.main.simulationSpace = ParticleSimulationSpace::World;
    ps.emission.rateOverTime = 2000.0f;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color.end = Color::White.WithAlpha(0);
    ps.sizeOverLifetime.enabled = true;
    ps.Play();
    for (int i = 0; i < 90; ++i) {
        ps.Simulate(1.0f / 60.0f);
    }
    for (auto _ : state) {
        ps.Simulate(1.0f / 60.0f);
        benchmark::DoNotOptimize(ps.Particles().data());
    }
    state.counters["particles"] = static_cast<double>(ps.ParticleCount());
    FrameLoop::ResetAll();
}
BENCHMARK(BM_ParticleSystem2000)->Unit(benchmark::kMicrosecond);

} // namespace
