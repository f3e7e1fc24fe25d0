#pragma once
// Haptic feedback for the game, silenced when the player switched haptics off in the settings
// (SaveData::EnableHaptic). Every call also plays a sound (Engine::Audio::PlayIfQuiet: "impact",
// "coin_tick", ...) whatever the haptic switch, unless a more specific cue sounds in that frame.
//
//   HapticManager::ImpactLight();

#include "game/services/NativeUtils.h"

namespace Velmora {

class HapticManager {
public:
    using FeedbackType = Orrisk::NativeUtils::FeedbackType;

    // NativeUtils::HapticFeedback(type) when SaveData::EnableHaptic is true; otherwise nothing.
    static void Feedback(FeedbackType type);
    static void ImpactLight() { Feedback(FeedbackType::ImpactLight); }
    static void ImpactMedium() { Feedback(FeedbackType::ImpactMedium); }
    static void ImpactHeavy() { Feedback(FeedbackType::ImpactHeavy); }
    static void NotificationSuccess() { Feedback(FeedbackType::NotificationSuccess); }
    static void NotificationWarning() { Feedback(FeedbackType::NotificationWarning); }
    static void NotificationError() { Feedback(FeedbackType::NotificationError); }
    static void Selection() { Feedback(FeedbackType::Selection); }
    [[nodiscard]] static bool IsSupported();
};

} // namespace Velmora
