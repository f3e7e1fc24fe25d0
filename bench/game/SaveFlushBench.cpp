// The cost of saving on pause: a full flush of the game's 17 keys next to one fsync of one small
// file on the same disk, both timed in the same run so that their ratio means something on a
// loaded machine. Counters: flush_us and fsync_us (means), ratio = flush / fsync; the target is
// a ratio of at most 4.

#include "game/persistence/DataSerializer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::filesystem::path FreshDirectory(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     (std::string("velmora-bench-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void FsyncOneSmallFile(const std::filesystem::path& path, int value) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const std::string text = "small file " + std::to_string(value);
    if (fd < 0 || ::write(fd, text.data(), text.size()) < 0 || ::fsync(fd) != 0) {
        throw std::runtime_error("fsync benchmark file failed");
    }
    ::close(fd);
}

// Every key the game saves, each changed before each flush.
void ChangeEveryKey(DataSerializer::DataSerializerImpl& store, int round) {
    const std::int32_t n = round;
    store.SetData("first_launch", std::int64_t{638000000000000000} + n, false);
    for (const char* key : {"level", "start_level", "achieve_level", "coin", "relation", "gift_get_count"}) {
        store.SetData(key, n, false);
    }
    for (const char* key : {"enable_ads", "enable_haptic", "additional_reward", "has_reviewed"}) {
        store.SetData(key, round % 2 == 0, false);
    }
    store.SetData("relation_gauge", static_cast<float>(round % 10) / 10.0f, false);
    store.SetData("gift_gauge", static_cast<float>(round % 4) / 4.0f, false);
    store.SetData("boy_skin", "boy_0" + std::to_string(round % 9), false);
    store.SetData("girl_skin", "girl_0" + std::to_string(round % 9), false);
    store.SetData("skin_unlock", StringList{"boy_01", "girl_01", "boy_0" + std::to_string(round % 9)}, false);
    store.SetData("furniture_unlock",
                  StringList{"furniture_Chair01", "furniture_Table01", "furniture_Floor01"}, false);
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_SaveFlushAgainstOneFsync(benchmark::State& state) {
    const auto dir = FreshDirectory("flush");
    DataSerializer::DataSerializerImpl store(dir, {});
    double flushTotal = 0.0;
    double fsyncTotal = 0.0;
    int round = 0;
    for (auto _ : state) {
        ChangeEveryKey(store, ++round);
        const auto t0 = std::chrono::steady_clock::now();
        FsyncOneSmallFile(dir / "small", round);
        const auto t1 = std::chrono::steady_clock::now();
        store.Apply(std::nullopt);
        const auto t2 = std::chrono::steady_clock::now();
        fsyncTotal += Seconds(t1 - t0);
        flushTotal += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t2 - t1));
    }
    const double rounds = static_cast<double>(round);
    state.counters["flush_us"] = flushTotal / rounds * 1e6;
    state.counters["fsync_us"] = fsyncTotal / rounds * 1e6;
    state.counters["ratio"] = flushTotal / fsyncTotal;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveFlushAgainstOneFsync)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A pause when nothing changed since the last one.
void BM_SaveFlushWithNothingToSave(benchmark::State& state) {
    const auto dir = FreshDirectory("idle");
    DataSerializer::DataSerializerImpl store(dir, {});
    ChangeEveryKey(store, 1);
    store.Apply(std::nullopt);
    for (auto _ : state) {
        store.Apply(std::nullopt);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveFlushWithNothingToSave)->Unit(benchmark::kMicrosecond);

} // namespace
