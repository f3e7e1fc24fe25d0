// The PourDrinks scene's hardest stage played headless by the bot, start to finish: the scene's
// logic, the fluid solver, tweens and routines at the fixed 1/60 s frame. Reported per frame of
// game time (ms_per_frame), scene load included, so the figure is an upper bound on the play.

#include "app/App.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int HardestStage = 8;
constexpr int Seconds = 16;

void BM_PourDrinksHardestStage(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velmora_PourDrinks_bench";
    std::filesystem::create_directories(dir);
    const std::filesystem::path levels = dir / "levels.json";
    std::ofstream(levels) << R"({"masters":[{"dates":[{"levels":[{"scene":"PourDrinks","stage":)"
                          << HardestStage << "}]}]}]}";
    for (auto _ : state) {
        std::filesystem::remove_all(dir / "data");
        std::vector<std::string> args = {"velmora",
                                         "--headless",
                                         "--autoplay",
                                         "--levels",
                                         levels.string(),
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--seconds",
                                         std::to_string(Seconds)};
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        benchmark::DoNotOptimize(Velmora::App::Run(static_cast<int>(argv.size()), argv.data()));
    }
    state.counters["ms_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Seconds * 60.0 / 1e3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PourDrinksHardestStage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
