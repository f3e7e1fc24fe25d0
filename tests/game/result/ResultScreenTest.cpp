/*
 * Exercises the result screen shown after a clear: claiming coins under a swinging multiplier
 * arrow, declining, the gift gauge, and the relationship page with its extra video. Boot runs
 * start-up, writes a known save and builds the screen inactive; Open then shows it the way the
 * game does. From there the tests tap or call the controller, step time past animations and ads,
 * and compare SaveData with what the labels say. The two can differ on purpose, since progress is
 * saved at once and displayed later.
 */
#include "content/ui/ResultScreen.h"

#include "tests/support/GameTest.h"

#include "content/models/SkinPictures.h"
#include "engine/platform/Application.h"
#include "engine/platform/Trace.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/ui/Ui.h"
#include "game/flow/StartUp.h"
#include "game/persistence/SaveData.h"
#include "game/progression/GiftManager.h"
#include "game/progression/RelationUtil.h"
#include "game/result/MoneyGetEffectController.h"
#include "game/result/ResultObjectController.h"
#include "game/result/ResultObjectController_Relation.h"
#include "game/result/ResultUIController.h"
#include "game/room/SkinMaster.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Velmora::Result {
namespace {

using namespace Engine;

class ResultScreenTest : public Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Fixed because several tests compare English texts.
        Engine::Application::SetLanguageCode("en");
        UseLevels({{{"Kiss", 1}, {"Kiss", 2}, {"Kiss", 3}, {"Kiss", 4}, {"Kiss", 5}}}); // a step of 0.2
    }

    // Start-up with the ads layer initialised, then the result screen built on a fresh canvas
    // (inactive, as a mini-game's content holds it).
    void Boot(const nlohmann::json& profile = nlohmann::json::object()) {
        SetProfile(profile);
        Game::RunStartUpHooks();
        StepSeconds(1.1);
        // The expected numbers below build on these values: stage 2 with a gauge of 0.4, a gift
        // gauge of 0.25 and 100 coins. One clear's gift step is 0.25 and one relationship step
        // 0.2.
        SaveData::SetRelation(2);
        SaveData::SetRelationGauge(0.4f);
        SaveData::SetGiftSkin("boy_02");
        SaveData::SetGiftGauge(0.25f);
        SaveData::SetCoin(100);
        nextLevels_ = 0;
        Build();
    }

    // Points screen_ at a new screen on a new canvas and leaves the earlier one in place, so a
    // test that needs the old one gone destroys it first.
    void Build() {
        GameObject& canvas = Engine::Ui::CreateCanvas("Canvas");
        screen_ = Content::Ui::BuildResultScreen(canvas);
    }

    // As the scene base shows the screen after a clear.
    void Open(bool vip = false) {
        // The VIP state is set before the screen is activated and initialised, as the texts and
        // the payout depend on it.
        if (vip) {
            screen_->SetIsVip();
        }
        screen_->gameObject().SetActive(true);
        screen_->InitResultUI();
        // Counts how often the screen asks to move on. AddTo ties the subscription to the screen,
        // so a rebuilt screen needs its own.
        screen_->OnNextLevelAsObservable().Subscribe([this] { ++nextLevels_; }).AddTo(*screen_);
    }

    // The gift-first variant, opened on its own.
    ResultObjectController& OpenGiftFirst() {
        // Index 0 is the gift-first variant; the one in use by default is index 1. The default is
        // switched off here, and the next-level signal is taken from the variant itself and not
        // from the screen.
        ResultObjectController& gift = *screen_->objectCtrls[0];
        screen_->gameObject().SetActive(true);
        gift.gameObject().SetActive(true);
        screen_->current()->gameObject().SetActive(false);
        gift.InitResultUI();
        gift.OnNextLevelAsObservable().Subscribe([this] { ++nextLevels_; }).AddTo(gift);
        return gift;
    }

    // The relationship variant is expected to be current, so this is not meant for tests that use
    // OpenGiftFirst.
    [[nodiscard]] ResultObjectController_Relation& Shown() const {
        auto* relation = dynamic_cast<ResultObjectController_Relation*>(screen_->current());
        EXPECT_NE(relation, nullptr);
        return *relation;
    }

    // An empty reference counts as not active. This overload is chosen over the template for plain
    // objects, which have no gameObject() to go through.
    [[nodiscard]] static bool Active(const Ref<GameObject>& object) {
        return object && object->ActiveInHierarchy();
    }
    template <class T> [[nodiscard]] static bool Active(const Ref<T>& component) {
        return component && component->gameObject().ActiveInHierarchy();
    }

    [[nodiscard]] static float ArrowX(const ResultObjectController& ctrl) {
        return ctrl.gaugeArrowImage->transform().LocalPosition().x;
    }
    // Moves the arrow sideways only and keeps its height and depth. The x value is measured from
    // the gauge's centre, so both signs are valid.
    static void PutArrow(const ResultObjectController& ctrl, float x) {
        Transform& arrow = ctrl.gaugeArrowImage->transform();
        arrow.SetLocalPosition({x, arrow.LocalPosition().y, arrow.LocalPosition().z});
    }

    // Counts the rewarded ads that were really shown for one placement; requests with any other
    // result are left out.
    [[nodiscard]] static int RewardedRequests(const std::string& placement) {
        int count = 0;
        for (const auto& event : Trace::EventsNamed("ad")) {
            if (event.value("kind", "") == "rewarded" && event.value("placement", "") == placement &&
                event.value("result", "") == "shown") {
                ++count;
            }
        }
        return count;
    }

    Ref<ResultUIController> screen_;
    int nextLevels_ = 0;
};

