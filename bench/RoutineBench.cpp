// Routine scheduling: the cost of a frame with many waiting routines, and of one resumption.
//
// The resume benchmarks drive the clock and the routine tick directly (no World, no other
// phases) and report `per_resume`, the time of one resumption including its next registration,
// or `per_routine`, the time of a whole short routine.

#include "engine/async/Routines.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

constexpr int RoutineCount = 10000;

Routine LoopOnSeconds(float period) {
    for (;;) {
        co_await WaitForSeconds(period);
    }
}

Routine LoopOnFrames() {
    for (;;) {
        co_await WaitNextFrame();
    }
}

Routine WaitOneFrame() {
    co_await WaitNextFrame();
}

void AdvanceAndTick() {
    Time::BeginFrame(FrameLoop::HeadlessFrameTime);
    RoutineScheduler::Tick();
}

// Time per item, shown next to the time per iteration.
void SetTimePer(benchmark::State& state, const char* name, double itemsPerIteration) {
    state.counters[name] = benchmark::Counter(
        itemsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A whole frame (FrameLoop::Step) with 10,000 routines waiting on time. Idle: nothing is due
// (the cost of waiting). Staggered: periods of 0.5 to 2 s, so about 150 resume per frame.
void BM_RoutineFrame10000TimeWaits(benchmark::State& state) {
    const bool staggered = state.range(0) != 0;
    FrameLoop::ResetAll();
    for (int i = 0; i < RoutineCount; ++i) {
        const float period = staggered ? 0.5f + 1.5f * static_cast<float>(i % 1000) / 1000.0f : 1.0e6f;
        Routines::Start(LoopOnSeconds(period));
    }
    for (auto _ : state) {
        FrameLoop::Step();
    }
    state.SetLabel(staggered ? "staggered" : "idle");
    FrameLoop::ResetAll();
}
BENCHMARK(BM_RoutineFrame10000TimeWaits)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 10,000 routines that each wait for the next frame: every tick resumes all of them.
void BM_RoutineResume10000NextFrame(benchmark::State& state) {
    FrameLoop::ResetAll();
    for (int i = 0; i < RoutineCount; ++i) {
        Routines::Start(LoopOnFrames());
    }
    for (auto _ : state) {
        AdvanceAndTick();
    }
    SetTimePer(state, "per_resume", RoutineCount);
    FrameLoop::ResetAll();
}
BENCHMARK(BM_RoutineResume10000NextFrame)->Unit(benchmark::kMicrosecond);

// 10,000 routines that each wait one frame's worth of game time: all due every tick, through the
// time heap.
void BM_RoutineResume10000TimeWaits(benchmark::State& state) {
    FrameLoop::ResetAll();
    for (int i = 0; i < RoutineCount; ++i) {
        Routines::Start(LoopOnSeconds(FrameLoop::HeadlessFrameTime));
    }
    for (auto _ : state) {
        AdvanceAndTick();
    }
    SetTimePer(state, "per_resume", RoutineCount);
    FrameLoop::ResetAll();
}
BENCHMARK(BM_RoutineResume10000TimeWaits)->Unit(benchmark::kMicrosecond);

// Start (frame allocation, first run, registration), one resumption, and the end.
void BM_RoutineStartToFinish1000(benchmark::State& state) {
    FrameLoop::ResetAll();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            Routines::Start(WaitOneFrame());
        }
        AdvanceAndTick();
    }
    SetTimePer(state, "per_routine", 1000);
    FrameLoop::ResetAll();
}
BENCHMARK(BM_RoutineStartToFinish1000)->Unit(benchmark::kMicrosecond);

} // namespace
