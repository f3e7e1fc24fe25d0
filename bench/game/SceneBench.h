#pragma once
// A mini-game scene played headless for a benchmark: a fresh world, the scene built by its
// content builder and started on a stage as the flow would, frames stepped at the headless frame
// time, taps injected on named objects. One benchmark iteration is one frame.
//
//   SceneBench bench("MealsPayment", [] { Content::Scenes::BuildMealsPayment(); }, 8);
//   for (auto _ : state) { bench.Frame(); if (bench.Seconds() > 5) { state.PauseTiming(); bench.Restart();
//   ... } }

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <functional>
#include <string>

namespace Velmora::Bench {

class SceneBench {
public:
    SceneBench(std::string scene, std::function<void()> build, int stage);
    ~SceneBench();
    SceneBench(const SceneBench&) = delete;
    SceneBench& operator=(const SceneBench&) = delete;

    // Loads the scene again and calls Init(stage) on its IGameScene.
    void Restart();
    // One frame of 1/60 s.
    void Frame();
    // Seconds since the last Restart.
    [[nodiscard]] double Seconds() const;
    // Presses the finger on the object's screen point this frame and lifts it on the next.
    bool Tap(const std::string& objectName);
    void Press(Engine::Vector2 screenPoint);
    void Release();

private:
    std::string scene_;
    int stage_;
    double startedAt_ = 0;
    bool lift_ = false;
    Engine::Vector2 at_{0, 0};
};

} // namespace Velmora::Bench