TEST_F(ResultScreenTest, TheClaimPaysTheMultiplierUnderTheArrowOnEitherSide) {
    struct Case {
        float distance; // from the gauge centre
        bool vip;
        int paid;
    };
    // The payout is 10 times the multiplier, plus 50 for VIP. A distance of 50 is under x6 and
    // pays 60, while 80 and 100 are under x5, 200 under x4 and 250 under x3. With VIP, 200 pays 40
    // + 50 = 90.
    const Case cases[] = {
        {50, false, 60}, {100, false, 50}, {200, false, 40}, {250, false, 30}, {80, false, 50},
        {50, true, 110}, {100, true, 100}, {200, true, 90},  {250, true, 80},  {80, true, 100},
    };
    for (const Case& c : cases) {
        // The gauge is symmetrical, so each distance must pay the same on the left and on the
        // right.
        for (float side : {-1.0f, 1.0f}) {
            SCOPED_TRACE(std::to_string(c.distance * side) + (c.vip ? " vip" : ""));
            NewGame();
            Boot();
            Open(c.vip);
            Step(10);
            ResultObjectController& ctrl = Shown();
            EXPECT_EQ(Active(ctrl.bonusText), c.vip);
            // No frame passes between placing the arrow and claiming, otherwise its swing would
            // carry it off the chosen spot.
            PutArrow(ctrl, side * c.distance);
            ctrl.OnClaimButtonDown(); // the first claim is free: paid without a video
            EXPECT_FALSE(Active(ctrl.claimButton));
            StepSeconds(1.5); // the coins fly, then the payout
            EXPECT_EQ(SaveData::Coin(), 100 + c.paid);
            // Set by the free claim; once it is true, later claims have to go through a video.
            EXPECT_TRUE(SaveData::AdditionalReward());
            EXPECT_EQ(RewardedRequests("additional_reward"), 0);
            StepSeconds(1.1);
            EXPECT_EQ(nextLevels_, 1);
        }
    }
}

