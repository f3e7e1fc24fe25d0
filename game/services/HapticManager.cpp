#include "HapticManager.h"

#include "game/persistence/SaveData.h"

namespace Velmora {

void HapticManager::Feedback(FeedbackType type) {
    if (SaveData::EnableHaptic()) {
        Orrisk::NativeUtils::HapticFeedback(type);
    }
}

bool HapticManager::IsSupported() {
    return Orrisk::NativeUtils::IsHapticFeedbackSupported();
}

} // namespace Velmora
