/*
 * Collects frame times per scene and turns them into percentile summaries and a JSON report.
 * Record sorts each frame's times into the lists of its scene, and the queries and ToJson
 * summarize those lists on demand, so figures can be read at any point while recording goes on.
 * Raw samples are kept for the object's whole life, so memory grows with the number of frames.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace Engine {

// Finds the scene or appends it, which keeps scenes in the order first seen. Appending can move
// the vector's storage, so the returned reference holds only until the next new scene is added.
FrameStats::SceneFrames& FrameStats::SceneNamed(const std::string& name) {
    for (SceneFrames& scene : scenes_) {
        if (scene.name == name) {
            return scene;
        }
    }
    scenes_.push_back({.name = name});
    return scenes_.back();
}

const FrameStats::SceneFrames* FrameStats::FindScene(const std::string& name) const {
    for (const SceneFrames& scene : scenes_) {
        if (scene.name == name) {
            return &scene;
        }
    }
    return nullptr;
}

void FrameStats::Record(Frame frame) {
    SceneFrames& scene = SceneNamed(frame.scene);
    ++frames_;
    // A scene's very first frame counts as a visit even when it is not flagged, so `first` holds
    // one entry per visit. Wall time is dropped for these frames, while render and present times
    // below are kept for all frames that carry them.
    if (frame.firstOfVisit || scene.visits == 0) {
        ++scene.visits;
        scene.first.push_back(frame.cpuMs);
    } else {
        scene.cpu.push_back(frame.cpuMs);
        if (frame.wallMs) {
            scene.wall.push_back(*frame.wallMs);
        }
    }
    if (frame.renderMs) {
        scene.render.push_back(*frame.renderMs);
    }
    if (frame.presentMs) {
        scene.present.push_back(*frame.presentMs);
    }
}

std::vector<std::string> FrameStats::Scenes() const {
    std::vector<std::string> names;
    for (const SceneFrames& scene : scenes_) {
        names.push_back(scene.name);
    }
    return names;
}

// A known scene that has only first frames so far gives a summary with count 0, not nullopt.
std::optional<FrameStats::Summary> FrameStats::Cpu(const std::string& scene) const {
    const SceneFrames* found = FindScene(scene);
    return found ? std::optional(Summarize(found->cpu)) : std::nullopt;
}

std::optional<FrameStats::Summary> FrameStats::FirstFrames(const std::string& scene) const {
    const SceneFrames* found = FindScene(scene);
    return found ? std::optional(Summarize(found->first)) : std::nullopt;
}

// Takes the values by copy because it sorts them; the recorded lists keep their order. An empty
// list gives all zeros, which also keeps the mean from dividing by zero.
FrameStats::Summary FrameStats::Summarize(std::vector<double> values) {
    Summary s;
    s.count = values.size();
    if (values.empty()) {
        return s;
    }
    std::sort(values.begin(), values.end());
    // Nearest rank: the smallest value with at least p of the values at or below it.
    auto rank = [&](double p) {
        const auto n = static_cast<double>(values.size());
        // For ten values, p50 gives ceil(5) = 5, so index 4, and p95 gives ceil(9.5) = 10, so
        // index 9, the largest. The lower bound of 1 keeps the unsigned subtraction from wrapping,
        // and the min below keeps the index inside the list.
        const auto index = static_cast<std::size_t>(std::max(1.0, std::ceil(p * n))) - 1;
        return values[std::min(index, values.size() - 1)];
    };
    s.p50 = rank(0.50);
    s.p95 = rank(0.95);
    s.p99 = rank(0.99);
    s.max = values.back();
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    return s;
}

namespace {
nlohmann::json ToJson(const FrameStats::Summary& s) {
    // Microsecond resolution is plenty and keeps the file readable.
    auto round = [](double ms) {
        // 1.23456 ms becomes 1234.56, rounds to 1235 and is stored as 1.235.
        return std::round(ms * 1000.0) / 1000.0;
    };
    return {{"count", s.count},    {"p50", round(s.p50)}, {"p95", round(s.p95)},
            {"p99", round(s.p99)}, {"max", round(s.max)}, {"mean", round(s.mean)}};
}
} // namespace

nlohmann::json FrameStats::ToJson() const {
    nlohmann::json scenes = nlohmann::json::array();
    for (const SceneFrames& scene : scenes_) {
        // Each frame lands in either `cpu` or `first`, so their sizes add up to the scene's frame
        // count. The helper is called as Engine::ToJson because the member of the same name hides
        // it here.
        nlohmann::json entry = {{"scene", scene.name},
                                {"visits", scene.visits},
                                {"frames", scene.cpu.size() + scene.first.size()},
                                {"cpu_ms", Engine::ToJson(Summarize(scene.cpu))},
                                {"first_frame_cpu_ms", Engine::ToJson(Summarize(scene.first))}};
        if (!scene.render.empty()) {
            entry["render_ms"] = Engine::ToJson(Summarize(scene.render));
        }
        if (!scene.present.empty()) {
            entry["present_ms"] = Engine::ToJson(Summarize(scene.present));
        }
        if (!scene.wall.empty()) {
            entry["wall_ms"] = Engine::ToJson(Summarize(scene.wall));
            const double total = std::accumulate(scene.wall.begin(), scene.wall.end(), 0.0);
            // Milliseconds to seconds, rounded to the microsecond: 1234.5678 ms becomes 1234568
            // microseconds, then 1.234568 s.
            entry["wall_seconds"] = std::round(total * 1000.0) / 1e6;
        }
        scenes.push_back(std::move(entry));
    }
    return {{"frames", frames_}, {"scenes", std::move(scenes)}};
}

void FrameStats::Write(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << ToJson().dump(2) << '\n';
    // Flushing first brings out write errors still waiting in the buffer. The stream also stays
    // failed if the file did not open, so the one check below covers both cases.
    out.flush();
    if (!out) {
        throw std::runtime_error("cannot write \"" + file.string() + "\"");
    }
}

} // namespace Engine