TEST_F(ResultScreenTest, DecliningPaysTheBaseRewardAndMovesOnAtOnce) {
    for (const bool vip : {false, true}) {
        SCOPED_TRACE(vip ? "vip" : "normal");
        NewGame();
        Boot();
        Open(vip);
        ResultObjectController_Relation& ctrl = Shown();
        // The label shows the base reward for VIP as well; the extra 50 appears in the payout, 60
        // instead of 10.
        EXPECT_EQ(ctrl.coinText->Text(), "10");
        StepSeconds(1.1);
        EXPECT_FALSE(Active(ctrl.noThanksText)); // the relationship page waits for its tap first
        // The label closes the relationship part. The no-thanks text comes up after this tap and
        // does not wait for a timer before it.
        TapObject("RelationNextLabel");
        Step(2);
        ASSERT_TRUE(Active(ctrl.noThanksText));
        TapObject("NoThanksText");
        EXPECT_EQ(SaveData::Coin(), 100 + (vip ? 60 : 10));
        EXPECT_EQ(nextLevels_, 1);
        TapObject("NoThanksText"); // the scene may linger behind an interstitial: no second payout
        EXPECT_EQ(SaveData::Coin(), 100 + (vip ? 60 : 10));
        EXPECT_EQ(nextLevels_, 1);
    }
}

TEST_F(ResultScreenTest, OnlyTheFirstClaimIsFreeAndOnlyPaidClaimsShowTheVideoIcon) {
    Boot();
    Open();
    ResultObjectController& first = Shown();
    EXPECT_FALSE(Active(first.claimMovieIcon));
    Step(5);
    TapObject("ClaimButton");
    StepSeconds(2.5);
    EXPECT_EQ(RewardedRequests("additional_reward"), 0);
    // The arrow stops wherever the tap catches it, so the exact amount is unknown and only a gain
    // is checked.
    EXPECT_GT(SaveData::Coin(), 100);
    EXPECT_EQ(nextLevels_, 1);
    // Every flying coin has landed and is gone; only the hidden template stays.
    EXPECT_EQ(first.moneyGetEffect->ActiveBills(), 0);
    EXPECT_EQ(first.moneyGetEffect->transform().ChildCount(), 1);
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    // The next level's result screen.
    World::Destroy(screen_->gameObject());
    Step();
    Build();
    nextLevels_ = 0;
    Open();
    ResultObjectController& second = Shown();
    EXPECT_TRUE(Active(second.claimMovieIcon));
    // Read afresh, since the first claim's amount depended on the arrow.
    const int before = SaveData::Coin();
    TapObject("ClaimButton");
    EXPECT_EQ(RewardedRequests("additional_reward"), 1);
    EXPECT_EQ(SaveData::Coin(), before); // nothing before the video ends
    // Waits out the whole ad and then the flying coins, the payout and the move to the next level.
    StepSeconds(AdsMediation::AdSeconds + 2.5);
    EXPECT_GT(SaveData::Coin(), before);
    EXPECT_EQ(nextLevels_, 1);
}

TEST_F(ResultScreenTest, AClaimWhoseVideoFailsLeavesTheArrowFrozenAndTheClaimStanding) {
    Boot({{"rewarded_watched", false}});
    // Marks the free claim as used, so this one goes through a video, which the profile makes
    // fail.
    SaveData::SetAdditionalReward(true);
    Open();
    ResultObjectController& ctrl = Shown();
    Step(20);
    const float swinging = ArrowX(ctrl);
    Step();
    EXPECT_NE(ArrowX(ctrl), swinging); // the arrow swings until the claim

    ctrl.OnClaimButtonDown();
    const float frozen = ArrowX(ctrl);
    const std::string claim = ctrl.claimText->Text();
    // The text shows the multiplier under the stopped arrow times the base of 10, so x5 reads
    // Claim 50.
    EXPECT_EQ(claim, "Claim " + std::to_string(ctrl.CurrentScale() * 10));
    StepSeconds(AdsMediation::AdSeconds + 1.0);
    EXPECT_EQ(RewardedRequests("additional_reward"), 1);
    // After the failed video the arrow does not start to swing again, so the amount on the button
    // stays the one that was claimed.
    EXPECT_EQ(ArrowX(ctrl), frozen);
    EXPECT_EQ(ctrl.claimText->Text(), claim);
    EXPECT_TRUE(Active(ctrl.claimButton));
    EXPECT_EQ(SaveData::Coin(), 100);
    EXPECT_EQ(nextLevels_, 0);
}

