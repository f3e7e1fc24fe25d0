/*
 * Builds sounds offline by adding tones, noise and other buffers into interleaved stereo samples,
 * then reshaping the result in place. The adding functions turn times into frames, lengthen the
 * buffer where needed and sum onto what is there, so layers may overlap. The filters, echo and
 * reverb keep the buffer's present length, so room for their tails must exist before they run.
 * FoldLoop and Trim set a final length.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine::Synth {
namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr int Rate = SoundBuffer::SampleRate;

// Rounds to the nearest frame, so 0.01 s is 480; negative times count as the start.
std::size_t FrameAt(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * Rate));
}

// Only ever lengthens, filling with silence. The factor 2 means `out` must be stereo.
void Grow(SoundBuffer& out, std::size_t frames) {
    if (out.Frames() < frames) {
        out.samples.resize(frames * 2, 0.0f);
    }
}

// The envelope's level at `t` seconds of a note held for `held` seconds.
float Level(const Envelope& env, float t, float held) {
    const auto holding = [&env](float at) {
        if (at < env.attack) {
            return at / std::max(env.attack, 1e-6f);
        }
        // With sustain 0, one decay time after the attack the level is e^-1, about 0.37.
        return env.sustain + (1.0f - env.sustain) * std::exp(-(at - env.attack) / std::max(env.decay, 1e-6f));
    };
    if (t < held) {
        return holding(t);
    }
    // The release falls from the level reached when the note ends, so a short note doesn't jump:
    // held 0.05 s with a 0.1 s attack, it falls from 0.5.
    return holding(held) * std::exp(-(t - held) / std::max(env.release, 1e-6f));
}

float Duration(const Envelope& env, float held) {
    return held + 6.0f * env.release; // e^-6: 52 dB down
}

} // namespace

float Note(float midi) {
    // Twelve semitones double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

SoundBuffer Silence(double seconds) {
    SoundBuffer buffer;
    buffer.channels = 2;
    buffer.samples.assign(FrameAt(seconds) * 2, 0.0f);
    return buffer;
}

void AddTone(SoundBuffer& out, double start, const Tone& tone) {
    const std::size_t first = FrameAt(start);
    const float length = Duration(tone.env, tone.seconds);
    const std::size_t frames = FrameAt(length);
    Grow(out, first + frames);
    // Pan only turns down the far side: 0 leaves both at full gain, 0.5 halves the left and keeps
    // the right.
    const float left = tone.gain * std::min(1.0f, 1.0f - tone.pan);
    const float right = tone.gain * std::min(1.0f, 1.0f + tone.pan);
    std::size_t partials = 0; // those below the top of hearing at the note's highest pitch
    // A downward glide counts as 1 because the note is then highest at its start. At a steady 440
    // Hz up to 40 partials pass, since the 40th lies at 17600 Hz and the 41st at 18040 Hz.
    const float highest =
        tone.hz * std::max(1.0f, tone.glide) * std::pow(2.0f, std::fabs(tone.vibratoDepth) / 12.0f);
    while (partials < tone.partials.size() && static_cast<float>(partials + 1) * highest < 18000.0f) {
        ++partials;
    }
    // Pitch and envelope move at a control rate (every 8 frames, the envelope interpolated in
    // between): rendering stays cheap enough for whole songs at start-up.
    constexpr std::size_t Control = 8;
    const auto controlAt = [&tone](float t, float& hz, float& env) {
        env = Level(tone.env, t, tone.seconds);
        hz = tone.hz;
        if (tone.glide != 1.0f) {
            // The glide is even in semitones: 440 Hz with glide 2 is at about 622 Hz halfway. The
            // cap at 1 holds the final pitch through the release.
            hz *= std::pow(tone.glide, std::min(t / std::max(tone.seconds, 1e-3f), 1.0f));
        }
        if (tone.vibratoDepth != 0.0f) {
            hz *= std::exp2(tone.vibratoDepth / 12.0f *
                            static_cast<float>(std::sin(TwoPi * tone.vibratoHz * t)));
        }
    };
    float phase = 0.0f;
    float modPhase = 0.0f;
    constexpr auto TwoPiF = static_cast<float>(TwoPi);
    float hz = 0.0f;
    float env = 0.0f;
    controlAt(0.0f, hz, env);
    for (std::size_t block = 0; block < frames; block += Control) {
        const float t = static_cast<float>(block) / Rate;
        float nextHz = 0.0f;
        float nextEnv = 0.0f;
        controlAt(static_cast<float>(block + Control) / Rate, nextHz, nextEnv);
        // Only a note past its hold may stop early, otherwise the zero level at the start of an
        // attack would end it at once. The frames skipped already exist, from Grow.
        if (t > tone.seconds && env < 1e-4f && nextEnv < 1e-4f) {
            break;
        }
        // The pitch stays fixed within a block while the envelope slides to its next value, which
        // avoids steps in loudness.
        const float step = TwoPiF * hz / Rate;
        const float modFall =
            tone.fmIndex != 0.0f ? tone.fmIndex * std::exp(-t / std::max(tone.fmDecay, 1e-4f)) : 0.0f;
        const std::size_t n = std::min(Control, frames - block);
        for (std::size_t j = 0; j < n; ++j) {
            const float e = env + (nextEnv - env) * static_cast<float>(j) / static_cast<float>(Control);
            const float mod = modFall != 0.0f ? modFall * std::sin(modPhase) : 0.0f;
            // sin(k x + m) for k = 1, 2, ... by the recurrence s(k) = 2 cos x s(k-1) - s(k-2).
            float sum = 0.0f;
            if (partials > 0) {
                // The recurrence starts from s(1) = sin(x + m) and s(0) = sin(m), so each further
                // partial costs one multiply and subtract instead of a sine. The modulation m is
                // the same for every partial, not scaled by k.
                float current = std::sin(phase + mod);
                sum = tone.partials[0] * current;
                if (partials > 1) {
                    const float twoCos = 2.0f * std::cos(phase);
                    float before = std::sin(mod);
                    for (std::size_t k = 1; k < partials; ++k) {
                        const float next = twoCos * current - before;
                        before = current;
                        current = next;
                        sum += tone.partials[k] * current;
                    }
                }
            }
            phase += step;
            // Wrapping keeps the float phase precise and leaves the partials unchanged, as they
            // are whole multiples. One subtraction is enough while a step is under a full turn.
            if (phase > TwoPiF) {
                phase -= TwoPiF;
            }
            if (modFall != 0.0f) {
                modPhase += step * tone.fmRatio;
                if (modPhase > TwoPiF) {
                    // A large fmRatio can move the modulator several turns in one step, so this
                    // needs fmod rather than one subtraction.
                    modPhase = std::fmod(modPhase, TwoPiF);
                }
            }
            const std::size_t at = 2 * (first + block + j);
            out.samples[at] += sum * e * left;
            out.samples[at + 1] += sum * e * right;
        }
        hz = nextHz;
        env = nextEnv;
    }
}

// Runs seeded white noise through a band pass whose centre frequency sweeps, then shapes it with
// the envelope.
void AddNoise(SoundBuffer& out, double start, const NoiseBurst& burst) {
    const std::size_t first = FrameAt(start);
    const float length = Duration(burst.env, burst.seconds);
    const std::size_t frames = FrameAt(length);
    Grow(out, first + frames);
    const float left = burst.gain * std::min(1.0f, 1.0f - burst.pan);
    const float right = burst.gain * std::min(1.0f, 1.0f + burst.pan);
    // The xorshift below would stay at 0 forever from a zero state, so seed 0 sounds the same as
    // seed 1.
    std::uint32_t state = burst.seed == 0 ? 1u : burst.seed;
    float low = 0.0f;
    float band = 0.0f;
    const float damping = 1.0f / std::max(burst.q, 0.1f);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / Rate;
        const float env = Level(burst.env, t, burst.seconds);
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to -1..1; 2^31 becomes 0.
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        const float sweep = std::min(t / std::max(length, 1e-3f), 1.0f);
        // The sweep is even in pitch and lasts through the release tail: from 200 to 800 Hz it
        // passes 400 Hz halfway. Both ends must be above zero.
        const float hz = burst.fromHz * std::pow(burst.toHz / burst.fromHz, sweep);
        const float f = 2.0f * std::sin(3.14159265f * std::min(hz, 16000.0f) / Rate);
        // The order matters: `low` takes the previous `band`, `high` the new `low`, and `band` the
        // new `high`.
        low += f * band;
        const float high = white - low - damping * band;
        band += f * high;
        out.samples[2 * (first + i)] += band * env * left;
        out.samples[2 * (first + i) + 1] += band * env * right;
    }
}

void Mix(SoundBuffer& out, const SoundBuffer& source, double start, float gain) {
    const std::size_t first = FrameAt(start);
    const std::size_t frames = source.Frames();
    Grow(out, first + frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // A mono source has one sample per frame, which goes to both sides.
        const float l = source.samples[i * static_cast<std::size_t>(source.channels)];
        const float r = source.channels == 2 ? source.samples[2 * i + 1] : l;
        out.samples[2 * (first + i)] += l * gain;
        out.samples[2 * (first + i) + 1] += r * gain;
    }
}

void LowPass(SoundBuffer& buffer, float cutoffHz) {
    // The share of the gap to the input closed at each sample; a 1000 Hz cutoff gives about 0.12.
    const float a = 1.0f - std::exp(static_cast<float>(-TwoPi) * cutoffHz / Rate);
    std::array<float, 2> y{};
    for (std::size_t i = 0; i < buffer.samples.size(); ++i) {
        // Samples alternate left and right, so each side needs its own filter state.
        float& state = y[i % 2];
        state += a * (buffer.samples[i] - state);
        buffer.samples[i] = state;
    }
}

void HighPass(SoundBuffer& buffer, float cutoffHz) {
    const float a = 1.0f - std::exp(static_cast<float>(-TwoPi) * cutoffHz / Rate);
    std::array<float, 2> y{};
    for (std::size_t i = 0; i < buffer.samples.size(); ++i) {
        float& state = y[i % 2];
        state += a * (buffer.samples[i] - state);
        // What remains after taking away the low-passed signal is the high part. The state must be
        // updated first, while the sample still holds the input.
        buffer.samples[i] -= state;
    }
}

void Echo(SoundBuffer& buffer, float seconds, float feedback, float mix) {
    // At least one frame, as the delay is also the divisor of the ring index below.
    const std::size_t delay = std::max<std::size_t>(1, FrameAt(seconds));
    std::vector<float> lineL(delay, 0.0f);
    std::vector<float> lineR(delay, 0.0f);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        const std::size_t at = i % delay;
        // The old values are read before this frame overwrites them. A left input of 1 comes back
        // on the right after one delay at 0.5 x mix, then on the left after two at 0.5 x feedback
        // x mix.
        const float outL = lineL[at];
        const float outR = lineR[at];
        const float inL = buffer.samples[2 * i];
        const float inR = buffer.samples[2 * i + 1];
        lineL[at] = inR * 0.5f + outR * feedback; // ping-pong: each side feeds the other
        lineR[at] = inL * 0.5f + outL * feedback;
        buffer.samples[2 * i] = inL + mix * outL;
        buffer.samples[2 * i + 1] = inR + mix * outR;
    }
}

namespace {

struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float store = 0.0f;
    float Run(float in, float feedback, float damp) {
        const float out = line[at];
        // A low pass inside the loop: a larger `damp` keeps more of the previous value, so high
        // frequencies die away sooner on each pass.
        store = out * (1.0f - damp) + store * damp;
        line[at] = in + store * feedback;
        at = (at + 1) % line.size();
        return out;
    }
};

struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
    float Run(float in) {
        const float delayed = line[at];
        // An input of 1 comes out as -1 at once, then 1, 0.5, 0.25 at each further delay, which
        // thickens the combs' echoes.
        line[at] = in + delayed * 0.5f;
        at = (at + 1) % line.size();
        return delayed - in;
    }
};

} // namespace

void Reverb(SoundBuffer& buffer, const ReverbDef& def) {
    // Delay lengths (frames at 48 kHz) chosen mutually prime-ish; the right side is offset for width.
    static constexpr std::array<int, 8> Combs{1215, 1293, 1390, 1476, 1548, 1623, 1695, 1760};
    static constexpr std::array<int, 4> AllPasses{605, 480, 371, 245};
    constexpr int Spread = 25;
    std::array<std::array<Comb, 8>, 2> combs;
    std::array<std::array<AllPass, 4>, 2> allPasses;
    for (int side = 0; side < 2; ++side) {
        for (std::size_t c = 0; c < Combs.size(); ++c) {
            combs[side][c].line.assign(static_cast<std::size_t>(Combs[c] + side * Spread), 0.0f);
        }
        for (std::size_t a = 0; a < AllPasses.size(); ++a) {
            allPasses[side][a].line.assign(static_cast<std::size_t>(AllPasses[a] + side * Spread), 0.0f);
        }
    }
    // Room 0.75 gives 0.91. The clamp limits the feedback to 0.966, so the combs always decay.
    const float feedback = 0.7f + 0.28f * std::clamp(def.room, 0.0f, 0.95f);
    const float damp = 0.4f * std::clamp(def.damping, 0.0f, 1.0f);
    const float wet = 3.0f * def.mix;
    // Width 1 keeps each side's reverb to itself (wet2 is 0); width 0 gives both sides the same
    // equal blend.
    const float wet1 = wet * (def.width / 2.0f + 0.5f);
    const float wet2 = wet * ((1.0f - def.width) / 2.0f);
    const float dry = 1.0f - def.mix;
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        const float inL = buffer.samples[2 * i];
        const float inR = buffer.samples[2 * i + 1];
        // Both sides feed one mono input, kept small because eight ringing combs are summed. The
        // stereo image comes from the differing delay lengths.
        const float input = (inL + inR) * 0.015f;
        std::array<float, 2> out{};
        for (int side = 0; side < 2; ++side) {
            for (Comb& comb : combs[side]) {
                out[side] += comb.Run(input, feedback, damp);
            }
            for (AllPass& pass : allPasses[side]) {
                out[side] = pass.Run(out[side]);
            }
        }
        buffer.samples[2 * i] = inL * dry + out[0] * wet1 + out[1] * wet2;
        buffer.samples[2 * i + 1] = inR * dry + out[1] * wet1 + out[0] * wet2;
    }
}

void Normalize(SoundBuffer& buffer, float peak) {
    float loudest = 0.0f;
    for (float s : buffer.samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    if (loudest > 0.0f) {
        // One factor for both sides keeps their balance; quiet sounds are raised as well as loud
        // ones lowered.
        const float scale = peak / loudest;
        for (float& s : buffer.samples) {
            s *= scale;
        }
    }
}

void FoldLoop(SoundBuffer& buffer, double loopSeconds) {
    const std::size_t loop = FrameAt(loopSeconds);
    if (loop == 0) {
        return;
    }
    // A buffer shorter than the loop is padded with silence, so the result is always exactly one
    // loop long.
    Grow(buffer, loop);
    for (std::size_t i = loop; i < buffer.Frames(); ++i) {
        // The modulo wraps tails longer than a whole loop: with a loop of 48000 frames, frame
        // 100000 lands on 4000.
        const std::size_t to = i % loop;
        buffer.samples[2 * to] += buffer.samples[2 * i];
        buffer.samples[2 * to + 1] += buffer.samples[2 * i + 1];
    }
    buffer.samples.resize(loop * 2);
}

void Trim(SoundBuffer& buffer, float threshold) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < buffer.samples.size(); ++i) {
        if (std::fabs(buffer.samples[i]) > threshold) {
            // The sample index halves to a frame, so either side can keep a frame. If nothing
            // passes the threshold this stays 0 and at most 10 ms remain.
            last = i / 2;
        }
    }
    const std::size_t fade = std::min(FrameAt(0.01), buffer.Frames());
    // A sound still ringing at the very end fades over its last frames instead: it must never
    // stop on a step.
    const std::size_t from = std::min(last, buffer.Frames() - fade);
    const std::size_t keep = from + fade;
    for (std::size_t i = from; i < keep; ++i) {
        // The +1 brings the gain to exactly 0 on the last kept frame; over 480 frames it starts at
        // 479/480.
        const float g = 1.0f - static_cast<float>(i - from + 1) / static_cast<float>(fade);
        buffer.samples[2 * i] *= g;
        buffer.samples[2 * i + 1] *= g;
    }
    buffer.samples.resize(keep * 2);
}

} // namespace Engine::Synth
