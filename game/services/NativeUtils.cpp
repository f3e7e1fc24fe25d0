/*
 * Forwards haptic feedback and review-page requests to one replaceable plugin held in a
 * function-local state. The device plugin is created on first use, and SetStubPlugin or SetPlugin
 * swaps it while the program runs. On the device path a feedback type becomes an index into a
 * table of vibration lengths; the device and stub plugins open the store page through one shared
 * helper.
 */
#include "NativeUtils.h"

#include "engine/platform/Application.h"
#include "engine/sdk/Vibrator.h"
#include "engine/time/FrameLoop.h"
#include "game/services/NativeUtilsPlugin.h"

#include <array>
#include <vector>

namespace Orrisk {
namespace {

struct State {
    std::unique_ptr<NativeUtilsPlugin> plugin;
    bool stub = false;
};

State& Current() {
    static State state;
    return state;
}

// Fills an empty slot with the device plugin, so callers need no null check. The reference lasts
// only until SetStubPlugin, SetPlugin or Reset replaces the owner, so fetch it again for each
// call.
NativeUtilsPlugin& Plugin() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        Engine::FrameLoop::RegisterReset([] { NativeUtils::Reset(); });
    }
    State& state = Current();
    if (!state.plugin) {
        state.plugin = std::make_unique<NativeUtilsPlugin_Android>();
    }
    return *state.plugin;
}

struct Effect {
    const char* name;
    std::vector<int> durations; // one entry: a single vibration; more: a pattern from a pause
};

// Position is the FeedbackType value, so the order must follow the enum. NotificationError is 5
// and picks {0, 5, 50, 5, 50, 5}: no initial pause, then three 5 ms vibrations with 50 ms between
// them.
const std::array<Effect, 7>& Effects() {
    static const std::array<Effect, 7> effects{{
        {"ImpactLight", {1}},
        {"ImpactMedium", {5}},
        {"ImpactHeavy", {10}},
        {"NotificationSuccess", {0, 5, 100, 5}},
        {"NotificationWarning", {0, 5, 200, 5}},
        {"NotificationError", {0, 5, 50, 5, 50, 5}},
        {"Selection", {1}},
    }};
    return effects;
}

void OpenStorePage(const std::string& appId) {
    Engine::Application::OpenURL(std::string(NativeUtils::StoreDetailsAddress) + appId);
}

} // namespace

void NativeUtilsPlugin_Android::HapticFeedback(NativeUtils::FeedbackType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(Effects().size())) {
        return;
    }
    const Effect& effect = Effects()[static_cast<std::size_t>(index)];
    // From API level 26 the system takes one-shot and waveform effects (default amplitude,
    // repeat -1); below, plain vibrations. The stand-in plays both the same way.
    if (effect.durations.size() == 1) {
        Engine::Vibrator::Vibrate(effect.durations.front(), effect.name);
    } else {
        Engine::Vibrator::VibratePattern(effect.durations, -1, effect.name);
    }
}

void NativeUtilsPlugin_Android::OpenReview(const std::string& appId) {
    OpenStorePage(appId);
}

void NativeUtilsPlugin_Stub::OpenReview(const std::string& appId) {
    OpenStorePage(appId);
}

void NativeUtils::HapticFeedback(FeedbackType type) {
    Plugin().HapticFeedback(type);
}

bool NativeUtils::IsHapticFeedbackSupported() {
    return Plugin().IsHapticFeedbackSupported();
}

void NativeUtils::OpenReview() {
    Plugin().OpenReview(ApplicationIdentifier);
}

// Plugin() is called for its side effect of registering Reset, so a swap made before any other use
// is covered too.
void NativeUtils::SetStubPlugin(bool stub) {
    (void)Plugin();
    State& state = Current();
    state.stub = stub;
    if (stub) {
        state.plugin = std::make_unique<NativeUtilsPlugin_Stub>();
    } else {
        state.plugin = std::make_unique<NativeUtilsPlugin_Android>();
    }
}

bool NativeUtils::UsesStubPlugin() {
    return Current().stub;
}

void NativeUtils::SetPlugin(std::unique_ptr<NativeUtilsPlugin> plugin) {
    (void)Plugin();
    Current().stub = false;
    Current().plugin = plugin ? std::move(plugin) : std::make_unique<NativeUtilsPlugin_Android>();
}

void NativeUtils::Reset() {
    // The registration flag lives outside State, so clearing it here does not lead to a second
    // registration; the next Plugin() call builds the device plugin.
    Current() = State{};
}

} // namespace Orrisk
