// Physics: one fixed step with 200 dynamic bodies falling into a pen through 50 triggers, and
// 10,000 line-of-sight rays (30 units along x with a layer mask) against a scene of 250
// colliders. Goals on one core: a step under 1 ms, the 10,000 rays under 5 ms.

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

using namespace Engine;

class Counter : public Component, public ITriggerHandler {
public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

BoxCollider& Box(const Vector3& at, const Vector3& size) {
    auto& go = World::CreateGameObject("Box");
    go.transform().SetPosition(at);
    auto& box = go.AddComponent<BoxCollider>();
    box.size = size;
    return box;
}

// A 12 x 12 pen with a floor; bodies in a loose grid above it, triggers in the fall path.
void BuildPen(int bodies, int triggers) {
    FrameLoop::ResetAll();
    Box({0, -0.5f, 0}, {14, 1, 14});
    Box({-6.5f, 2, 0}, {1, 4, 14});
    Box({6.5f, 2, 0}, {1, 4, 14});
    Box({0, 2, -6.5f}, {14, 4, 1});
    Box({0, 2, 6.5f}, {14, 4, 1});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
    for (int i = 0; i < bodies; ++i) {
        const Vector3 at{-5.0f + static_cast<float>(i % 10) + jitter(rng),
                         1.0f + static_cast<float>(i / 50) * 1.2f,
                         -5.0f + static_cast<float>((i / 10) % 5) * 2.2f + jitter(rng)};
        auto& go = World::CreateGameObject("Body");
        go.transform().SetPosition(at);
        if (i % 2 == 0) {
            go.AddComponent<SphereCollider>().radius = 0.4f;
        } else {
            go.AddComponent<BoxCollider>().size = {0.7f, 0.7f, 0.7f};
        }
        go.AddComponent<Rigidbody>();
    }
    for (int i = 0; i < triggers; ++i) {
        auto& trigger =
            Box({-5.0f + static_cast<float>(i % 10), 0.8f, -5.0f + static_cast<float>(i / 10) * 2.2f},
                {0.8f, 0.5f, 0.8f});
        trigger.isTrigger = true;
        trigger.gameObject().AddComponent<Counter>();
    }
}

void BM_PhysicsStep200Bodies50Triggers(benchmark::State& state) {
    BuildPen(200, 50);
    auto* world = &PhysicsDetail::PhysicsWorld::Get();
    int steps = 0;
    for (auto _ : state) {
        // Two seconds of falling, piling and crossing triggers, then a fresh pen: bodies that
        // have come to rest sleep, which would flatter the figure.
        if (++steps % 100 == 0) {
            state.PauseTiming();
            BuildPen(200, 50);
            world = &PhysicsDetail::PhysicsWorld::Get();
            state.ResumeTiming();
        }
        world->Step(0.02f);
    }
    FrameLoop::ResetAll();
}
BENCHMARK(BM_PhysicsStep200Bodies50Triggers)->Unit(benchmark::kMicrosecond);

// The same pen once it has settled: resting bodies sleep, so a step should cost a fraction of
// a moving one. The first 100 steps (falling and piling) are timed on the way as the moving
// reference, and the ratio is reported (goal: at most 0.2).
void BM_PhysicsStepResting(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BuildPen(200, 50);
    auto& world = PhysicsDetail::PhysicsWorld::Get();
    const auto movingStart = Clock::now();
    constexpr int MovingSteps = 100;
    for (int i = 0; i < MovingSteps; ++i) {
        world.Step(0.02f);
    }
    const double movingUs =
        std::chrono::duration<double, std::micro>(Clock::now() - movingStart).count() / MovingSteps;
    // 30 s of game time: a pile this size needs a while before every body in it is still.
    for (int i = MovingSteps; i < 1500; ++i) {
        world.Step(0.02f);
    }
    const auto restingStart = Clock::now();
    for (auto _ : state) {
        world.Step(0.02f);
    }
    const double restingUs = std::chrono::duration<double, std::micro>(Clock::now() - restingStart).count() /
                             static_cast<double>(state.iterations());
    int awake = 0;
    for (Rigidbody* body : World::FindObjectsOfType<Rigidbody>()) {
        awake += body->IsSleeping() ? 0 : 1;
    }
    state.counters["awake"] = awake;
    state.counters["moving_us"] = movingUs;
    state.counters["resting_us"] = restingUs;
    state.counters["resting_over_moving"] = restingUs / movingUs;
    FrameLoop::ResetAll();
}
BENCHMARK(BM_PhysicsStepResting)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRaycasts10k(benchmark::State& state) {
    FrameLoop::ResetAll();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-20.0f, 20.0f);
    for (int i = 0; i < 250; ++i) {
        auto& go = World::CreateGameObject("Thing");
        go.transform().SetPosition({across(rng), across(rng) * 0.25f, across(rng) * 0.25f});
        go.SetLayer(i % 3 == 0 ? 8 : 0);
        switch (i % 3) {
        case 0:
            go.AddComponent<BoxCollider>().size = {1, 2, 1};
            break;
        case 1:
            go.AddComponent<SphereCollider>().radius = 0.5f;
            break;
        default:
            go.AddComponent<CapsuleCollider>().radius = 0.3f;
            break;
        }
        if (i >= 200) {
            go.GetComponent<Collider>()->isTrigger = true;
        }
    }
    std::vector<Ray> rays;
    for (int i = 0; i < 10000; ++i) {
        rays.push_back(
            Ray{{across(rng), across(rng) * 0.25f, across(rng) * 0.25f}, {i % 2 == 0 ? 1.0f : -1.0f, 0, 0}});
    }
    Physics::SyncTransforms();
    const int mask = Physics::DefaultRaycastLayers & ~(1 << 8);
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& ray : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(ray, hit, 30.0f, mask) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hit_ratio"] =
        static_cast<double>(hits) / (10000.0 * static_cast<double>(state.iterations()));
    FrameLoop::ResetAll();
}
BENCHMARK(BM_PhysicsRaycasts10k)->Unit(benchmark::kMillisecond);

} // namespace
