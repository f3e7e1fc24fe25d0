/*
 * Mixes sound voices and looping music tracks into interleaved stereo floats. The main-thread
 * calls only push commands into a ring; Render drains it first and then works alone on the voices,
 * tracks and buses, so these need no lock. It goes block by block: work out the bus gain of each
 * frame, add the voices, add the tracks, then bend the peaks with the limiter. Sample buffers are
 * borrowed by pointer and must outlive whatever plays them.
 */
#include "Mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Render splits `scratch_` into two runs of this length, sound gains then music gains, so it must
// hold at least 2 * Chunk floats.
constexpr int Chunk = 256;
// Voice positions are fixed point: whole frames in the upper 32 bits, the fraction in the lower
// 32. A pitch of 1.5 steps by 1.5 * 2^32.
constexpr double FixedOne = 4294967296.0; // 2^32

int FramesOf(float seconds) {
    return seconds > 0.0f ? static_cast<int>(std::lround(static_cast<double>(seconds) * Mixer::SampleRate))
                          : 0;
}

} // namespace

// Starts from the current value, so a fade turned round midway does not jump: from 0.5 to 0 in 4
// frames the step is -0.125.
void Mixer::Ramp::Set(float to, float seconds) {
    target = to;
    const int frames = FramesOf(seconds);
    // No time means an immediate jump, which Stop and StopAll rely on to free a voice at once.
    if (frames <= 0) {
        value = to;
        step = 0.0f;
        remaining = 0;
        return;
    }
    step = (to - value) / static_cast<float>(frames);
    remaining = frames;
}

// Up to the threshold samples pass unchanged; above it the excess is squeezed into the remaining
// room. The curve meets the straight part with the same slope, so there is no kink. A magnitude of
// 1 has an excess of one Room and comes out at the threshold plus about 0.76 Room, tanh(1) being
// about 0.76.
float Mixer::Limit(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= LimiterThreshold) {
        return x;
    }
    constexpr float Room = 1.0f - LimiterThreshold;
    const float bent = LimiterThreshold + Room * std::tanh((magnitude - LimiterThreshold) / Room);
    return std::copysign(bent, x);
}

// --- Main thread ----------------------------------------------------------------------------------

void Mixer::Send(const Command& command) {
    // A full ring loses the command and adds to the count; the main thread does not wait and the
    // caller is not told.
    if (!commands_.Push(command)) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
    }
}

VoiceId Mixer::Play(const SoundBuffer& buffer, VoiceParams params) {
    const VoiceId id = nextVoice_++;
    // 0 means "no voice", so the counter skips it when it wraps.
    if (nextVoice_ == 0) {
        nextVoice_ = 1;
    }
    Command command{.op = Op::Play, .buffer = &buffer, .voice = id, .params = params};
    // Pushed directly rather than through Send, because the caller must get 0 if the command was
    // lost.
    if (!commands_.Push(command)) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return 0;
    }
    return id;
}

void Mixer::Stop(VoiceId voice, float fadeSeconds) {
    // Lets callers pass on the result of a Play that started nothing.
    if (voice != 0) {
        Send({.op = Op::Stop, .voice = voice, .seconds = fadeSeconds});
    }
}

void Mixer::StopAll(float fadeSeconds) {
    Send({.op = Op::StopAll, .seconds = fadeSeconds});
}

void Mixer::PlayMusic(const SoundBuffer* track, float fadeSeconds) {
    Send({.op = Op::Music, .buffer = track, .seconds = fadeSeconds});
}

void Mixer::SetBusVolume(AudioBus bus, float volume, float fadeSeconds) {
    Send({.op = Op::BusVolume, .value = std::max(0.0f, volume), .seconds = fadeSeconds, .bus = bus});
}

void Mixer::SetMusicPaused(bool paused, float fadeSeconds) {
    Send({.op = Op::MusicPause, .value = paused ? 1.0f : 0.0f, .seconds = fadeSeconds});
}

// --- Audio thread ---------------------------------------------------------------------------------

