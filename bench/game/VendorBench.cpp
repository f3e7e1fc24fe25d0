// The Vendor scene's hardest stage played headless by the bot, start to finish (the scene's logic
// included); see AutoplayBench.h for what the figure covers.

#include "AutoplayBench.h"

namespace {

void BM_VendorHardestStage(benchmark::State& state) {
    Velmora::Bench::AutoplayStage(state, "Vendor", 8, 16);
}

BENCHMARK(BM_VendorHardestStage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
