#pragma once
// Frame statistics: how long frames take, per scene. The app records every frame when run with
// --stats FILE and writes the summary at quit; benchmarks and QA read the same figures.
//
//   FrameStats stats;
//   stats.Record({.scene = "Kiss", .firstOfVisit = loaded, .cpuMs = 0.4});
//   stats.Write("stats.json");
//
// A scene's first frame of each visit (the frame whose end built it, or the start-up load for
// the first scene) is kept apart from the percentiles, since it carries the loading work.
// CPU time is the frame minus the render and present times, which only the window measures.
// Percentiles are nearest-rank over the frames recorded; all times are milliseconds.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class FrameStats {
public:
    struct Frame {
        std::string scene;
        bool firstOfVisit = false;
        double cpuMs = 0.0;
        // Window only: building and drawing the render list, and showing the frame.
        std::optional<double> renderMs;
        std::optional<double> presentMs;
        // Window only: wall time since the previous frame ended, the pacer's wait included.
        // Summed over a scene's frames after the first of each visit it gives the scene's fps.
        std::optional<double> wallMs;
    };

    struct Summary {
        std::size_t count = 0;
        double p50 = 0.0;
        double p95 = 0.0;
        double p99 = 0.0;
        double max = 0.0;
        double mean = 0.0;
    };

    void Record(Frame frame);

    [[nodiscard]] std::size_t FrameCount() const { return frames_; }
    // Scenes in the order first seen.
    [[nodiscard]] std::vector<std::string> Scenes() const;
    // The scene's frames after the first of each visit; nullopt for an unknown scene.
    [[nodiscard]] std::optional<Summary> Cpu(const std::string& scene) const;
    // The first frame of each visit.
    [[nodiscard]] std::optional<Summary> FirstFrames(const std::string& scene) const;

    // {"frames": N, "scenes": [{"scene", "visits", "frames", "cpu_ms": {p50, p95, p99, max,
    // mean}, "first_frame_cpu_ms": {...}, "render_ms": {...}, "present_ms": {...}, "wall_ms":
    // {...}, "wall_seconds": S}, ...]} (render, present and wall only when measured; wall leaves
    // out each visit's first frame, as the CPU percentiles do).
    [[nodiscard]] nlohmann::json ToJson() const;
    // Throws std::runtime_error when the file cannot be written.
    void Write(const std::filesystem::path& file) const;

    [[nodiscard]] static Summary Summarize(std::vector<double> values);

private:
    struct SceneFrames {
        std::string name;
        std::size_t visits = 0;
        std::vector<double> cpu;
        std::vector<double> first;
        std::vector<double> render;
        std::vector<double> present;
        std::vector<double> wall;
    };
    SceneFrames& SceneNamed(const std::string& name);
    const SceneFrames* FindScene(const std::string& name) const;

    std::vector<SceneFrames> scenes_;
    std::size_t frames_ = 0;
};

} // namespace Engine
