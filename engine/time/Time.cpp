#include "Time.h"

#include <algorithm>

namespace Engine {
namespace {
struct Clock {
    double gameTime = 0.0;
    float deltaTime = 0.0f;
    double unscaledTime = 0.0;
    float unscaledDeltaTime = 0.0f;
    int frameCount = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = Time::DefaultFixedDeltaTime;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    bool inFixedStep = false;
    float maximumDeltaTime = 1.0f / 3.0f;
    Time::UtcTimePoint utcStart = std::chrono::system_clock::now();
};
Clock& C() {
    static Clock clock;
    return clock;
}
} // namespace

double Time::GameTime() {
    return C().inFixedStep ? C().fixedTime : C().gameTime;
}
float Time::DeltaTime() {
    return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime;
}
double Time::UnscaledTime() {
    return C().unscaledTime;
}
float Time::UnscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
double Time::RealtimeSinceStartup() {
    return C().unscaledTime;
}
int Time::FrameCount() {
    return C().frameCount;
}
float Time::TimeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    C().timeScale = std::max(0.0f, scale);
}
float Time::FixedDeltaTime() {
    return C().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    C().fixedDeltaTime = std::max(0.0001f, seconds);
}
double Time::FixedTime() {
    return C().fixedTime;
}
bool Time::InFixedStep() {
    return C().inFixedStep;
}
float Time::MaximumDeltaTime() {
    return C().maximumDeltaTime;
}

Time::UtcTimePoint Time::UtcNow() {
    const auto elapsed = std::chrono::duration<double>(C().unscaledTime);
    return C().utcStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}
void Time::SetUtcStart(UtcTimePoint start) {
    C().utcStart = start;
}

void Time::BeginFrame(float unscaledDeltaTime) {
    auto& c = C();
    c.unscaledDeltaTime = std::clamp(unscaledDeltaTime, 0.0f, c.maximumDeltaTime);
    c.deltaTime = c.unscaledDeltaTime * c.timeScale;
    c.unscaledTime += c.unscaledDeltaTime;
    c.gameTime += c.deltaTime;
    c.fixedAccumulator += c.deltaTime;
    ++c.frameCount;
}

bool Time::NextFixedStep() {
    auto& c = C();
    // A small tolerance so that 0.02 s accumulated from float frame times still counts as a step.
    if (c.fixedAccumulator + 1e-7 < c.fixedDeltaTime) {
        c.inFixedStep = false;
        return false;
    }
    c.fixedAccumulator -= c.fixedDeltaTime;
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
    return true;
}

void Time::EndFixedSteps() {
    C().inFixedStep = false;
}

void Time::Reset() {
    C() = Clock{};
}

} // namespace Engine
