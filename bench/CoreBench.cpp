// A frame of the object model: 1,000 objects, each with a component that does a little work
// in Update, driven through the full frame loop; and a headless frame of a scene-like tree.

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSystem.h"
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

// A headless frame of a scene-like tree: 40 branches of 5 nested levels with 3 mesh renderers
// each (600 renderers), a camera and a light; the branch roots turn. Nobody reads the render
// list, so none is built; components look each other up and read world positions as game code
// does (argument 1 also reads the render list each frame, as a test would).
class Looker : public Component {
public:
    void Update() override {
        if (auto* r = GetComponent<MeshRenderer>()) {
            sum += r->transform().Position().x;
        }
        active += gameObject().ActiveInHierarchy() ? 1 : 0;
    }
    float sum = 0;
    int active = 0;
};

void BM_CoreHeadlessSceneFrame(benchmark::State& state) {
    FrameLoop::ResetAll();
    auto& camera = World::CreateGameObject("Main Camera").AddComponent<Camera>();
    camera.gameObject().SetTag(Camera::MainCameraTag);
    camera.transform().SetPosition({0, 5, -30});
    (void)World::CreateGameObject("Sun").AddComponent<Light>();
    for (int branch = 0; branch < 40; ++branch) {
        Transform* parent = &World::CreateGameObject("Branch").transform();
        parent->SetPosition(
            {static_cast<float>(branch % 8) * 2.0f - 8.0f, 0, static_cast<float>(branch / 8) * 2.0f});
        parent->gameObject().AddComponent<Spinner>();
        for (int depth = 0; depth < 5; ++depth) {
            auto& node = World::CreateGameObject("Node", parent);
            node.transform().SetLocalPosition({0, 0.5f, 0});
            for (int leaf = 0; leaf < 3; ++leaf) {
                auto& part = World::CreateGameObject("Part", &node.transform());
                part.transform().SetLocalPosition({static_cast<float>(leaf) * 0.3f, 0, 0});
                part.AddComponent<MeshRenderer>().mesh = Meshes::Get(PrimitiveType::Sphere);
                part.AddComponent<Looker>();
            }
            parent = &node.transform();
        }
    }
    FrameLoop::Step();
    for (auto _ : state) {
        FrameLoop::Step();
        if (state.range(0) == 1) {
            benchmark::DoNotOptimize(RenderSystem::LastFrame().ItemCount());
        }
    }
    FrameLoop::ResetAll();
}
BENCHMARK(BM_CoreHeadlessSceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
