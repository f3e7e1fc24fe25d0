// The hardest stages of the talk (the candlelit dinner), the chat (the anniversary: three turns,
// the longest scripts), pick the flower (six flowers at the chapel) and the shopping (the last
// outfit), played headless by the autoplay bot
// from a fresh save: start-up, the room, the whole conversation, the result screen. Reported per frame of
// game time. The same run without the bot (start-up, then the room waiting for a tap) is the baseline, so the
// scene's own share is the difference.

#include "app/App.h"
#include "engine/platform/Trace.h"
#include "engine/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double Seconds = 30.0;

// Runs `velmora` headless on a table of one level of `scene`; false when it failed or (with the
// bot) did not clear the level.
bool Play(const std::string& scene, bool bot, double& frames) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("velmora_bench_" + scene);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path table = dir / "levels.json";
    std::ofstream(table) << R"({"masters":[{"dates":[{"levels":[{"scene":")" << scene
                         << R"(","stage":8}]}]}]})";
    std::vector<std::string> args = {"velmora",      "--headless",           "--levels",
                                     table.string(), "--data-dir",           (dir / "save").string(),
                                     "--seconds",    std::to_string(Seconds)};
    if (bot) {
        args.insert(args.end(), {"--autoplay", "--autoplay-levels", "1"});
    }
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    if (Velmora::App::Run(static_cast<int>(argv.size()), argv.data()) != 0) {
        return false;
    }
    frames += Engine::Trace::Events().back().value("frame", 0.0);
    if (!bot) {
        return true;
    }
    for (const auto& event : Engine::Trace::EventsNamed("autoplay")) {
        if (event.value("action", "") == "result" && event.value("cleared", false)) {
            return true;
        }
    }
    return false;
}

void Run(benchmark::State& state, const std::string& scene, bool bot) {
    Engine::Resources::SetDataRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "data");
    double frames = 0;
    for (auto _ : state) {
        if (!Play(scene, bot, frames)) {
            state.SkipWithError("the run failed or the stage was not cleared");
            break;
        }
    }
    state.counters["frames"] = benchmark::Counter(frames);
    // CPU time per frame, printed with its unit (us, ms).
    state.counters["per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void TalkHardestStage(benchmark::State& state) {
    Run(state, "Talk", true);
}
void ChatHardestStage(benchmark::State& state) {
    Run(state, "Chat", true);
}
void PickFlowerHardestStage(benchmark::State& state) {
    Run(state, "PickFlower", true);
}
void ShoppingHardestStage(benchmark::State& state) {
    Run(state, "Shopping", true);
}
void StartUpAndRoomBaseline(benchmark::State& state) {
    Run(state, "Talk", false);
}

} // namespace

BENCHMARK(TalkHardestStage)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ChatHardestStage)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(PickFlowerHardestStage)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ShoppingHardestStage)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(StartUpAndRoomBaseline)->Unit(benchmark::kMillisecond)->Iterations(2);