TEST_F(ResultScreenTest, ATapDuringTheGiftGaugeAnimationCompletesIt) {
    Boot();
    ResultObjectController& gift = OpenGiftFirst();
    // The label starts from the old value although the save already holds 0.25 + 0.25 = 0.5. The
    // animation merely catches up.
    EXPECT_EQ(gift.currentGiftPercentText->Text(), "25 %");
    EXPECT_FLOAT_EQ(GiftManager::GiftGauge(), 0.5f); // raised as the screen opens
    StepSeconds(1.3);
    // Sampled partway through: the text has left 25 and not reached 50, which proves that the tap
    // below cuts a running animation short.
    const std::string midway = gift.currentGiftPercentText->Text();
    EXPECT_NE(midway, "25 %");
    EXPECT_NE(midway, "50 %");
    Tap({540, 1500}); // on the banner, away from every button
    EXPECT_EQ(gift.currentGiftPercentText->Text(), "50 %");
    EXPECT_FLOAT_EQ(gift.skinFillImage->fillAmount, 0.5f);
}

TEST_F(ResultScreenTest, WithNoGiftLeftTheGiftFirstScreenSkipsItsFirstPage) {
    Boot();
    // An empty pending skin is the state after the last gift has been received. The gauge is then
    // left at 0.25 and not raised.
    SaveData::SetGiftSkin("");
    ResultObjectController& gift = OpenGiftFirst();
    EXPECT_FALSE(Active(gift.firstPageRoot));
    EXPECT_TRUE(Active(gift.secondPageRoot));
    StepSeconds(3);
    EXPECT_FLOAT_EQ(GiftManager::GiftGauge(), 0.25f);
    EXPECT_TRUE(Active(gift.noThanksText));
}

TEST_F(ResultScreenTest, TheRelationshipFirstScreenAddsTheGiftAtOnceAndShowsItOnTheNextTap) {
    Boot();
    Open();
    ResultObjectController_Relation& ctrl = Shown();
    // The gauge object itself is switched on, but its page is not, so ActiveSelf is true while it
    // cannot be seen yet.
    EXPECT_TRUE(ctrl.giftGaugeRoot->ActiveSelf()); // on the second page, still hidden
    EXPECT_FALSE(Active(ctrl.secondPageRoot));
    EXPECT_FALSE(Active(ctrl.relationNextLabel));
    EXPECT_EQ(ctrl.relationLevelText->Text(), "2");
    EXPECT_EQ(ctrl.relationNameText->Text(), "Friends");
    EXPECT_FLOAT_EQ(GiftManager::GiftGauge(), 0.5f); // saved as the screen opens
    StepSeconds(2.5);
    EXPECT_TRUE(Active(ctrl.firstPageRoot));
    EXPECT_EQ(ctrl.currentGiftPercentText->Text(), "25 %"); // what the player has seen so far

    TapObject("RelationNextLabel");
    EXPECT_FLOAT_EQ(GiftManager::GiftGauge(), 0.5f); // not added a second time
    EXPECT_TRUE(Active(ctrl.secondPageRoot));
    // The second page is added to the first, which stays visible.
    EXPECT_TRUE(Active(ctrl.firstPageRoot));
    EXPECT_FALSE(Active(ctrl.relationNextLabel));
    Step(2);
    EXPECT_TRUE(Active(ctrl.noThanksText)); // without waiting for the gift gauge
    EXPECT_EQ(ctrl.currentGiftPercentText->Text(), "25 %");
    StepSeconds(2.1);
    // The gauge animation starts with the tap, so about two seconds later the label has caught up
    // with the value saved when the screen opened.
    EXPECT_EQ(ctrl.currentGiftPercentText->Text(), "50 %");
    EXPECT_FLOAT_EQ(GiftManager::GiftGauge(), 0.5f);
}

TEST_F(ResultScreenTest, AClaimBeforeTheGiftGaugeShowsStillCountsTheClearOnce) {
    Boot();
    // One step of 0.25 on top of 0.75 fills the gauge exactly, so the clear has to be counted even
    // though the gift page is not reached.
    SaveData::SetGiftGauge(0.75f);
    Open();
    ResultObjectController_Relation& ctrl = Shown();
    ctrl.OnClaimButtonDown(); // at once, before the relationship page is done
    StepSeconds(3.0);
    EXPECT_EQ(nextLevels_, 1);
    EXPECT_FLOAT_EQ(GiftManager::GiftGauge(), 1.0f) << "the gift is due";
}

