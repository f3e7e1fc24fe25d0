/*
 * Queues screenshot requests and writes the due ones as PNG files. ScheduleAt, Request and
 * RequestInDataDirectory add to a pending list, and Process, called once a frame, takes out what
 * is due and reads the backend's picture. Files that were written are listed in Saved until Reset
 * clears both lists.
 */
#include "Screenshots.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <string>

namespace Engine {
namespace {

struct Shot {
    double at = 0; // negative: the next frame
    std::filesystem::path file;
};
struct ShotState {
    std::vector<Shot> pending;
    std::vector<std::filesystem::path> saved;
};
ShotState& S() {
    static ShotState state;
    return state;
}

} // namespace

void Screenshots::ScheduleAt(double seconds, std::filesystem::path file) {
    // Clamped to 0 because a negative time marks a shot for the next frame.
    S().pending.push_back({std::max(seconds, 0.0), std::move(file)});
}

void Screenshots::Request(std::filesystem::path file) {
    S().pending.push_back({-1.0, std::move(file)});
}

std::filesystem::path Screenshots::RequestInDataDirectory() {
    const std::filesystem::path dir = Application::PersistentDataPath() / "screenshots";
    std::filesystem::path file;
    for (int n = 1;; ++n) {
        file = dir / ("screenshot-" + std::to_string(n) + ".png");
        // Queued names count as taken too, since their files do not exist yet. With
        // screenshot-1.png on disk and screenshot-2.png pending, the result is number 3.
        const bool queued = std::any_of(S().pending.begin(), S().pending.end(),
                                        [&](const Shot& s) { return s.file == file; });
        if (!queued && !std::filesystem::exists(file)) {
            break;
        }
    }
    Request(file);
    return file;
}

std::size_t Screenshots::PendingCount() {
    return S().pending.size();
}

const std::vector<std::filesystem::path>& Screenshots::Saved() {
    return S().saved;
}

void Screenshots::Process(IRenderBackend* backend) {
    ShotState& s = S();
    if (s.pending.empty()) {
        return;
    }
    const double now = Time::UnscaledTime();
    std::vector<Shot> due;
    // Due shots leave the queue before the picture is read, so one that fails is not tried again.
    // The 1e-9 lets a clock that rounding left just under the set time still count.
    std::erase_if(s.pending, [&](Shot& shot) {
        if (shot.at < 0 || now + 1e-9 >= shot.at) {
            due.push_back(std::move(shot));
            return true;
        }
        return false;
    });
    if (due.empty()) {
        return;
    }
    RenderImage image;
    // One read serves all shots due in this frame, and none happens when nothing is due.
    if (backend == nullptr || !backend->ReadPixels(image)) {
        for (const Shot& shot : due) {
            Log::Warning("Screenshot \"" + shot.file.string() +
                         "\" skipped: nothing is drawn without a window");
        }
        return;
    }
    for (const Shot& shot : due) {
        if (PngWriter::Write(shot.file, image)) {
            Log::Info("Screenshot saved: " + shot.file.string());
            s.saved.push_back(shot.file);
        }
    }
}

void Screenshots::Reset() {
    S() = ShotState{};
}

} // namespace Engine
