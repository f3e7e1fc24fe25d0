#pragma once
// A rendered sound: interleaved float samples at the mixer's rate (48 kHz), mono or stereo.
// Buffers are immutable once handed to the mixer, which reads them by pointer from the audio
// thread: whoever registers a buffer keeps it alive for as long as it may play (Audio keeps every
// buffer it was given until the process ends or Audio::Reset, after the device has stopped).

#include <cstddef>
#include <vector>

namespace Engine {

struct SoundBuffer {
    static constexpr int SampleRate = 48000;

    int channels = 2; // 1 or 2
    std::vector<float> samples;

    [[nodiscard]] std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    [[nodiscard]] double Seconds() const { return static_cast<double>(Frames()) / SampleRate; }
};

} // namespace Engine
