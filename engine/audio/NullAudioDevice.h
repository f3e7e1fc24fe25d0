#pragma once
// The device of headless runs and tests: no sound card, no thread. The mixer renders on the main
// thread when asked, so every run mixes the same samples at the same frames.
//
//   NullAudioDevice device(mixer);
//   device.Advance(1.0 / 60.0);                       // one frame's worth, rounded exactly
//   const std::vector<float>& out = device.Pull(480); // 10 ms of stereo samples, for tests

#include "engine/audio/Mixer.h"

#include <cstdint>
#include <vector>

namespace Engine {

class NullAudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer) : mixer_(mixer) {}

    // Renders the frames that fall into the next `seconds`; the fractions carry over, so N calls
    // of 1/60 s render exactly N x 800 frames.
    void Advance(double seconds);
    // Renders exactly `frames` frames; valid until the next call.
    const std::vector<float>& Pull(int frames);

    [[nodiscard]] std::uint64_t FramesRendered() const { return rendered_; }

private:
    Mixer& mixer_;
    std::vector<float> out_;
    double carry_ = 0.0;
    std::uint64_t rendered_ = 0;
};

} // namespace Engine
