#include "SdlFramePacer.h"

#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

SdlFramePacer::SdlFramePacer() : last_(SDL_GetPerformanceCounter()), deadline_(last_) {}

float SdlFramePacer::NextFrame() {
    const int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : DefaultFrameRate;
    const auto frequency = SDL_GetPerformanceFrequency();
    const auto period = frequency / static_cast<Uint64>(rate);

    // Frames start on a fixed schedule, so waking a little early or late does not drift the
    // rate; after a stall the schedule restarts from now instead of rushing to catch up.
    if (Application::IsPaused()) {
        // The game is frozen while paused: sleep until the platform has something to say (a
        // focus regained, a quit) or a quarter second passes, instead of sixty idle frames.
        SDL_WaitEventTimeout(nullptr, PausedWaitMilliseconds);
        deadline_ = SDL_GetPerformanceCounter();
    }
    deadline_ += period;
    auto now = SDL_GetPerformanceCounter();
    if (now > deadline_ + period) {
        deadline_ = now;
    }
    if (deadline_ > now) {
        // SDL_Delay sleeps at least the asked milliseconds: ask for the whole ones left.
        const auto milliseconds = (deadline_ - now) * 1000 / frequency;
        if (milliseconds > 0) {
            SDL_Delay(static_cast<Uint32>(milliseconds));
        }
        now = SDL_GetPerformanceCounter();
    }
    const double elapsed = static_cast<double>(now - last_) / static_cast<double>(frequency);
    last_ = now;
    if (first_) {
        first_ = false;
        return 1.0f / static_cast<float>(rate);
    }
    return std::clamp(static_cast<float>(elapsed), 0.0f, MaxFrameTime);
}

} // namespace Engine
