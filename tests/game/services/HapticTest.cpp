/*
 * Checks which vibration each kind of feedback asks of the device plugin, and when none is asked
 * for. The calls go through HapticManager and are read back as "haptic" trace events. The haptics
 * setting and the stub plugin each silence them, while the stub leaves opening the store page
 * working.
 */
#include "ServicesFixture.h"

#include "game/services/HapticManager.h"

#include <gtest/gtest.h>

namespace Velmora::Testing {
namespace {

using Type = HapticManager::FeedbackType;

class HapticTest : public ServicesTest {};

TEST_F(HapticTest, EveryFeedbackTypePlaysItsVibrationOnTheDevicePlugin) {
    struct Case {
        void (*call)();
        const char* type;
        std::vector<int> durations; // one: a single vibration; more: a pattern played once
    };
    const Case cases[] = {
        {HapticManager::ImpactLight, "ImpactLight", {1}},
        {HapticManager::ImpactMedium, "ImpactMedium", {5}},
        {HapticManager::ImpactHeavy, "ImpactHeavy", {10}},
        {HapticManager::NotificationSuccess, "NotificationSuccess", {0, 5, 100, 5}},
        {HapticManager::NotificationWarning, "NotificationWarning", {0, 5, 200, 5}},
        {HapticManager::NotificationError, "NotificationError", {0, 5, 50, 5, 50, 5}},
        {HapticManager::Selection, "Selection", {1}},
    };
    EXPECT_TRUE(HapticManager::IsSupported());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Engine::Trace::ClearEvents();
        c.call();
        const auto events = Events("haptic");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].at("type"), c.type);
        // The length of the list picks the form: a single duration is traced as "ms", a longer one
        // as "pattern" with a "repeat" of -1.
        if (c.durations.size() == 1) {
            EXPECT_EQ(events[0].at("ms"), c.durations[0]);
            EXPECT_FALSE(events[0].contains("pattern"));
        } else {
            EXPECT_EQ(events[0].at("pattern"), c.durations);
            EXPECT_EQ(events[0].at("repeat"), -1);
        }
    }
}

TEST_F(HapticTest, SilentWhenSwitchedOffOrOnTheStubOrOutOfRange) {
    struct Case {
        const char* name;
        bool enableHaptic, stub;
        Type type;
        bool supported;
    };
    // The last two rows cast numbers that are not among the feedback types, one past the upper end
    // and one below zero.
    const Case cases[] = {
        {"haptics off in the settings", false, false, Type::NotificationError, true},
        {"stub plugin", true, true, Type::NotificationError, false},
        {"out of range", true, false, static_cast<Type>(7), true},
        {"negative", true, false, static_cast<Type>(-1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are set on each pass, so no row inherits the state of the one before.
        SaveData::SetEnableHaptic(c.enableHaptic);
        Orrisk::NativeUtils::SetStubPlugin(c.stub);
        Engine::Trace::ClearEvents();
        // The row's own type must stay silent in all four cases. ImpactHeavy follows as a probe:
        // with haptics on and the real plugin it gives the one expected event, so a bad type
        // neither vibrates nor blocks later calls.
        HapticManager::Feedback(c.type);
        HapticManager::ImpactHeavy();
        const std::size_t expected = c.enableHaptic && !c.stub ? 1u : 0u; // the ImpactHeavy
        EXPECT_EQ(Events("haptic").size(), expected);
        // Support depends on the plugin and not on the player's setting, so the first row is
        // silent yet supported.
        EXPECT_EQ(HapticManager::IsSupported(), c.supported);
    }
}

TEST_F(HapticTest, TheStubStillOpensTheStorePage) {
    for (bool stub : {false, true}) {
        Orrisk::NativeUtils::SetStubPlugin(stub);
        Orrisk::NativeUtils::OpenReview();
    }
    const std::string expected = std::string(Orrisk::NativeUtils::StoreDetailsAddress) + "com.orrisk.velmora";
    // One address from each pass, the same with the real plugin and with the stub.
    EXPECT_EQ(Engine::Application::OpenedUrls(), (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(Events("url_opened").size(), 2u);
}

} // namespace
} // namespace Velmora::Testing
