/*
 * Checks the overlays drawn for ads, consent, the banner and the promotion block by finding their
 * objects in the world by name and tapping them as a player would. Taps and timers lead to
 * AdsMediation or ConsentDialog, which close the overlay, run the caller's callbacks and trace who
 * closed it. Two modes run through the tests: interactive, where an ad or dialog stays until a
 * tap, and headless, where a timer can end it. An overlay's objects leave the world with the frame
 * it closes in, so tests step the loop before checking that it is gone.
 */
#include "tests/support/engine/EngineTest.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenPoints.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Trace.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/ServicesKit.h"
#include "engine/sdk/overlay/AdOverlay.h"
#include "engine/sdk/overlay/ConsentOverlay.h"
#include "engine/sdk/overlay/OverlayKit.h"
#include "engine/sdk/overlay/PlacementOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Engine {
namespace {

// calls_ gathers one letter per callback, so a single comparison checks order and count together.
// It belongs to the fixture, out of reach of FrameLoop::ResetAll, and the ad tests that loop over
// cases clear it themselves.
class OverlayTest : public Testing::EngineTest {
protected:
    // Starts the kit and steps until the ads layer is ready.
    void InitialiseAds(bool interactive, bool watched = true) {
        SdkProfile profile = Sdk::DefaultProfile(); // the tests' own: no pacing
        profile.rewardedWatched = watched;
        Sdk::SetProfile(profile);
        Sdk::SetInteractive(interactive);
        ServicesKit::Start();
        StepSeconds(Sdk::Profile().adsInitDelay);
        ASSERT_TRUE(AdsMediation::IsInitialized());
    }

    // Shows a rewarded video; calls_ collects r(eward), h(idden), f(ailed).
    void ShowRewarded() {
        AdsMediation::ShowRewarded(
            {3, "gift_from_her"}, [this] { calls_ += "r"; }, [this] { calls_ += "h"; },
            [this] { calls_ += "f"; });
    }
    void ShowInterstitial() {
        AdsMediation::ShowInterstitial([this] { calls_ += "h"; }, [this] { calls_ += "f"; });
    }

    // A missing object yields "<missing>", so a comparison fails with readable text and not on a
    // null pointer. An object that is found must carry a Label.
    static std::string TextOf(const char* name) {
        GameObject* object = World::Find(name);
        return object != nullptr ? object->GetComponent<Label>()->Text() : "<missing>";
    }

