/*
 * Resets the engine around each test, collects logged warnings and errors through a log sink, and
 * drives frames and pointer input by hand. Injected input takes effect through the frames stepped
 * after it, which is why the gestures step for themselves.
 */
#include "EngineTest.h"

#include "engine/input/Input.h"
#include "engine/input/ScreenPoints.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine::Testing {

void EngineTest::SetUp() {
    // Tests pace ads themselves: interstitials play whenever filled unless a test asks otherwise.
    Sdk::SetDefaultProfile(SdkProfile::Unpaced());
    FrameLoop::ResetAll();
    Log::SetConsoleLevel(LogLevel::Warning);
    // The sink holds this fixture's pointer, so TearDown must remove it before the fixture dies.
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        if (level >= LogLevel::Warning) {
            errors_.emplace_back(text);
        }
    });
}

void EngineTest::TearDown() {
    // Every test also checks that the world's tree stayed sound.
    EXPECT_TRUE(World::CheckInvariants().empty());
    // Checked while the sink is still attached and before the reset clears the world.
    EXPECT_FALSE(LoggedErrorContaining("World invariant broken"));
    Log::RemoveSink(sink_);
    FrameLoop::ResetAll();
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        FrameLoop::Step(FrameLoop::HeadlessFrameTime);
    }
}

void EngineTest::StepSeconds(double seconds) {
    // The small allowance absorbs rounding in the summed frame times, so one second takes 60
    // frames and not 61.
    const double end = Time::UnscaledTime() + seconds - 1e-9;
    while (Time::UnscaledTime() < end) {
        FrameLoop::Step(FrameLoop::HeadlessFrameTime);
    }
}

void EngineTest::Tap(Vector2 screenPoint) {
    Input::InjectPointer(screenPoint, true);
    Step();
    Input::InjectPointer(screenPoint, false);
    Step();
}

void EngineTest::TapObject(std::string_view path) {
    GameObject* object = World::Find(path);
    ASSERT_NE(object, nullptr) << "no active object \"" << path << "\" to tap";
    const auto point = ScreenPoints::Resolve(*object);
    ASSERT_TRUE(point.has_value()) << "\"" << path << "\" has no screen point";
    Tap(*point);
}

void EngineTest::Drag(Vector2 from, Vector2 to, double seconds) {
    // Half a second gives 30 intervals, so 31 frames with the finger down and one for the lift. At
    // least one interval is kept, or a zero duration would divide by zero below.
    const int frames = std::max(1, static_cast<int>(seconds / FrameLoop::HeadlessFrameTime + 0.5));
    for (int i = 0; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Input::InjectPointer(from + (to - from) * t, true);
        Step();
    }
    Input::InjectPointer(to, false);
    Step();
}

bool EngineTest::LoggedErrorContaining(const std::string& text) const {
    for (auto& line : errors_) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace Engine::Testing
