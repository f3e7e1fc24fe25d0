// The meal payment's hardest stage (the last code, candlelight), played through: the views, the
// card swipe and the code typed key by key, up to the verdict's pause. One iteration is a frame.

#include "bench/game/SceneBench.h"

#include "content/scenes/MealsPayment.h"
#include "engine/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_MealsPaymentHardestStage(benchmark::State& state) {
    const nlohmann::json stages = Engine::Resources::Json("MealsPaymentStageMaster").at("stages");
    const int stage = static_cast<int>(stages.size());
    const std::string code = stages.back().at("code").get<std::string>() + "E";
    Velmora::Bench::SceneBench bench(
        "MealsPayment", [] { Velmora::Content::Scenes::BuildMealsPayment(); }, stage);
    std::size_t typed = 0;
    int frame = 0;
    for (auto _ : state) {
        bench.Frame();
        ++frame;
        // A key every 8 frames once the keypad is armed (about 2 s in).
        if (bench.Seconds() > 2.1 && typed < code.size() && frame % 8 == 0) {
            const char k = code[typed++];
            bench.Tap(k == 'E' ? "KeyEnter" : std::string("Key") + k);
        }
        if (bench.Seconds() > 4.5) {
            state.PauseTiming();
            bench.Restart();
            typed = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MealsPaymentHardestStage)->Unit(benchmark::kMicrosecond);

} // namespace
