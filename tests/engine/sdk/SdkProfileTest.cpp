/*
 * Pins the JSON form of SdkProfile and the place where the current profile is kept. Objects go
 * through FromJson and back through ToJson, so key names, defaults, merging onto a base and the
 * wording of errors are fixed here; changing a key or a message means changing these tables. The
 * last test uses the profile held by Sdk, which is shared by the whole process and therefore reset
 * before and after use.
 */
#include "engine/sdk/SdkProfile.h"

#include "engine/sdk/Sdk.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Engine {
namespace {

TEST(SdkProfile, DefaultsUnderTheirJsonKeys) {
    const nlohmann::json expected = {
        {"services_init_delay", 0.5}, {"ads_init_delay", 1.0},         {"interstitial_ready", true},
        {"rewarded_ready", true},     {"rewarded_watched", true},      {"consent_applies", false},
        {"analytics_consent", true},  {"interstitial_interval", 30.0}, {"interstitial_after_rewarded", 30.0},
    };
    EXPECT_EQ(SdkProfile{}.ToJson(), expected);
    EXPECT_EQ(SdkProfile::FromJson(expected), SdkProfile{});
    EXPECT_EQ(SdkProfile::FromJson(nlohmann::json::object()), SdkProfile{});
}

TEST(SdkProfile, ReadsEveryKeyAndKeepsTheRestFromTheBase) {
    // The values all differ from the defaults, so a key that was accepted but not stored would
    // show. Whole numbers such as 2 and 45 are allowed for seconds, and so is 0.
    SdkProfile all = SdkProfile::FromJson({
        {"services_init_delay", 2},
        {"ads_init_delay", 0.25},
        {"interstitial_ready", false},
        {"rewarded_ready", false},
        {"rewarded_watched", false},
        {"consent_applies", true},
        {"analytics_consent", false},
        {"interstitial_interval", 45},
        {"interstitial_after_rewarded", 0},
    });
    EXPECT_EQ(all.servicesInitDelay, 2.0);
    EXPECT_EQ(all.adsInitDelay, 0.25);
    EXPECT_FALSE(all.interstitialReady);
    EXPECT_FALSE(all.rewardedReady);
    EXPECT_FALSE(all.rewardedWatched);
    EXPECT_TRUE(all.consentApplies);
    EXPECT_FALSE(all.analyticsConsent);
    EXPECT_EQ(all.interstitialInterval, 45.0);
    EXPECT_EQ(all.interstitialAfterRewarded, 0.0);
    EXPECT_EQ(SdkProfile::FromJson(all.ToJson()), all);

    SdkProfile overlay = SdkProfile::FromJson({{"rewarded_ready", true}}, all);
    SdkProfile expected = all;
    expected.rewardedReady = true;
    EXPECT_EQ(overlay, expected);
}

TEST(SdkProfile, RejectsBadSettingsNamingTheKey) {
    struct Case {
        nlohmann::json object;
        const char* message;
    };
    // Types are not converted: the text "1" is no number, true is not one second and 1 is not
    // true. A null is an error too and does not mean "use the default", and a misspelt key is
    // refused instead of being ignored.
    const Case cases[] = {
        {{{"rewarded_redy", true}}, "sdk profile: \"rewarded_redy\" is not a profile setting"},
        {{{"ads_init_delay", "1"}},
         "sdk profile: \"ads_init_delay\" must be a number of seconds, got string"},
        {{{"services_init_delay", true}},
         "sdk profile: \"services_init_delay\" must be a number of seconds, got boolean"},
        {{{"ads_init_delay", -0.5}}, "sdk profile: \"ads_init_delay\" must not be negative"},
        {{{"consent_applies", 1}}, "sdk profile: \"consent_applies\" must be true or false, got number"},
        {{{"interstitial_ready", nullptr}},
         "sdk profile: \"interstitial_ready\" must be true or false, got null"},
        {nlohmann::json::array({1}), "sdk profile: expected an object, got array"},
    };
    for (const Case& c : cases) {
        try {
            (void)SdkProfile::FromJson(c.object);
            // Reached when FromJson accepts the object; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << c.object.dump();
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(Sdk, HoldsTheCurrentProfileUntilReset) {
    Sdk::Reset();
    SdkProfile profile;
    profile.rewardedWatched = false;
    Sdk::SetProfile(profile);
    EXPECT_FALSE(Sdk::Profile().rewardedWatched);
    Sdk::Reset();
    EXPECT_EQ(Sdk::Profile(), SdkProfile{});
}

} // namespace
} // namespace Engine
