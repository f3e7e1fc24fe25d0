// A frame of the object model: 1,000 objects, each with a component that does a little work
// in Update, driven through the full frame loop.

#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

class Spinner : public Component {
public:
    void Update() override { transform().Rotate({0, 90.0f * Time::DeltaTime(), 0}); }
};

void BM_CoreFrame1000Objects(benchmark::State& state) {
    FrameLoop::ResetAll();
    for (int i = 0; i < 1000; ++i) {
        auto& go = World::CreateGameObject("obj");
        go.AddComponent<Spinner>();
    }
    FrameLoop::Step();
    for (auto _ : state) {
        FrameLoop::Step();
    }
    FrameLoop::ResetAll();
}
BENCHMARK(BM_CoreFrame1000Objects)->Unit(benchmark::kMicrosecond);

void BM_CoreCreateAndDestroy(benchmark::State& state) {
    FrameLoop::ResetAll();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            auto& go = World::CreateGameObject("temp");
            go.AddComponent<Spinner>();
            World::Destroy(go);
        }
        FrameLoop::Step();
    }
    FrameLoop::ResetAll();
}
BENCHMARK(BM_CoreCreateAndDestroy)->Unit(benchmark::kMicrosecond);

} // namespace
