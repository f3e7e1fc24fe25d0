// Unlock's hardest stage (the eight-digit code on the rooftop), played through: the opening, a
// wrong entry that shakes the lock screen, then the right code and the phone opening. One
// iteration is a frame.

#include "bench/game/SceneBench.h"

#include "content/scenes/UnLock.h"
#include "engine/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_UnLockHardestStage(benchmark::State& state) {
    const nlohmann::json stages = Engine::Resources::Json("UnLockStageMaster").at("stages");
    const int stage = static_cast<int>(stages.size());
    const std::string pass = stages.back().at("pass").get<std::string>();
    std::string wrong = pass;
    wrong.back() = wrong.back() == '9' ? '0' : static_cast<char>(wrong.back() + 1);
    const std::string keys = wrong + pass;
    Velmora::Bench::SceneBench bench(
        "UnLock", [] { Velmora::Content::Scenes::BuildUnLock(); }, stage);
    std::size_t typed = 0;
    int frame = 0;
    for (auto _ : state) {
        bench.Frame();
        ++frame;
        if (bench.Seconds() > 1.8 && typed < keys.size() && frame % 8 == 0) {
            bench.Tap("PhoneKey" + std::string(1, keys[typed++]));
        }
        if (bench.Seconds() > 6.0) {
            state.PauseTiming();
            bench.Restart();
            typed = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_UnLockHardestStage)->Unit(benchmark::kMicrosecond);

} // namespace
