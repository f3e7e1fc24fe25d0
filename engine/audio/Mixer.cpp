#include "Mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr int Chunk = 256;
constexpr double FixedOne = 4294967296.0; // 2^32

int FramesOf(float seconds) {
    return seconds > 0.0f ? static_cast<int>(std::lround(static_cast<double>(seconds) * Mixer::SampleRate))
                          : 0;
}

} // namespace

void Mixer::Ramp::Set(float to, float seconds) {
    target = to;
    const int frames = FramesOf(seconds);
    if (frames <= 0) {
        value = to;
        step = 0.0f;
        remaining = 0;
        return;
    }
    step = (to - value) / static_cast<float>(frames);
    remaining = frames;
}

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
    if (!commands_.Push(command)) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
    }
}

VoiceId Mixer::Play(const SoundBuffer& buffer, VoiceParams params) {
    const VoiceId id = nextVoice_++;
    if (nextVoice_ == 0) {
        nextVoice_ = 1;
    }
    Command command{.op = Op::Play, .buffer = &buffer, .voice = id, .params = params};
    if (!commands_.Push(command)) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return 0;
    }
    return id;
}

void Mixer::Stop(VoiceId voice, float fadeSeconds) {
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
        if (command.buffer == nullptr || command.buffer->Frames() == 0 ||
            (command.buffer->channels != 1 && command.buffer->channels != 2)) {
            return;
        }
        Voice* slot = nullptr;
        for (Voice& voice : voices_) {
            if (voice.buffer == nullptr) {
                slot = &voice;
                break;
            }
            if (slot == nullptr || voice.started < slot->started) {
                slot = &voice; // the oldest, taken when every voice plays
            }
        }
        const float pan = std::clamp(command.params.pan, -1.0f, 1.0f);
        const float volume = std::max(0.0f, command.params.volume);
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
        Track* same = nullptr;
        for (Track& track : tracks_) {
            if (track.buffer != nullptr && track.buffer == command.buffer) {
                same = &track;
            }
        }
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

void Mixer::MixVoice(Voice& voice, float* out, int frames) {
    const SoundBuffer& buffer = *voice.buffer;
    const float* samples = buffer.samples.data();
    const std::size_t length = buffer.Frames();
    const bool stereo = buffer.channels == 2;
    const float* busGains = scratch_.data();
    for (int i = 0; i < frames; ++i) {
        const std::size_t index = static_cast<std::size_t>(voice.position >> 32);
        if (index >= length) {
            voice.buffer = nullptr;
            return;
        }
        const float frac = static_cast<float>(static_cast<double>(voice.position & 0xFFFFFFFFu) / FixedOne);
        const std::size_t next = index + 1;
        float l = 0.0f;
        float r = 0.0f;
        if (stereo) {
            l = samples[2 * index];
            r = samples[2 * index + 1];
            if (frac != 0.0f && next < length) {
                l += (samples[2 * next] - l) * frac;
                r += (samples[2 * next + 1] - r) * frac;
            }
        } else {
            l = samples[index];
            if (frac != 0.0f && next < length) {
                l += (samples[next] - l) * frac;
            }
            r = l;
        }
        const float gain = voice.fade.Next() * busGains[i];
        out[2 * i] += l * voice.left * gain;
        out[2 * i + 1] += r * voice.right * gain;
        voice.position += voice.increment;
        if (voice.stopping && voice.fade.Settled()) {
            voice.buffer = nullptr;
            return;
        }
    }
}

void Mixer::MixTrack(Track& track, float* out, int frames, const float* busGains) {
    const SoundBuffer& buffer = *track.buffer;
    const float* samples = buffer.samples.data();
    const std::size_t length = buffer.Frames();
    const bool stereo = buffer.channels == 2;
    for (int i = 0; i < frames; ++i) {
        const float gain = track.gain.Next() * busGains[i];
        const float l = stereo ? samples[2 * track.position] : samples[track.position];
        const float r = stereo ? samples[2 * track.position + 1] : l;
        out[2 * i] += l * gain;
        out[2 * i + 1] += r * gain;
        if (++track.position == length) {
            track.position = 0;
        }
    }
    if (track.gain.Settled() && track.gain.value == 0.0f) {
        track.buffer = nullptr;
    }
}

void Mixer::Render(float* out, int frames) {
    while (std::optional<Command> command = commands_.Pop()) {
        Apply(*command);
    }
    float* soundGains = scratch_.data();
    float* musicGains = scratch_.data() + Chunk;
    for (int done = 0; done < frames; done += Chunk) {
        const int n = std::min(Chunk, frames - done);
        float* block = out + 2 * done;
        std::fill(block, block + 2 * n, 0.0f);

        for (int i = 0; i < n; ++i) {
            soundGains[i] = soundBus_.Next();
        }
        for (Voice& voice : voices_) {
            if (voice.buffer != nullptr) {
                MixVoice(voice, block, n);
            }
        }

        // Paused music that has faded to silence holds its place.
        const bool frozen = musicPaused_ && musicPause_.Settled() && musicPause_.value == 0.0f;
        if (!frozen) {
            for (int i = 0; i < n; ++i) {
                musicGains[i] = musicBus_.Next() * musicPause_.Next();
            }
            for (Track& track : tracks_) {
                if (track.buffer != nullptr) {
                    MixTrack(track, block, n, musicGains);
                }
            }
        }

        for (int i = 0; i < 2 * n; ++i) {
            block[i] = Limit(block[i]);
        }
    }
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