TEST_F(ResultScreenTest, TheRelationshipVideoAddsAStepAndTakesItsButtonAway) {
    Boot();
    Open();
    ResultObjectController_Relation& ctrl = Shown();
    StepSeconds(2.2);
    EXPECT_NEAR(ctrl.relationGauge->Value(), 0.4f, 1e-6f);
    TapObject("RelationRewardButton");
    EXPECT_EQ(RewardedRequests("relation_reward"), 1);
    // The button stays while the video runs and goes once the reward has arrived.
    EXPECT_TRUE(Active(ctrl.relationRewardButton));
    StepSeconds(AdsMediation::AdSeconds + 0.2);
    EXPECT_FALSE(Active(ctrl.relationRewardButton));
    EXPECT_NEAR(SaveData::RelationGauge(), 0.6f, 1e-6f);
    // The save gets its step, 0.4 + 0.2 = 0.6, when the video ends; the gauge on screen needs
    // about another second to move there.
    StepSeconds(1.1);
    EXPECT_NEAR(ctrl.relationGauge->Value(), 0.6f, 1e-6f);
}

// The video icon and its label sit apart inside the pill in every language: the word never runs
// onto the icon, and neither touches the outline.
TEST_F(ResultScreenTest, TheRelationshipVideoLabelKeepsClearOfItsIconAndOutline) {
    Boot();
    for (const char* language : {"en", "de", "ru", "ja"}) {
        SCOPED_TRACE(language);
        Engine::Application::SetLanguageCode(language);
        // Destroys the whole canvas through the screen's parent, so that the graphics of the
        // previous language are not among those drawn below.
        World::Destroy(screen_->transform().Parent()->gameObject());
        Step();
        Build();
        Open();
        StepSeconds(2.2);
        const UiDrawnGraphic* pill = nullptr;
        const UiDrawnGraphic* icon = nullptr;
        const UiDrawnGraphic* label = nullptr;
        // The three pointers above refer to elements of this vector, so it must stay alive and
        // unchanged until the last comparison.
        const std::vector<UiDrawnGraphic> drawn = Engine::Ui::DrawnGraphics();
        for (const UiDrawnGraphic& d : drawn) {
            const std::string& name = d.gameObject->name;
            const Transform* parent = d.gameObject->transform().Parent();
            // Names such as Video and Label are general, so the parent's name narrows the match to
            // the pill's content.
            const std::string parentName = parent != nullptr ? parent->gameObject().name : "";
            if (name == "RelationRewardButton") {
                pill = &d;
            } else if (parentName == "Content" && name == "Video") {
                icon = &d;
            } else if (parentName == "Content" && name == "Label") {
                label = &d;
            }
        }
        ASSERT_NE(pill, nullptr);
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(label, nullptr);
        // The margin is 14 units at the pill's own scale, so a pill drawn at half size needs 7.
        const float gap = 14.0f * pill->scale;
        // Ink is the area really painted, and comparing it instead of the layout box catches a
        // long word that spills out of its box.
        EXPECT_GE(label->ink.x, icon->ink.x + icon->ink.width + gap) << "the label runs onto the icon";
        EXPECT_GE(icon->ink.x, pill->rect.x + gap);
        EXPECT_LE(label->ink.x + label->ink.width, pill->rect.x + pill->rect.width - gap);
    }
}

TEST_F(ResultScreenTest, AVideoThatWrapsTheStageShowsTheGaugeFull) {
    Boot();
    // One step of 0.2 fills the gauge: the save goes to stage 3 with a gauge of 0. The display
    // stops at full instead, so that the player does not see the gained step as an empty bar.
    SaveData::SetRelationGauge(0.8f);
    Open();
    ResultObjectController_Relation& ctrl = Shown();
    TapObject("RelationRewardButton");
    StepSeconds(AdsMediation::AdSeconds + 1.3);
    EXPECT_EQ(SaveData::Relation(), 3);
    EXPECT_FLOAT_EQ(SaveData::RelationGauge(), 0.0f);
    EXPECT_NEAR(ctrl.relationGauge->Value(), 1.0f, 1e-6f);
    EXPECT_FALSE(Active(ctrl.relationRewardButton));
}

