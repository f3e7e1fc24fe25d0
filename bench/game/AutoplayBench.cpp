/*
 * Writes a level table holding just the requested scene and stage, then starts the whole app on it
 * once per benchmark iteration through command-line arguments.
 */
#include "AutoplayBench.h"

#include "app/App.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace Velmora::Bench {

void AutoplayStage(benchmark::State& state, const std::string& scene, int stage, int seconds) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmora_" + scene + "_bench");
    std::filesystem::create_directories(dir);
    const std::filesystem::path levels = dir / "levels.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the app reads it.
    std::ofstream(levels) << R"({"masters":[{"dates":[{"levels":[{"scene":")" << scene << R"(","stage":)"
                          << stage << "}]}]}]}";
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
                                         std::to_string(seconds)};
        // These pointers refer into the strings of args, which must stay alive and unchanged until
        // Run returns.
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        benchmark::DoNotOptimize(Velmora::App::Run(static_cast<int>(argv.size()), argv.data()));
    }
    // Rate plus invert gives elapsed seconds per thousand frames, which is milliseconds per frame:
    // 3 iterations of 16 s make 2.88, so 5.76 s yields 2.
    state.counters["ms_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * seconds * 60.0 / 1e3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace Velmora::Bench
