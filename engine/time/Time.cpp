/*
 * Keeps one process-wide clock that the frame loop advances and the getters read. BeginFrame or
 * BeginFrozenFrame opens a frame; NextFixedStep is then called until it returns false, which also
 * switches GameTime and DeltaTime from the fixed clock back to the frame clock. Time too short for
 * a whole fixed step stays in the accumulator for later frames.
 */
#include "Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
struct Clock {
    double gameTime = 0.0;
    // Doubles inside, so that sixty frames of 1/60 s add up to one second.
    double deltaTime = 0.0;
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    int frameCount = 0;
    float timeScale = 1.0f;
    double fixedDeltaTime = 0.02; // Time::DefaultFixedDeltaTime as an exact decimal
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    bool inFixedStep = false;
    float maximumDeltaTime = 1.0f / 3.0f;
    Time::UtcTimePoint utcStart = std::chrono::system_clock::now();
};
// The clock is built on the first call, and that is when utcStart first reads the system clock.
Clock& C() {
    static Clock clock;
    return clock;
}
} // namespace

double Time::GameTime() {
    return C().inFixedStep ? C().fixedTime : C().gameTime;
}
float Time::DeltaTime() {
    return static_cast<float>(C().inFixedStep ? C().fixedDeltaTime : C().deltaTime);
}
double Time::UnscaledTime() {
    return C().unscaledTime;
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(C().unscaledDeltaTime);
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
    // With 0.0f as the first argument, std::max also turns a NaN scale into 0.
    C().timeScale = std::max(0.0f, scale);
}
float Time::FixedDeltaTime() {
    return static_cast<float>(C().fixedDeltaTime);
}
void Time::SetFixedDeltaTime(float seconds) {
    // Whole microseconds, so that 0.02f means exactly the decimal 0.02 the author wrote.
    C().fixedDeltaTime = std::max(1e-4, std::round(static_cast<double>(seconds) * 1e6) / 1e6);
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
    return C().utcStart + std::chrono::round<std::chrono::system_clock::duration>(elapsed);
}
void Time::SetUtcStart(UtcTimePoint start) {
    C().utcStart = start;
}

void Time::BeginFrame(double unscaledDeltaTime) {
    auto& c = C();
    // The clamp comes before the scale: at a scale of 2, a one-second hitch counts as 1/3 s
    // unscaled and 2/3 s of game time.
    c.unscaledDeltaTime = std::clamp(unscaledDeltaTime, 0.0, static_cast<double>(c.maximumDeltaTime));
    c.deltaTime = c.unscaledDeltaTime * c.timeScale;
    c.unscaledTime += c.unscaledDeltaTime;
    c.gameTime += c.deltaTime;
    c.fixedAccumulator += c.deltaTime;
    ++c.frameCount;
}

void Time::BeginFrozenFrame(double unscaledDeltaTime) {
    auto& c = C();
    c.unscaledDeltaTime = std::clamp(unscaledDeltaTime, 0.0, static_cast<double>(c.maximumDeltaTime));
    c.deltaTime = 0.0;
    c.unscaledTime += c.unscaledDeltaTime;
    ++c.frameCount;
}

bool Time::NextFixedStep() {
    auto& c = C();
    // A small tolerance so that 0.02 s accumulated from float frame times still counts as a step.
    if (c.fixedAccumulator + 1e-7 < c.fixedDeltaTime) {
        c.inFixedStep = false;
        return false;
    }
    // Three frames of 1/60 s collect 0.05 s, which pays for two steps of 0.02 s and leaves 0.01 s.
    // The tolerance can take the accumulator slightly below zero; that debt carries over, so no
    // time is gained.
    c.fixedAccumulator -= c.fixedDeltaTime;
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
    return true;
}

// Needed when the caller leaves the step loop before NextFixedStep returns false. Steps not taken
// stay in the accumulator.
void Time::EndFixedSteps() {
    C().inFixedStep = false;
}

void Time::Reset() {
    C() = Clock{};
}

} // namespace Engine