void Mixer::Apply(const Command& command) {
    switch (command.op) {
    case Op::Play: {
        // An empty buffer would make `length - 1` in MixVoice wrap round, and the mixing loops
        // know just one and two channels.
        if (command.buffer == nullptr || command.buffer->Frames() == 0 ||
            (command.buffer->channels != 1 && command.buffer->channels != 2)) {
            return;
        }
        Voice* slot = nullptr;
        // A free slot ends the search. With all busy the smallest `started` is taken: of 7, 3 and
        // 9, the voice numbered 3 is cut off without a fade.
        for (Voice& voice : voices_) {
            if (voice.buffer == nullptr) {
                slot = &voice;
                break;
            }
            if (slot == nullptr || voice.started < slot->started) {
                slot = &voice; // the oldest, taken when every voice plays
            }
        }
        // Panning turns down the far side and leaves the near one at full: pan 0.5 gives left 0.5
        // and right 1, the centre gives 1 and 1.
        const float pan = std::clamp(command.params.pan, -1.0f, 1.0f);
        const float volume = std::max(0.0f, command.params.volume);
        // The lower bound also keeps the increment above zero, which MixVoice divides by.
        const float pitch = std::clamp(command.params.pitch, 0.125f, 8.0f);
        *slot = Voice{.buffer = command.buffer,
                      .id = command.voice,
                      .position = 0,
                      .increment = static_cast<std::uint64_t>(static_cast<double>(pitch) * FixedOne),
                      .left = volume * std::min(1.0f, 1.0f - pan),
                      .right = volume * std::min(1.0f, 1.0f + pan),
                      .fade = Ramp{1.0f, 1.0f, 0.0f, 0},
                      .stopping = false,
                      .started = ++startCount_};
        return;
    }
    case Op::Stop:
        // A voice that has ended or been replaced no longer matches its id, so a late Stop does
        // nothing.
        for (Voice& voice : voices_) {
            if (voice.buffer != nullptr && voice.id == command.voice) {
                voice.fade.Set(0.0f, command.seconds);
                voice.stopping = true;
                if (voice.fade.Settled()) {
                    voice.buffer = nullptr;
                }
            }
        }
        return;
    case Op::StopAll:
        for (Voice& voice : voices_) {
            if (voice.buffer != nullptr) {
                voice.fade.Set(0.0f, command.seconds);
                voice.stopping = true;
                if (voice.fade.Settled()) {
                    voice.buffer = nullptr;
                }
            }
        }
        return;
    case Op::Music: {
        // A track that is still fading out is picked up where it is and rises again, rather than
        // being started twice.
        Track* same = nullptr;
        for (Track& track : tracks_) {
            if (track.buffer != nullptr && track.buffer == command.buffer) {
                same = &track;
            }
        }
        // An empty track is refused here because MixTrack would never get to the end of its loop
        // with one.
        if (same == nullptr && command.buffer != nullptr && command.buffer->Frames() > 0) {
            Track* slot = nullptr;
            for (Track& track : tracks_) {
                if (track.buffer == nullptr) {
                    slot = &track;
                    break;
                }
                if (slot == nullptr || track.gain.value < slot->gain.value) {
                    slot = &track; // the quietest of the fading tracks makes room
                }
            }
            *slot = Track{.buffer = command.buffer, .position = 0, .gain = Ramp{}};
            same = slot;
        }
        // Everything but the chosen track fades to 0; with a null buffer `same` stays null and so
        // all of them do.
        for (Track& track : tracks_) {
            if (track.buffer != nullptr) {
                track.gain.Set(&track == same ? 1.0f : 0.0f, command.seconds);
            }
        }
        return;
    }
    case Op::BusVolume:
        (command.bus == AudioBus::Sound ? soundBus_ : musicBus_).Set(command.value, command.seconds);
        return;
    case Op::MusicPause:
        musicPaused_ = command.value > 0.5f;
        musicPause_.Set(musicPaused_ ? 0.0f : 1.0f, command.seconds);
        return;
    }
}