    std::string calls_;
};

TEST_F(OverlayTest, TheAdOverlayIsUpExactlyWhileAnAdPlaysAndLeavesNothingBehind) {
    struct Case {
        bool rewarded;
        const char* title;
        const char* subtitle;
    };
    const Case cases[] = {{false, "Test ad", "Interstitial"},
                          {true, "Rewarded video", "Placement: gift_from_her"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FrameLoop::ResetAll();
        InitialiseAds(false);
        Step(); // the interface's own objects, if any, exist before counting
        // The count is compared again once the ad is over, so an object left behind is noticed
        // whatever its name.
        const std::size_t before = World::ObjectCount();
        c.rewarded ? ShowRewarded() : ShowInterstitial();
        GameObject* root = World::Find(AdOverlay::ObjectName);
        ASSERT_NE(root, nullptr) << "up as soon as the ad shows";
        EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, OverlayKit::SortingOrder);
        EXPECT_EQ(TextOf(AdOverlay::TitleName), c.title);
        EXPECT_EQ(TextOf("AdSubtitle"), c.subtitle);

        // Shortly before the end the overlay must still be there; the next 0.2 s go 0.1 s past the
        // end, with frames to spare for the removal.
        StepSeconds(AdsMediation::AdSeconds - 0.1);
        EXPECT_NE(World::Find(AdOverlay::ObjectName), nullptr);
        StepSeconds(0.2);
        EXPECT_FALSE(AdsMediation::IsShowing());
        EXPECT_EQ(World::Find(AdOverlay::ObjectName), nullptr);
        EXPECT_EQ(AdOverlay::Root(), nullptr);
        EXPECT_EQ(World::ObjectCount(), before);
        EXPECT_EQ(calls_, c.rewarded ? "rh" : "h");
        calls_.clear();
    }
}

TEST_F(OverlayTest, TheCountdownShowsTheWholeSecondsLeft) {
    InitialiseAds(true);
    ShowRewarded();
    EXPECT_EQ(TextOf(AdOverlay::CountdownName), "2");
    EXPECT_EQ(TextOf(AdOverlay::StatusName), "Reward in 2 s");
    // One frame beyond the full second moves the check off the boundary where the digit changes.
    // The time left is rounded up: 2 s less this step leaves about 0.98 s, which shows as 1.
    StepSeconds(1.0 + 1.0 / 60);
    EXPECT_EQ(TextOf(AdOverlay::CountdownName), "1");
    EXPECT_EQ(TextOf(AdOverlay::StatusName), "Reward in 1 s");
    StepSeconds(1.0);
    EXPECT_EQ(TextOf(AdOverlay::CountdownName), "");
    EXPECT_EQ(TextOf(AdOverlay::StatusName), "Reward earned! Close the video");
    EXPECT_NE(World::Find("AdDialCheck"), nullptr);
    EXPECT_EQ(calls_, "") << "interactive: waits for the close tap";
}

TEST_F(OverlayTest, ARewardedVideoEarnsItsRewardOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        bool interactive;
        bool profileWatched;
        double tapAfter; // seconds after the show; negative: no tap
        const char* expected;
        bool watched;
        const char* by;
    };
    // The profile's watched flag decides only for a headless ad left alone. In the second case it
    // says false, yet 3 s outlast the countdown and the reward is earned; in the first and third
    // it says true, yet a tap after 0.5 s comes too early for one.
    const Case cases[] = {
        {"interactive, closed early", true, true, 0.5, "h", false, "player"},
        {"interactive, closed after the countdown", true, false, 3.0, "rh", true, "player"},
        {"headless, closed early by a tap", false, true, 0.5, "h", false, "player"},
        {"headless, left alone, watched", false, true, -1, "rh", true, "timer"},
        {"headless, left alone, not watched", false, false, -1, "h", false, "timer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLoop::ResetAll();
        calls_.clear();
        InitialiseAds(c.interactive, c.profileWatched);
        ShowRewarded();
        if (c.tapAfter >= 0) {
            StepSeconds(c.tapAfter);
            TapObject(AdOverlay::CloseButtonName);
        }
        // Runs well past the ad's own end, so a timer still alive after the tap would add a second
        // callback or a second ad_closed event.
        StepSeconds(AdsMediation::AdSeconds + 1.0);
        EXPECT_EQ(calls_, c.expected);
        EXPECT_FALSE(AdsMediation::IsShowing());
        EXPECT_EQ(World::Find(AdOverlay::ObjectName), nullptr);
        const auto closed = Trace::EventsNamed("ad_closed");
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_EQ(closed[0].at("kind"), "rewarded");
        EXPECT_EQ(closed[0].at("placement"), "gift_from_her");
        EXPECT_EQ(closed[0].at("watched"), c.watched);
        EXPECT_EQ(closed[0].at("by"), c.by);
    }
}

TEST_F(OverlayTest, AnInterstitialCanBeClosedOnlyAfterItsCountdown) {
    InitialiseAds(true);
    ShowInterstitial();
    Step();
    // The button exists from the start but is inactive, so the lookup has to include inactive
    // objects.
    GameObject* close = World::FindIncludingInactive(AdOverlay::CloseButtonName);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->ActiveSelf()) << "hidden during the countdown";
    // The position is kept so that taps can land there while the button is hidden and again when
    // it is gone.
    const Vector2 where = close->GetComponent<RectTransform>()->ScreenCenter();
    Tap(where);
    AdsMediation::CloseAd(); // ignored as well
    StepSeconds(AdsMediation::AdSeconds + 3.0);
    EXPECT_TRUE(AdsMediation::IsShowing()) << "interactive: stays until closed";
    EXPECT_EQ(TextOf(AdOverlay::StatusName), "You can close the ad");
    EXPECT_EQ(calls_, "");

    TapObject(AdOverlay::CloseButtonName);
    Tap(where); // a second tap finds nothing to close
    Step(3);
    EXPECT_EQ(calls_, "h");
    EXPECT_EQ(World::Find(AdOverlay::ObjectName), nullptr);
    EXPECT_EQ(Trace::EventsNamed("ad_closed").size(), 1u);
}

TEST_F(OverlayTest, TheGameBelowGetsNoTapWhileAnOverlayIsUp) {
    InitialiseAds(true);
    // A game button over the whole screen, on a canvas of its own.
    GameObject& canvas = Ui::CreateCanvas("GameCanvas");
    // The button below covers the whole screen and so counts a tap that gets past an overlay,
    // wherever it lands. The overlays have to sort above this 10 to take the taps first.
    canvas.GetComponent<Canvas>()->sortingOrder = 10;
    GameObject& full = Ui::CreateElement("GameButton", canvas);
    full.GetComponent<RectTransform>()->Stretch();
    (void)full.AddComponent<Image>();
    int clicks = 0;
    auto sub = full.AddComponent<Button>().OnClickAsObservable().Subscribe([&] { ++clicks; });
    const Vector2 centre{540, 960};

    ShowRewarded();
    Step();
    Tap(centre);
    Tap({20, 20}); // the backdrop outside the card
    EXPECT_EQ(clicks, 0);
    TapObject(AdOverlay::CloseButtonName);
    Step();

    ConsentDialog::Open();
    Step();
    Tap({20, 1900});
    EXPECT_EQ(clicks, 0);
    TapObject(ConsentOverlay::DeclineName);
    Step();

    Tap(centre);
    EXPECT_EQ(clicks, 1) << "the game takes taps again once the overlays are gone";
    sub.Dispose();
}

