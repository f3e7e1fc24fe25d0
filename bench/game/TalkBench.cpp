// The talk scene's hardest stage (the candlelit dinner: three turns, the longest script), played
// headless by the autoplay bot from a fresh save: start-up, the room, the whole conversation, the
// result screen. Reported per frame of game time, so the figure is the cost of a frame of the
// game with the scene in it (start-up and room frames included, which are cheaper).

#include "app/App.h"
#include "engine/platform/Trace.h"
#include "engine/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void TalkHardestStage(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velmora_talk_bench";
    std::filesystem::create_directories(dir);
    const std::filesystem::path table = dir / "levels.json";
    std::ofstream(table) << R"({"masters":[{"dates":[{"levels":[{"scene":"Talk","stage":8}]}]}]})";
    Engine::Resources::SetDataRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "data");
    constexpr double Seconds = 40.0;
    double frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir / "save");
        std::vector<std::string> args = {"velmora",
                                         "--headless",
                                         "--autoplay",
                                         "--autoplay-levels",
                                         "1",
                                         "--levels",
                                         table.string(),
                                         "--data-dir",
                                         (dir / "save").string(),
                                         "--seconds",
                                         std::to_string(Seconds)};
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        const int code = Velmora::App::Run(static_cast<int>(argv.size()), argv.data());
        if (code != 0) {
            state.SkipWithError("the run failed");
            break;
        }
        bool cleared = false;
        for (const auto& event : Engine::Trace::EventsNamed("autoplay")) {
            cleared = cleared || (event.value("action", "") == "result" && event.value("cleared", false));
        }
        if (!cleared) {
            state.SkipWithError("the stage was not cleared");
            break;
        }
        frames += Engine::Trace::Events().back().value("frame", 0.0);
    }
    state.counters["frames"] = benchmark::Counter(frames);
    state.counters["ms_per_frame"] =
        benchmark::Counter(frames / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(TalkHardestStage)->Unit(benchmark::kMillisecond)->Iterations(3);
