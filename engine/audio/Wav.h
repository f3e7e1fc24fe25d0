#pragma once
// Writes a SoundBuffer as a 16-bit PCM WAV file, for listening to what the code makes.

#include "engine/audio/SoundBuffer.h"

#include <filesystem>

namespace Engine {

// Throws std::runtime_error when the file cannot be written. `maxSeconds` (> 0) cuts it short.
void WriteWav(const std::filesystem::path& path, const SoundBuffer& buffer, double maxSeconds = 0.0);

} // namespace Engine
