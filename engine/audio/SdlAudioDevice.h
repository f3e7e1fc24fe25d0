#pragma once
// The sound card through SDL2: 48 kHz stereo float, 512-frame buffers (about 11 ms). SDL's audio
// thread calls the mixer's Render directly; the main thread only talks to the mixer through its
// command ring, so nothing here locks.
//
// Throws std::runtime_error with SDL's reason when there is no usable audio device; Audio then
// falls back to the null device (a game without sound is still a game).

#include "engine/audio/Mixer.h"

#include <cstdint>

namespace Engine {

class SdlAudioDevice {
public:
    static constexpr int BufferFrames = 512;

    explicit SdlAudioDevice(Mixer& mixer);
    ~SdlAudioDevice(); // stops the callback before the mixer may go
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Pauses or resumes the callback itself (the app went to the background and back).
    void SetPaused(bool paused);

private:
    Mixer& mixer_;
    std::uint32_t device_ = 0;
};

} // namespace Engine