TEST_F(OverlayTest, TheBannerAndThePromotionBlockShowWhereAskedAndLetTapsThrough) {
    GameObject& canvas = Ui::CreateCanvas("GameCanvas");
    // A game layer that reaches under the banner, to show the banner lets taps through.
    canvas.GetComponent<Canvas>()->keepClearOfBanner = false;
    GameObject& full = Ui::CreateElement("GameButton", canvas);
    full.GetComponent<RectTransform>()->Stretch();
    (void)full.AddComponent<Image>();
    int clicks = 0;
    auto sub = full.AddComponent<Button>().OnClickAsObservable().Subscribe([&] { ++clicks; });
    // A hidden piece may be absent or just inactive; both count as not shown.
    const auto shown = [](const char* name) {
        GameObject* object = World::FindIncludingInactive(name);
        return object != nullptr && object->ActiveInHierarchy() ? object : nullptr;
    };
    EXPECT_EQ(PlacementOverlay::Root(), nullptr) << "nothing is built before anything is shown";

    AdsMediation::ShowBanner();
    AdsMediation::ShowCrossPromo({2, 38, 25, 30, 0});
    Step();
    GameObject* banner = shown(PlacementOverlay::BannerName);
    GameObject* block = shown(PlacementOverlay::CrossPromoName);
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(block, nullptr);
    const auto w = static_cast<float>(Screen::Width());
    const auto h = static_cast<float>(Screen::Height());
    const Vector2 bannerAt = banner->GetComponent<RectTransform>()->ScreenCenter();
    EXPECT_NEAR(bannerAt.x, w / 2, 1.0f);
    EXPECT_LT(bannerAt.y, h * 0.06f) << "along the bottom edge";
    // Lower-left corner at 2 % and 38 %; both sides are fractions of the screen width.
    const Vector2 blockAt = block->GetComponent<RectTransform>()->ScreenCenter();
    // On a screen of 1080 by 1920 the centre is expected at x = 1080 * (0.02 + 0.125) = 156.6 and
    // y = 729.6 + 162 = 891.6. The offset from the bottom is a share of the height, while the
    // block's own height is a share of the width.
    EXPECT_NEAR(blockAt.x, w * (0.02f + 0.25f / 2), 1.0f);
    EXPECT_NEAR(blockAt.y, h * 0.38f + w * 0.30f / 2, 1.0f);

    // Other canvases keep their bottom edge above the banner's strip while it shows.
    GameObject& clear = Ui::CreateCanvas("ClearCanvas");
    Step();
    // Corner 1 gives the top edge of the banner and corner 0 the bottom edge of the canvas. That
    // canvas leaves keepClearOfBanner at its default, unlike the game canvas above.
    const auto bannerTop = banner->GetComponent<RectTransform>()->WorldCorners()[1].y;
    const auto clearBottom = clear.GetComponent<RectTransform>()->WorldCorners()[0].y;
    EXPECT_GT(clearBottom, bannerTop);
    World::Destroy(clear);

    Tap(bannerAt);
    Tap(blockAt);
    EXPECT_EQ(clicks, 2) << "the stand-in's pieces take no taps";

    AdsMediation::HideBanner();
    AdsMediation::HideCrossPromo();
    Step();
    EXPECT_EQ(shown(PlacementOverlay::BannerName), nullptr);
    EXPECT_EQ(shown(PlacementOverlay::CrossPromoName), nullptr);
    EXPECT_EQ(Ui::BannerHeight(), 0.0f) << "the strip is free again";
    sub.Dispose();
}

