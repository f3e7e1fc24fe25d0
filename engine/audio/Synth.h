#pragma once
// Small building blocks for sounds made in code: tones (additive partials, optional FM, a pitch
// glide, an envelope), noise bursts, filters, echo, a stereo room reverb and loop folding.
// Everything renders into a stereo SoundBuffer at 48 kHz and is deterministic (the noise has its
// own seed), so the same code always makes the same samples.
//
//   SoundBuffer pop = Synth::Silence(0.4);
//   Synth::AddTone(pop, 0.0, {.hz = Synth::Note(76), .seconds = 0.05f, .gain = 0.5f,
//                             .env = {.attack = 0.002f, .decay = 0.08f}, .glide = 1.6f});
//   Synth::Reverb(pop, {.mix = 0.2f});
//   Synth::Normalize(pop, 0.7f);

#include "engine/audio/SoundBuffer.h"

#include <cstdint>
#include <vector>

namespace Engine::Synth {

// The frequency of a MIDI note number (69 is A4, 440 Hz).
[[nodiscard]] float Note(float midi);

struct Envelope {
    float attack = 0.005f; // seconds, linear rise
    float decay = 0.2f;    // time constant (s) of the fall from 1 towards sustain
    float sustain = 0.0f;  // level held while the note is down
    float release = 0.08f; // time constant (s) of the fall after the note ends
};

struct Tone {
    float hz = 440.0f;
    float seconds = 0.2f; // how long the note is held; the release rings on after
    float gain = 0.3f;
    float pan = 0.0f; // -1 left .. 1 right, constant power
    Envelope env;
    // Amplitudes of harmonics 1, 2, 3, ...: {1} is a sine, {1, 0, 0.3, 0, 0.1} a soft hollow tone.
    std::vector<float> partials{1.0f};
    // FM: a sine modulator at hz x fmRatio with an index that decays with fmDecay seconds.
    float fmRatio = 0.0f;
    float fmIndex = 0.0f;
    float fmDecay = 0.2f;
    // The pitch moves exponentially to hz x glide over `seconds` (1: steady).
    float glide = 1.0f;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f; // in semitones
};

struct NoiseBurst {
    float seconds = 0.1f;
    float gain = 0.2f;
    float pan = 0.0f;
    Envelope env{.attack = 0.002f, .decay = 0.05f};
    // A state-variable band pass whose centre moves from lowHz to highHz (a whoosh) or back.
    float fromHz = 800.0f;
    float toHz = 800.0f;
    float q = 0.7f;
    std::uint32_t seed = 1;
};

struct ReverbDef {
    float mix = 0.25f;    // wet share
    float room = 0.75f;   // comb feedback, 0..0.95
    float damping = 0.4f; // high frequencies fade faster in the tail
    float width = 1.0f;
};

[[nodiscard]] SoundBuffer Silence(double seconds);
void AddTone(SoundBuffer& out, double start, const Tone& tone);
void AddNoise(SoundBuffer& out, double start, const NoiseBurst& burst);
// Adds `source` (mono or stereo) at `start`, scaled by `gain`.
void Mix(SoundBuffer& out, const SoundBuffer& source, double start, float gain = 1.0f);

void LowPass(SoundBuffer& buffer, float cutoffHz);
void HighPass(SoundBuffer& buffer, float cutoffHz);
// A ping-pong echo.
void Echo(SoundBuffer& buffer, float seconds, float feedback, float mix);
void Reverb(SoundBuffer& buffer, const ReverbDef& def);
// Scales so that the loudest sample is `peak`; silence stays silence.
void Normalize(SoundBuffer& buffer, float peak);
// A loop whose reverb and release ring past its end: what lies beyond `loopSeconds` is added to
// its start and cut, so the loop plays on without a seam.
void FoldLoop(SoundBuffer& buffer, double loopSeconds);
// Drops the tail once it stays below `threshold`, leaving a short fade to silence (over the last
// 10 ms when the sound is louder than that to its end).
void Trim(SoundBuffer& buffer, float threshold = 0.0005f);

} // namespace Engine::Synth
