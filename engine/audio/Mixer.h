#pragma once
// The mixer: up to 32 one-shot voices and one looping music track (with cross-fades between
// tracks), summed into interleaved stereo float at 48 kHz.
//
// Threads: the control calls (Play, Stop, PlayMusic, SetBusVolume, SetMusicPaused) run on the
// main thread and only push a command into a lock-free ring; Render runs on the audio callback
// (or the null device's frame hook) and applies the commands at the start of each block. Render
// never locks, waits or allocates. A command that finds the ring full is dropped and counted.
//
// Gains: a voice plays at volume x balance (pan -1 left .. 0 both at full .. 1 right) x the sound
// bus; music at its cross-fade gain x the music bus x the pause gain. The sum goes through a soft
// limiter: exact below 0.75, then bending smoothly towards (and never past) 1.

#include "engine/audio/CommandRing.h"
#include "engine/audio/SoundBuffer.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace Engine {

using VoiceId = std::uint32_t; // 0 is no voice

struct VoiceParams {
    float volume = 1.0f;
    float pan = 0.0f;   // -1 left, 0 centre, 1 right
    float pitch = 1.0f; // playback rate; 2 is an octave up and half as long
};

enum class AudioBus { Sound, Music };

class Mixer {
public:
    static constexpr int MaxVoices = 32;
    static constexpr int SampleRate = SoundBuffer::SampleRate;
    static constexpr int Channels = 2;
    static constexpr float LimiterThreshold = 0.75f;

    // --- Main thread ------------------------------------------------------------------------------
    // Starts a voice; when all voices play, the oldest is taken. 0 when the command was dropped.
    VoiceId Play(const SoundBuffer& buffer, VoiceParams params = {});
    // Fades the voice out over `fadeSeconds` (0: at once) and frees it. Unknown or ended ids: nothing.
    void Stop(VoiceId voice, float fadeSeconds = 0.02f);
    void StopAll(float fadeSeconds = 0.02f);
    // Cross-fades from whatever plays to `track` (looped) over `fadeSeconds`; nullptr fades out.
    void PlayMusic(const SoundBuffer* track, float fadeSeconds);
    void SetBusVolume(AudioBus bus, float volume, float fadeSeconds);
    // Paused music fades to silence and then stops advancing; resuming picks up where it was.
    void SetMusicPaused(bool paused, float fadeSeconds);

    // --- Audio thread -----------------------------------------------------------------------------
    // Fills `frames` stereo frames (2 x frames floats) of `out`.
    void Render(float* out, int frames);

    // --- Any thread (as of the last Render) --------------------------------------------------------
    [[nodiscard]] int ActiveVoices() const { return activeVoices_.load(std::memory_order_relaxed); }
    [[nodiscard]] int ActiveMusicTracks() const { return activeTracks_.load(std::memory_order_relaxed); }
    [[nodiscard]] std::uint64_t DroppedCommands() const { return dropped_.load(std::memory_order_relaxed); }

    // The limiter's curve (for tests and the benchmark's checks).
    [[nodiscard]] static float Limit(float x);

private:
    // A gain moving linearly to a target over a number of frames.
    struct Ramp {
        float value = 0.0f;
        float target = 0.0f;
        float step = 0.0f;
        int remaining = 0;
        void Set(float to, float seconds);
        float Next() {
            if (remaining > 0) {
                value += step;
                if (--remaining == 0) {
                    value = target;
                }
            }
            return value;
        }
        [[nodiscard]] bool Settled() const { return remaining == 0; }
    };

    enum class Op : std::uint8_t { Play, Stop, StopAll, Music, BusVolume, MusicPause };
    struct Command {
        Op op = Op::Play;
        const SoundBuffer* buffer = nullptr;
        VoiceId voice = 0;
        VoiceParams params;
        float value = 0.0f;
        float seconds = 0.0f;
        AudioBus bus = AudioBus::Sound;
    };
    struct Voice {
        const SoundBuffer* buffer = nullptr;
        VoiceId id = 0;
        std::uint64_t position = 0; // frames in 32.32 fixed point
        std::uint64_t increment = 0;
        float left = 1.0f;
        float right = 1.0f;
        Ramp fade;
        bool stopping = false;
        std::uint64_t started = 0;
    };
    struct Track {
        const SoundBuffer* buffer = nullptr;
        std::size_t position = 0; // frames
        Ramp gain;
    };

    void Send(const Command& command);
    void Apply(const Command& command);
    // `busSteady`: every entry of busGains is the same.
    static void MixVoice(Voice& voice, float* out, int frames, const float* busGains, bool busSteady);
    template <bool Stereo, bool Resampled>
    static void MixMoving(Voice& voice, const float* samples, float* out, int n, const float* busGains);
    static void MixTrack(Track& track, float* out, int frames, const float* busGains, bool busSteady);

    CommandRing<Command, 512> commands_;
    VoiceId nextVoice_ = 1; // main thread only

    // Audio thread only.
    std::array<Voice, MaxVoices> voices_{};
    std::array<Track, 3> tracks_{}; // the one playing and up to two fading out
    std::uint64_t startCount_ = 0;
    Ramp soundBus_{1.0f, 1.0f, 0.0f, 0};
    Ramp musicBus_{1.0f, 1.0f, 0.0f, 0};
    Ramp musicPause_{1.0f, 1.0f, 0.0f, 0};
    bool musicPaused_ = false;
    std::array<float, 2 * 256> scratch_{}; // per-frame music gains of one chunk

    std::atomic<int> activeVoices_{0};
    std::atomic<int> activeTracks_{0};
    std::atomic<std::uint64_t> dropped_{0};
};

} // namespace Engine
