#pragma once
// Implementations behind NativeUtils. The device plugin plays the documented vibration table on
// the vibrator stand-in; the stub has no haptics. Both open the store page.

#include "game/services/NativeUtils.h"

#include <string>

namespace Orrisk {

class NativeUtilsPlugin {
public:
    virtual ~NativeUtilsPlugin() = default;
    virtual void HapticFeedback(NativeUtils::FeedbackType type) = 0;
    [[nodiscard]] virtual bool IsHapticFeedbackSupported() = 0;
    virtual void OpenReview(const std::string& appId) = 0;
};

class NativeUtilsPlugin_Android final : public NativeUtilsPlugin {
public:
    // Single vibrations: ImpactLight 1 ms, ImpactMedium 5, ImpactHeavy 10, Selection 1.
    // Patterns (pause, vibration, ... in ms, played once): NotificationSuccess 0,5,100,5,
    // NotificationWarning 0,5,200,5, NotificationError 0,5,50,5,50,5. Out-of-range types do nothing.
    void HapticFeedback(NativeUtils::FeedbackType type) override;
    [[nodiscard]] bool IsHapticFeedbackSupported() override { return true; }
    void OpenReview(const std::string& appId) override;
};

class NativeUtilsPlugin_Stub final : public NativeUtilsPlugin {
public:
    void HapticFeedback(NativeUtils::FeedbackType /*type*/) override {}
    [[nodiscard]] bool IsHapticFeedbackSupported() override { return false; }
    void OpenReview(const std::string& appId) override;
};

} // namespace Orrisk
