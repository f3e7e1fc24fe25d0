// The Can scene's hardest stage played headless by the bot, start to finish (the scene's logic, physics
// included); see AutoplayBench.h for what the figure covers.

#include "AutoplayBench.h"

namespace {

void BM_CanHardestStage(benchmark::State& state) {
    Velmora::Bench::AutoplayStage(state, "Can", 8, 16);
}

BENCHMARK(BM_CanHardestStage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
