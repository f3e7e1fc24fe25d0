#include "HapticManager.h"

#include "engine/audio/Audio.h"
#include "game/persistence/SaveData.h"

namespace Velmora {

namespace {

// Every haptic call also sounds, haptics on or off, unless a more specific cue (a button's tap,
// a mini-game's own) starts in the same frame.
void Sound(HapticManager::FeedbackType type) {
    using Type = HapticManager::FeedbackType;
    switch (type) {
    case Type::ImpactLight:
        Engine::Audio::PlayIfQuiet("impact", {.volume = 0.7f, .pitch = 1.25f});
        break;
    case Type::ImpactMedium:
        Engine::Audio::PlayIfQuiet("impact");
        break;
    case Type::ImpactHeavy:
        Engine::Audio::PlayIfQuiet("impact", {.pitch = 0.8f});
        break;
    case Type::NotificationSuccess:
        Engine::Audio::PlayIfQuiet("heart_pop");
        break;
    case Type::NotificationWarning:
        Engine::Audio::PlayIfQuiet("beep");
        break;
    case Type::NotificationError:
        Engine::Audio::PlayIfQuiet("buzz");
        break;
    case Type::Selection:
        Engine::Audio::PlayIfQuiet("coin_tick");
        break;
    }
}

} // namespace

void HapticManager::Feedback(FeedbackType type) {
    Sound(type);
    if (SaveData::EnableHaptic()) {
        Orrisk::NativeUtils::HapticFeedback(type);
    }
}

bool HapticManager::IsSupported() {
    return Orrisk::NativeUtils::IsHapticFeedbackSupported();
}

} // namespace Velmora