// A voice whose gain moves or whose pitch differs from its buffer's: per frame, specialised so
// that the inner loop carries no channel or pitch branch.
template <bool Stereo, bool Resampled>
void Mixer::MixMoving(Voice& voice, const float* samples, float* out, int n, const float* busGains) {
    constexpr float ToFraction = 1.0f / 4294967296.0f;
    for (int i = 0; i < n; ++i) {
        // At position 2.25 the index is 2 and the fraction 0.25: samples 0.4 and 0.8 there give
        // 0.4 + 0.4 * 0.25 = 0.5.
        const std::size_t index = static_cast<std::size_t>(voice.position >> 32);
        float l = 0.0f;
        float r = 0.0f;
        if constexpr (Stereo) {
            const float* at = samples + 2 * index;
            l = at[0];
            r = at[1];
            // Reads the next frame, which exists because MixVoice ends resampled voices one frame
            // early.
            if constexpr (Resampled) {
                const float frac = static_cast<float>(voice.position & 0xFFFFFFFFu) * ToFraction;
                l += (at[2] - l) * frac;
                r += (at[3] - r) * frac;
            }
        } else {
            const float* at = samples + index;
            l = at[0];
            if constexpr (Resampled) {
                const float frac = static_cast<float>(voice.position & 0xFFFFFFFFu) * ToFraction;
                l += (at[1] - l) * frac;
            }
            r = l;
        }
        const float gain = (voice.fade.remaining > 0 ? voice.fade.Next() : voice.fade.value) * busGains[i];
        out[2 * i] += l * voice.left * gain;
        out[2 * i + 1] += r * voice.right * gain;
        voice.position += voice.increment;
    }
}

// Adds to `out` without clearing it, so voices can be summed in turn, and frees the voice when it
// has run out or its stop fade is done.
void Mixer::MixVoice(Voice& voice, float* out, int frames, const float* busGains, bool busSteady) {
    const SoundBuffer& buffer = *voice.buffer;
    const float* samples = buffer.samples.data();
    const std::size_t length = buffer.Frames();
    const bool stereo = buffer.channels == 2;
    // Pitch 1 converts to exactly 2^32, so this exact test finds the voices that need no
    // interpolation.
    const bool resampled = voice.increment != (std::uint64_t{1} << 32);
    // Resampling reads one frame ahead, so such a voice ends a frame early rather than check
    // every sample.
    const std::uint64_t end = static_cast<std::uint64_t>(resampled ? length - 1 : length) << 32;
    // Output frames left, rounded up. Ten frames at pitch 2 end at 9: positions 0, 2, 4, 6 and 8
    // give 5, and the last reads frames 8 and 9. A position already past the end would wrap the
    // subtraction, hence the test.
    const std::uint64_t left =
        voice.position >= end ? 0 : (end - voice.position + voice.increment - 1) / voice.increment;
    const int n = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(frames), left));

    if (!resampled && voice.fade.Settled() && busSteady) {
        // The common case: a cue at its own pitch and a steady gain.
        const float gain = voice.fade.value * busGains[0];
        const float l = voice.left * gain;
        const float r = voice.right * gain;
        const std::size_t first = static_cast<std::size_t>(voice.position >> 32);
        if (stereo) {
            const float* from = samples + 2 * first;
            for (int i = 0; i < n; ++i) {
                out[2 * i] += from[2 * i] * l;
                out[2 * i + 1] += from[2 * i + 1] * r;
            }
        } else {
            const float* from = samples + first;
            for (int i = 0; i < n; ++i) {
                out[2 * i] += from[i] * l;
                out[2 * i + 1] += from[i] * r;
            }
        }
        voice.position += static_cast<std::uint64_t>(n) << 32;
    } else if (stereo) {
        resampled ? MixMoving<true, true>(voice, samples, out, n, busGains)
                  : MixMoving<true, false>(voice, samples, out, n, busGains);
    } else {
        resampled ? MixMoving<false, true>(voice, samples, out, n, busGains)
                  : MixMoving<false, false>(voice, samples, out, n, busGains);
    }
    // Fewer frames than asked for means the samples ran out. A voice that ends exactly with the
    // block is freed in the next one, where n is 0.
    if (n < frames || (voice.stopping && voice.fade.Settled())) {
        voice.buffer = nullptr;
    }
}

namespace {

// A track's cross-fade position (0..1) as its gain, on an equal-power curve: sin(pi/2 x), here a
// polynomial within 1.1e-4 of it and exact at 0 and 1. The fading and the rising track then keep
// the sum's loudness steady through the fade instead of dipping 3 dB in its middle, as a straight
// line would.
float EqualPower(float x) {
    // Halfway through a fade x = 0.5 gives about 0.707, so the two tracks' powers add up to 0.5 +
    // 0.5 = 1.
    const float x2 = x * x;
    return x * (1.5703367f - x2 * (0.6421070f - x2 * 0.0717703f));
}

} // namespace

