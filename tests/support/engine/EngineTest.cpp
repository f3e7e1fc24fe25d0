#include "EngineTest.h"

#include "engine/time/Time.h"

namespace Engine::Testing {

void EngineTest::SetUp() {
    FrameLoop::ResetAll();
    Log::SetConsoleLevel(LogLevel::Warning);
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        if (level >= LogLevel::Warning) {
            errors_.emplace_back(text);
        }
    });
}

void EngineTest::TearDown() {
    // Every test also checks that the world's tree stayed sound.
    EXPECT_TRUE(World::CheckInvariants().empty());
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
    const double end = Time::UnscaledTime() + seconds - 1e-9;
    while (Time::UnscaledTime() < end) {
        FrameLoop::Step(FrameLoop::HeadlessFrameTime);
    }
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
