#pragma once
// The native bridge: haptic feedback and the store's review page.
//
//   NativeUtils::HapticFeedback(NativeUtils::FeedbackType::ImpactLight);
//   NativeUtils::SetStubPlugin(true);   // --haptics off: haptics unsupported and silent
//
// The plugin starts as the device implementation (NativeUtilsPlugin_Android), which vibrates
// through the vibrator stand-in; every vibration reaches the trace as `haptic`.

#include <memory>
#include <string>

namespace Orrisk {

class NativeUtilsPlugin;

class NativeUtils {
public:
    enum class FeedbackType : int {
        ImpactLight = 0,
        ImpactMedium = 1,
        ImpactHeavy = 2,
        NotificationSuccess = 3,
        NotificationWarning = 4,
        NotificationError = 5,
        Selection = 6,
    };

    // The application identifier (package name) the store knows the game by.
    static constexpr const char* ApplicationIdentifier = "com.orrisk.velmora";
    // The store's details address; the identifier follows as the id parameter.
    static constexpr const char* StoreDetailsAddress = "https://store.orrisk.example/apps/details?id=";

    static void HapticFeedback(FeedbackType type);
    [[nodiscard]] static bool IsHapticFeedbackSupported();
    // Opens the store's details page for this application (Engine::Application::OpenURL).
    static void OpenReview();

    // true: the stub plugin (no haptics), false: the device plugin.
    static void SetStubPlugin(bool stub);
    [[nodiscard]] static bool UsesStubPlugin();
    // Replaces the plugin (tests); null restores the device plugin.
    static void SetPlugin(std::unique_ptr<NativeUtilsPlugin> plugin);

    // The device plugin again.
    static void Reset();
};

} // namespace Orrisk
