#pragma once
// Screenshots: the drawn frame saved as PNG. The app fills the schedule from the command line
// (--screenshot FILE --screenshot-at SECONDS), the window's F12 key asks for one in the data
// directory, tools ask for one of the next frame.
//
//   Screenshots::ScheduleAt(2.5, "out/kiss.png"); // the first frame drawn at 2.5 s or later
//   Screenshots::Request("now.png");              // the next frame drawn
//
// Times are seconds of the unscaled game clock (Time::UnscaledTime), so a schedule replays the
// same frames however fast the machine draws. The render system saves due shots right after
// drawing, before the frame is shown. Without a drawing backend (headless) a due shot cannot
// be taken: it is dropped with a warning.

#include "engine/render/RenderBackend.h"

#include <filesystem>
#include <vector>

namespace Engine {

class Screenshots {
public:
    static void ScheduleAt(double seconds, std::filesystem::path file);
    static void Request(std::filesystem::path file);
    // A request for Application::PersistentDataPath()/screenshots/screenshot-N.png with the
    // first free N; returns that path.
    static std::filesystem::path RequestInDataDirectory();

    [[nodiscard]] static std::size_t PendingCount();
    // Files written so far, in order.
    [[nodiscard]] static const std::vector<std::filesystem::path>& Saved();

    // Saves every due shot from the backend's picture (the render system calls it each frame).
    static void Process(IRenderBackend* backend);
    static void Reset();
};

} // namespace Engine
