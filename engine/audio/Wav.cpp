/*
 * Writes a 44-byte WAV header followed by the samples as 16-bit integers. The sizes in the header
 * are computed up front from the frame count, so the sample loop must write exactly that many.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Low byte first, as WAV requires, whatever the machine's own byte order.
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

void WriteWav(const std::filesystem::path& path, const SoundBuffer& buffer, double maxSeconds) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        throw std::runtime_error("cannot write \"" + path.string() + "\"");
    }
    const auto channels = static_cast<std::uint32_t>(buffer.channels);
    std::size_t frames = buffer.Frames();
    if (maxSeconds > 0.0) {
        // The limit can only shorten the sound, never read past its end.
        frames = std::min(frames, static_cast<std::size_t>(maxSeconds * SoundBuffer::SampleRate));
    }
    const auto dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    out.write("RIFF", 4);
    // The size of all that follows this field: one second of stereo has 192000 data bytes, so
    // 192036.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, channels, 2);
    Put(out, SoundBuffer::SampleRate, 4);
    Put(out, SoundBuffer::SampleRate * channels * 2, 4);
    Put(out, channels * 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (std::size_t i = 0; i < frames * channels; ++i) {
        // Clamping prevents 16-bit overflow; -1 becomes -32767, stored as bytes 01 80.
        const float s = std::clamp(buffer.samples[i], -1.0f, 1.0f);
        Put(out,
            static_cast<std::uint32_t>(
                static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f)))),
            2);
    }
    if (!out) {
        throw std::runtime_error("cannot write \"" + path.string() + "\"");
    }
}

} // namespace Engine
