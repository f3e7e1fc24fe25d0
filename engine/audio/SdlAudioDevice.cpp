/*
 * Opens SDL audio output in the mixer's own format and lets SDL's callback pull blocks from the
 * mixer until the device is closed.
 */
#include "SdlAudioDevice.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace Engine {
namespace {

void Callback(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(user);
    // SDL counts bytes but Render counts stereo frames of 8 bytes, so 4096 bytes make 512 frames.
    mixer->Render(reinterpret_cast<float*>(stream),
                  bytes / static_cast<int>(sizeof(float) * Mixer::Channels));
}

} // namespace

SdlAudioDevice::SdlAudioDevice(Mixer& mixer) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(std::string("no audio: ") + SDL_GetError());
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::Channels;
    want.samples = BufferFrames;
    want.callback = Callback;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts for the card, so the mixer always sees its own format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        // Copied before the shutdown, which may change SDL's message. The destructor doesn't run
        // when the constructor throws, so the subsystem is released here.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("no audio device: " + reason);
    }
    // SDL opens a device paused; the callback starts only now.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::SetPaused(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

} // namespace Engine
