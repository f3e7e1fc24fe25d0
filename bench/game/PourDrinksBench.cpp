// The PourDrinks scene's hardest stage played headless by the bot, start to finish (the scene's logic and the
// fluid solver included); see AutoplayBench.h for what the figure covers.

#include "AutoplayBench.h"

namespace {

void BM_PourDrinksHardestStage(benchmark::State& state) {
    Velmora::Bench::AutoplayStage(state, "PourDrinks", 8, 16);
}

BENCHMARK(BM_PourDrinksHardestStage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
