// Tweens: a frame of 10,000 position tweens (the tween step alone, and a whole frame), and the
// churn of short tweens made and finished every frame.

#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Engine;

// Endless there-and-back moves, so every tween runs in every measured frame.
void MakeMovers(int count) {
    for (int i = 0; i < count; ++i) {
        auto& go = World::CreateGameObject("mover");
        const auto f = static_cast<float>(i);
        go.transform().SetPosition({f, 0, 0});
        Tweens::Move(go.transform(), {f, 5, f * 0.5f}, 1.0f + 0.001f * f).SetLoops(-1, LoopType::Yoyo);
    }
}

void BM_TweenTick10000Moves(benchmark::State& state) {
    FrameLoop::ResetAll();
    MakeMovers(10000);
    FrameLoop::Step(); // start values read, clock running
    for (auto _ : state) {
        TweenManager::Tick();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    FrameLoop::ResetAll();
}
BENCHMARK(BM_TweenTick10000Moves)->Unit(benchmark::kMicrosecond);

void BM_TweenFrame10000Moves(benchmark::State& state) {
    FrameLoop::ResetAll();
    MakeMovers(10000);
    FrameLoop::Step();
    for (auto _ : state) {
        FrameLoop::Step();
    }
    FrameLoop::ResetAll();
}
BENCHMARK(BM_TweenFrame10000Moves)->Unit(benchmark::kMicrosecond);

// 100 tweens of 0.1 s started every frame: about 600 alive at once, 100 finishing per frame.
void BM_TweenChurn100PerFrame(benchmark::State& state) {
    FrameLoop::ResetAll();
    std::vector<Transform*> targets;
    targets.reserve(100);
    for (int i = 0; i < 100; ++i) {
        targets.push_back(&World::CreateGameObject("target").transform());
    }
    int completed = 0;
    for (auto _ : state) {
        for (Transform* t : targets) {
            Tweens::Scale(*t, 1.2f, 0.1f).OnComplete([&completed] { ++completed; });
        }
        FrameLoop::Step();
    }
    benchmark::DoNotOptimize(completed);
    FrameLoop::ResetAll();
}
BENCHMARK(BM_TweenChurn100PerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