TEST_F(ResultScreenTest, AClearThatReachesTheNextStageWithdrawsTheRelationshipVideo) {
    Boot();
    SaveData::SetRelationGauge(0.8f);
    Open();
    ResultObjectController_Relation& ctrl = Shown();
    Step();
    EXPECT_TRUE(Active(ctrl.relationRewardButton));
    Relation::RelationUtil::IncreaseRelationGauge(); // what the flow does one frame after the clear
    // Nothing tells the screen about the change. It notices within one frame that the stage has
    // gone up and hides the button.
    Step();
    EXPECT_FALSE(Active(ctrl.relationRewardButton));
}

TEST_F(ResultScreenTest, OnlyTheVariantInUseIsShownAndTheGaugeReadsX3ToX6ToX3) {
    Boot();
    Open();
    EXPECT_FALSE(screen_->objectCtrls[0]->gameObject().ActiveSelf());
    EXPECT_TRUE(screen_->objectCtrls[1]->gameObject().ActiveSelf());
    // A map ordered by x puts the bands in reading order whatever order the children have.
    std::map<float, std::string> bands; // by x, left to right
    for (Transform* band : Shown().gaugeImageRect->transform().Children()) {
        // Children without a label are skipped, so decorations on the gauge do not add to the
        // text.
        if (auto* label = band->gameObject().GetComponentInChildren<Label>()) {
            bands[band->LocalPosition().x] = label->Text();
        }
    }
    std::string read;
    for (const auto& [x, text] : bands) {
        read += text + " ";
    }
    EXPECT_EQ(read, "x3 x4 x5 x6 x5 x4 x3 ");
}

TEST_F(ResultScreenTest, ThePortraitsShowTheCurrentSkinsInTheirOwnColours) {
    // A tint on a portrait multiplies its skin tone: a blue one turned the boy's face grey.
    Content::Models::RegisterSkinPictures(); // as the game's content does at start-up
    Boot();
    Open();
    const SkinMaster& skins = SkinMasterPack::Get();
    ASSERT_NE(skins.GetCurrentBoySkin(), nullptr);
    ASSERT_NE(skins.GetCurrentGirlSkin(), nullptr);
    struct Case {
        // A reference into the live controller, which stays valid because the screen outlives the
        // loop.
        const Ref<Image>& icon;
        std::string sprite;
    };
    for (const Case& c : {Case{Shown().boyIcon, skins.GetCurrentBoySkin()->icon},
                          Case{Shown().girlIcon, skins.GetCurrentGirlSkin()->icon}}) {
        SCOPED_TRACE(c.sprite);
        ASSERT_TRUE(c.icon);
        ASSERT_NE(c.icon->sprite, nullptr);
        EXPECT_EQ(c.icon->sprite->name, c.sprite);
        // Tints multiply the picture's colours, and white is the one that leaves them unchanged.
        EXPECT_EQ(c.icon->color, Color::White);
        EXPECT_TRUE(c.icon->gameObject().ActiveInHierarchy());
    }
}

TEST_F(ResultScreenTest, EveryStageTheCoupleReachesHasANameCountingOnPastTheLastNamedOne) {
    Boot();
    // Stage 12 has the last name of its own. Later stages repeat it with a number that is the
    // stage less 11, so 13 gives 2 and 40 gives 29.
    const std::pair<int, const char*> cases[] = {
        {1, "Acquaintances"}, {7, "Married"}, {12, "Forever"}, {13, "Forever 2"}, {40, "Forever 29"}};
    for (const auto& [stage, name] : cases) {
        SaveData::SetRelation(stage);
        // The stage is read when a screen opens, so each one gets a new screen.
        Build();
        Open();
        EXPECT_EQ(Shown().relationNameText->Text(), name) << "stage " << stage;
    }
}

} // namespace
} // namespace Velmora::Result
