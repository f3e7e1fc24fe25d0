#pragma once
// Sound effects and music for the whole game. One line plays a cue by name:
//
//   Engine::Audio::Play("tap");                          // a one-shot cue
//   Engine::Audio::Play("coin_tick", {.pitch = 1.2f});    // volume, pan and pitch per voice
//   Engine::Audio::PlayIfQuiet("impact");                // only if no other cue starts this frame
//   Engine::Audio::PlayMusic("home");                    // loops; cross-fades from the track before
//
// Cues and tracks are defined once by content (Define / DefineMusic: a name and a function that
// renders its samples) and rendered at start-up: RenderAsync on a worker thread in the window,
// nothing at all headless, where no one listens. A cue whose samples are not rendered yet starts
// no voice, but is still traced; music asked for early starts when its track is ready.
//
// Trace: `sound {name}` for each cue that starts (sound on), `music {track}` each time the music
// changes ("" when it stops) while music is on. Both switches default on; off stops what plays and
// starts nothing; music on again resumes the track last asked for.
//
// The device: the null device by default (the mixer renders each frame's worth on the main thread
// at the end of the frame, so headless runs are deterministic); OpenDevice switches to the sound
// card. Music ducks while a stand-in ad shows and pauses while the application is paused.
// Everything here runs on the main thread; the mixer's audio thread never waits for it.

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBuffer.h"

#include <functional>
#include <string>

namespace Engine {

class NullAudioDevice;

struct CueDef {
    float volume = 1.0f;
    // A cue asked for again sooner than this (unscaled seconds) is skipped: a counter ticking
    // every frame must not buzz.
    float minInterval = 0.0f;
};

class Audio {
public:
    static constexpr float DuckedMusicVolume = 0.25f;
    static constexpr float MusicCrossFadeSeconds = 1.2f;

    // --- Content -----------------------------------------------------------------------------
    // Defining a name again before the bank is rendered replaces its recipe; after, does nothing.
    static void Define(const std::string& name, std::function<SoundBuffer()> render, CueDef def = {});
    static void DefineMusic(const std::string& track, std::function<SoundBuffer()> render,
                            float volume = 1.0f);
    // A cue whose samples are already made (tests, tools).
    static void Register(const std::string& name, SoundBuffer buffer, CueDef def = {});
    [[nodiscard]] static bool IsDefined(const std::string& name);
    // Every defined name, cues and tracks, in definition order.
    [[nodiscard]] static std::vector<std::string> Names();

    // Renders every defined recipe not rendered yet: on a worker thread, or here and now.
    static void RenderAsync();
    static void RenderNow();
    // The rendered samples of a name; nullptr until they are ready.
    [[nodiscard]] static const SoundBuffer* Buffer(const std::string& name);

    // --- Device ------------------------------------------------------------------------------
    // The sound card; false (and the null device stays) when there is none.
    static bool OpenDevice();
    // The null device while no sound card is open (tests pull samples from it); else nullptr.
    [[nodiscard]] static NullAudioDevice* NullDevice();
    [[nodiscard]] static Mixer& GetMixer();

    // --- Playing -----------------------------------------------------------------------------
    // Starts the cue `name` once (volume multiplied by its definition's). 0 when no voice
    // started: sound off, too soon again, or no samples.
    static VoiceId Play(const std::string& name, VoiceParams params = {});
    // Plays `name` at the end of this frame unless another cue started in the frame: the fallback
    // of generic feedback (a haptic tick) that a specific cue should replace.
    static void PlayIfQuiet(const std::string& name, VoiceParams params = {});
    static void Stop(VoiceId voice, float fadeSeconds = 0.05f);
    // Asking for the track that already plays does nothing.
    static void PlayMusic(const std::string& track, float fadeSeconds = MusicCrossFadeSeconds);
    static void StopMusic(float fadeSeconds = 1.0f);
    // The track last asked for ("" after StopMusic), whether or not music is on.
    [[nodiscard]] static const std::string& CurrentMusic();

    // The cue every interactable Engine::Button plays when clicked ("" for none); kept across Reset.
    static void SetButtonCue(std::string name);
    static void PlayButtonCue();

    // --- Switches ----------------------------------------------------------------------------
    static void SetSoundEnabled(bool enabled);
    [[nodiscard]] static bool IsSoundEnabled();
    static void SetMusicEnabled(bool enabled);
    [[nodiscard]] static bool IsMusicEnabled();
    // Ducks the music (an ad shows); the end-of-frame hook also follows AdsMediation::IsShowing.
    static void SetDucked(bool ducked);
    [[nodiscard]] static bool IsDucked();
    [[nodiscard]] static bool IsMusicPaused();

    // Stops the device and its thread, forgets what plays and the switches; keeps definitions
    // and rendered samples (content defines once per process).
    static void Reset();
};

} // namespace Engine
