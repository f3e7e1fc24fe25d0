#pragma once
// A mini-game's stage played by the bot through the whole app, headless, from a fresh data
// directory each iteration: the scene's logic, physics, tweens and routines at the fixed 1/60 s
// frame. Reports ms_per_frame of game time, scene load included, so the figure is an upper bound
// on the play itself.
//
//   void BM_BeeHardestStage(benchmark::State& state) { Bench::AutoplayStage(state, "Bee", 8, 16); }

#include <benchmark/benchmark.h>

#include <string>

namespace Velmora::Bench {

void AutoplayStage(benchmark::State& state, const std::string& scene, int stage, int seconds);

} // namespace Velmora::Bench