TEST_F(OverlayTest, AnAdShownFromTheHiddenCallbackGetsAnOverlayOfItsOwn) {
    InitialiseAds(false);
    // The interstitial starts while the rewarded video is still closing, so both overlays can
    // exist for the rest of that frame. Removing the first must not take the second with it.
    AdsMediation::ShowRewarded(
        {3, "gift_from_her"}, [this] { calls_ += "r"; },
        [this] {
            calls_ += "h";
            ShowInterstitial();
        },
        {});
    StepSeconds(AdsMediation::AdSeconds);
    ASSERT_EQ(calls_, "rh");
    Step(); // the first overlay is gone at the end of the frame it closed in
    int overlays = 0;
    // Counts by name, since Find returns a single match and could not tell a leftover from the new
    // overlay.
    for (GameObject* root : World::RootObjects()) {
        overlays += root->name == AdOverlay::ObjectName ? 1 : 0;
    }
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(TextOf(AdOverlay::TitleName), "Test ad");
    StepSeconds(AdsMediation::AdSeconds);
    EXPECT_EQ(calls_, "rhh");
    EXPECT_EQ(World::Find(AdOverlay::ObjectName), nullptr);
}

TEST_F(OverlayTest, AnAdSurvivesASceneLoad) {
    SceneManager::Register("Next", [] { (void)World::CreateGameObject("NextRoot"); });
    InitialiseAds(false);
    ShowRewarded();
    Step();
    // The load takes effect by the next Step. The overlay, checked together with one of its
    // children, must outlive it, and the ad still ends on time with its reward.
    SceneManager::LoadScene("Next");
    Step();
    ASSERT_NE(World::Find("NextRoot"), nullptr);
    EXPECT_NE(World::Find(AdOverlay::ObjectName), nullptr);
    EXPECT_NE(World::Find(AdOverlay::CountdownName), nullptr);
    StepSeconds(AdsMediation::AdSeconds);
    EXPECT_EQ(calls_, "rh");
    EXPECT_EQ(World::Find(AdOverlay::ObjectName), nullptr);
}

TEST_F(OverlayTest, TheConsentButtonsAnswerTheDialog) {
    struct Case {
        const char* button;
        bool interactive;
        bool consent;
    };
    const Case cases[] = {{ConsentOverlay::AcceptName, true, true},
                          {ConsentOverlay::DeclineName, true, false},
                          {ConsentOverlay::DeclineName, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.interactive ? " interactive" : " headless"));
        FrameLoop::ResetAll();
        SdkProfile profile = Sdk::DefaultProfile(); // the tests' own: no pacing
        profile.consentApplies = true;
        // Set to the opposite of the expected answer, so a matching result must come from the
        // button.
        profile.analyticsConsent = !c.consent; // what the automatic answer would say
        Sdk::SetProfile(profile);
        Sdk::SetInteractive(c.interactive);
        int closed = 0;
        (void)ConsentDialog::OnClosed().Subscribe([&] { ++closed; });
        StepSeconds(profile.servicesInitDelay);
        ASSERT_TRUE(ConsentDialog::IsOpen());
        ASSERT_NE(World::Find(ConsentOverlay::ObjectName), nullptr);
        if (c.interactive) {
            // Five times the automatic delay passes without an answer, so the timer has no say in
            // interactive mode.
            StepSeconds(ConsentDialog::AnswerSeconds * 5);
            EXPECT_TRUE(ConsentDialog::IsOpen()) << "waits for the player";
        }
        TapObject(c.button);
        EXPECT_FALSE(ConsentDialog::IsOpen());
        EXPECT_EQ(ConsentDialog::HasAnalyticsConsent(), c.consent);
        // Leaves a headless timer time to fire after the tap; the counts of 1 show that it no
        // longer answers.
        StepSeconds(ConsentDialog::AnswerSeconds * 2);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(World::Find(ConsentOverlay::ObjectName), nullptr);
        const auto events = Trace::EventsNamed("consent_closed");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].at("analytics"), c.consent);
        EXPECT_EQ(events[0].at("by"), "player");
    }
}

TEST_F(OverlayTest, HeadlessTheConsentDialogStillAnswersItselfAndCloses) {
    SdkProfile profile = Sdk::DefaultProfile(); // the tests' own: no pacing
    profile.consentApplies = true;
    profile.analyticsConsent = false;
    Sdk::SetProfile(profile);
    // The mode is not set here, so the test relies on headless being the state a test starts in.
    ServicesKit::Start();
    StepSeconds(profile.servicesInitDelay);
    ASSERT_NE(World::Find(ConsentOverlay::ObjectName), nullptr);
    StepSeconds(ConsentDialog::AnswerSeconds);
    EXPECT_FALSE(ConsentDialog::IsOpen());
    EXPECT_FALSE(ConsentDialog::HasAnalyticsConsent());
    // The dialog reports closed as soon as it is answered, while the removal of its objects may
    // still need this frame.
    Step();
    EXPECT_EQ(World::Find(ConsentOverlay::ObjectName), nullptr);
    EXPECT_EQ(Trace::EventsNamed("consent_closed").at(0).at("by"), "timer");
}

} // namespace
} // namespace Engine
