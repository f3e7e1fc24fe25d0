/*
 * Turns elapsed time into mixer blocks: Advance works out how many whole frames are due and has
 * Pull render them into one reused buffer.
 */
#include "NullAudioDevice.h"

#include <cmath>

namespace Engine {

void NullAudioDevice::Advance(double seconds) {
    if (seconds <= 0.0) {
        return;
    }
    const double exact = seconds * Mixer::SampleRate + carry_;
    // The 1e-9 keeps a sum just under a whole number from losing a frame. Calls of 1/144 s render
    // 333, 333, then 334 frames.
    const double whole = std::floor(exact + 1e-9);
    carry_ = exact - whole;
    auto frames = static_cast<std::int64_t>(whole);
    constexpr int Block = 1024;
    while (frames > 0) {
        const int n = frames > Block ? Block : static_cast<int>(frames);
        Pull(n);
        frames -= n;
    }
}

const std::vector<float>& NullAudioDevice::Pull(int frames) {
    out_.resize(static_cast<std::size_t>(frames) * Mixer::Channels);
    if (frames > 0) {
        mixer_.Render(out_.data(), frames);
        rendered_ += static_cast<std::uint64_t>(frames);
    }
    return out_;
}

} // namespace Engine
