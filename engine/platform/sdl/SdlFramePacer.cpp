#include "SdlFramePacer.h"

#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

SdlFramePacer::SdlFramePacer() : last_(SDL_GetPerformanceCounter()) {}

float SdlFramePacer::NextFrame() {
    const int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : DefaultFrameRate;
    const double target = 1.0 / rate;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto since = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - last_) / frequency;
    };

    // SDL_Delay sleeps at least the asked milliseconds, so ask for the whole milliseconds left and
    // accept up to a millisecond of early start rather than overshooting.
    const double remaining = target - since();
    if (remaining >= 0.001) {
        SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
    }
    const double elapsed = since();
    last_ = SDL_GetPerformanceCounter();
    if (first_) {
        first_ = false;
        return static_cast<float>(target);
    }
    return std::clamp(static_cast<float>(elapsed), 0.0f, MaxFrameTime);
}

} // namespace Engine
