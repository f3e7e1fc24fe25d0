#pragma once
// The cues' shared palette: soft bell, marimba and brass tones, and the finishing chain every cue
// goes through (filter, a small room, level, trimmed tail). For Sounds.cpp and ActionSounds.cpp.

#include "engine/audio/SoundBuffer.h"
#include "engine/audio/Synth.h"

#include <cstddef>

namespace Velmora::Content::Sounds {

using namespace Engine::Synth;
using Engine::SoundBuffer;

inline Tone Bell(float midi, float gain, float decay = 0.35f, float pan = 0.0f) {
    return {.hz = Note(midi),
            .seconds = 0.02f,
            .gain = gain,
            .pan = pan,
            .env = {.attack = 0.002f, .decay = decay, .release = decay},
            .partials = {1.0f, 0.0f, 0.12f},
            .fmRatio = 3.5f,
            .fmIndex = 1.6f,
            .fmDecay = 0.12f};
}

inline Tone Marimba(float midi, float gain, float pan = 0.0f) {
    return {.hz = Note(midi),
            .seconds = 0.02f,
            .gain = gain,
            .pan = pan,
            .env = {.attack = 0.002f, .decay = 0.16f, .release = 0.16f},
            .partials = {1.0f, 0.0f, 0.0f, 0.3f},
            .fmRatio = 1.0f,
            .fmIndex = 0.8f,
            .fmDecay = 0.03f};
}

inline Tone Brass(float midi, float seconds, float gain, float pan = 0.0f) {
    return {.hz = Note(midi),
            .seconds = seconds,
            .gain = gain,
            .pan = pan,
            .env = {.attack = 0.03f, .decay = 0.4f, .sustain = 0.7f, .release = 0.18f},
            .partials = {1.0f, 0.6f, 0.4f, 0.25f, 0.15f, 0.08f},
            .vibratoHz = 5.5f,
            .vibratoDepth = 0.08f};
}

inline SoundBuffer Finish(SoundBuffer sound, float peak, float reverb = 0.15f, float lowPass = 9000.0f) {
    // Room for the reverb to ring out: a tail cut where the notes end clicks.
    constexpr std::size_t TailFrames = SoundBuffer::SampleRate * 8 / 10;
    sound.samples.resize(sound.samples.size() + 2 * TailFrames, 0.0f);
    LowPass(sound, lowPass);
    if (reverb > 0.0f) {
        Reverb(sound, {.mix = reverb, .room = 0.55f, .damping = 0.5f});
    }
    Normalize(sound, peak);
    Trim(sound, 0.002f); // -54 dB under the peak: the rest of the reverb tail is inaudible
    return sound;
}

} // namespace Velmora::Content::Sounds
