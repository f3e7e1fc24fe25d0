#pragma once
// The sound and music switches. The player's are saved (SaveData::EnableSound / EnableMusic,
// both default on) and set in the settings window; the command line's (--sound off, --music off)
// hold for the run only and win over the saved ones without changing them.
//
//   SoundManager::SetSoundEnabled(!SaveData::EnableSound()); // a settings row: saves and applies
//
// Cues and music themselves are played through Engine::Audio (see engine/audio/Audio.h).

namespace Velmora {

class SoundManager {
public:
    // The start-up hook: applies the saved switches to Engine::Audio.
    static void Initialize();
    // Before the start-up hooks; Initialize applies it.
    static void SetAllowedByCommandLine(bool sound, bool music);

    static void SetSoundEnabled(bool enable);
    static void SetMusicEnabled(bool enable);
    // The player's switches, as saved.
    [[nodiscard]] static bool IsSoundEnabled();
    [[nodiscard]] static bool IsMusicEnabled();

    // Both allowed again (a new run).
    static void Reset();
};

} // namespace Velmora
