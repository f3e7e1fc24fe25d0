/*
 * Combines the command line's switches with the saved ones and passes the result to the audio
 * engine. Setters save first and then apply both channels again, so the engine follows the save.
 */
#include "SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/time/FrameLoop.h"
#include "game/persistence/SaveData.h"

namespace Velmora {
namespace {

struct Allowed {
    bool sound = true;
    bool music = true;
};

Allowed& CommandLine() {
    static Allowed allowed;
    static const bool registered = [] {
        Engine::FrameLoop::RegisterReset([] { SoundManager::Reset(); });
        return true;
    }();
    (void)registered;
    return allowed;
}

void Apply() {
    // A channel is on only when both sources allow it. With sound off on the command line and on
    // in the save, the engine gets false while the save stays true.
    Engine::Audio::SetSoundEnabled(CommandLine().sound && SaveData::EnableSound());
    Engine::Audio::SetMusicEnabled(CommandLine().music && SaveData::EnableMusic());
}

} // namespace

void SoundManager::Initialize() {
    Apply();
}

void SoundManager::SetAllowedByCommandLine(bool sound, bool music) {
    CommandLine() = {sound, music}; // applied by Initialize, once the save is open
}

void SoundManager::SetSoundEnabled(bool enable) {
    SaveData::SetEnableSound(enable);
    Apply();
}

void SoundManager::SetMusicEnabled(bool enable) {
    SaveData::SetEnableMusic(enable);
    Apply();
}

bool SoundManager::IsSoundEnabled() {
    // Returns the saved choice, which can be true while the command line keeps the channel silent.
    return SaveData::EnableSound();
}

bool SoundManager::IsMusicEnabled() {
    return SaveData::EnableMusic();
}

void SoundManager::Reset() {
    // Changes only the stored permissions; the engine keeps its current switches until the next
    // Apply.
    CommandLine() = {};
}

} // namespace Velmora