void Mixer::MixTrack(Track& track, float* out, int frames, const float* busGains, bool busSteady) {
    const SoundBuffer& buffer = *track.buffer;
    const float* samples = buffer.samples.data();
    const std::size_t length = buffer.Frames();
    const bool stereo = buffer.channels == 2;
    int done = 0;
    // A short track can go round several times in one block: 100 frames from position 0 fill 256
    // as 100, 100 and 56. The position stays below the length between passes, so each adds at
    // least one frame.
    while (done < frames) {
        // Up to the loop's end at most, then around again.
        const int n = static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(frames - done), length - track.position));
        float* to = out + 2 * done;
        const float* from = samples + (stereo ? 2 : 1) * track.position;
        if (track.gain.Settled() && busSteady) {
            const float gain = EqualPower(track.gain.value) * busGains[0];
            for (int i = 0; i < n; ++i) {
                to[2 * i] += (stereo ? from[2 * i] : from[i]) * gain;
                to[2 * i + 1] += (stereo ? from[2 * i + 1] : from[i]) * gain;
            }
        } else {
            for (int i = 0; i < n; ++i) {
                // `i` restarts with each pass while the bus gains cover the whole block, hence the
                // offset by `done`.
                const float gain = EqualPower(track.gain.Next()) * busGains[done + i];
                to[2 * i] += (stereo ? from[2 * i] : from[i]) * gain;
                to[2 * i + 1] += (stereo ? from[2 * i + 1] : from[i]) * gain;
            }
        }
        track.position += static_cast<std::size_t>(n);
        if (track.position == length) {
            track.position = 0;
        }
        done += n;
    }
    // Both tests are needed: a track at 0 whose ramp still runs may be about to rise. Once freed,
    // its position is lost, and the next request starts it from the beginning.
    if (track.gain.Settled() && track.gain.value == 0.0f) {
        track.buffer = nullptr;
    }
}

void Mixer::Render(float* out, int frames) {
    // Commands take effect in the order sent, at the start of this call and not partway through
    // it. The ring allows a single consumer, so two threads must not call Render at once.
    while (std::optional<Command> command = commands_.Pop()) {
        Apply(*command);
    }
    float* soundGains = scratch_.data();
    float* musicGains = scratch_.data() + Chunk;
    for (int done = 0; done < frames; done += Chunk) {
        // 600 frames are mixed as 256, 256 and 88.
        const int n = std::min(Chunk, frames - done);
        float* block = out + 2 * done;
        std::fill(block, block + 2 * n, 0.0f);

        // Read before the loop steps the ramp. A ramp that ends within this block still has
        // differing gains, and asking afterwards would make the mixers use the first one
        // throughout.
        const bool soundSteady = soundBus_.Settled();
        for (int i = 0; i < n; ++i) {
            soundGains[i] = soundBus_.Next();
        }
        for (Voice& voice : voices_) {
            if (voice.buffer != nullptr) {
                MixVoice(voice, block, n, soundGains, soundSteady);
            }
        }

        // Paused music that has faded to silence holds its place.
        const bool frozen = musicPaused_ && musicPause_.Settled() && musicPause_.value == 0.0f;
        // While frozen, the track positions, cross-fades and music bus ramp all stand still and go
        // on from there after the pause. During the pause's fade-out they still move.
        if (!frozen) {
            const bool musicSteady = musicBus_.Settled() && musicPause_.Settled();
            for (int i = 0; i < n; ++i) {
                musicGains[i] = musicBus_.Next() * musicPause_.Next();
            }
            for (Track& track : tracks_) {
                if (track.buffer != nullptr) {
                    MixTrack(track, block, n, musicGains, musicSteady);
                }
            }
        }

        // Applied to the finished sum, since voices that are each within range can exceed it
        // together.
        for (int i = 0; i < 2 * n; ++i) {
            block[i] = Limit(block[i]);
        }
    }
    // Counted after mixing, so whatever ended during this call is left out.
    int voices = 0;
    for (const Voice& voice : voices_) {
        voices += voice.buffer != nullptr ? 1 : 0;
    }
    int tracks = 0;
    for (const Track& track : tracks_) {
        tracks += track.buffer != nullptr ? 1 : 0;
    }
    activeVoices_.store(voices, std::memory_order_relaxed);
    activeTracks_.store(tracks, std::memory_order_relaxed);
}

} // namespace Engine
