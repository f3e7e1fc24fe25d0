/*
 * Plays the kiss mini-game frame by frame and checks its hints, the outcome of a contact, the
 * rewarded skip, the characters' animations and the stage table. A typical test opens a level with
 * Open, taps to start with Launch, and may then move the flying kiss with AimAtLipsWithBlock so
 * that the contact does not depend on steering. The outcome is read from the objects on show,
 * above all ResultUI for a clear and GameOverUI for a failure. Tests that loop over cases call
 * NewGame before each one, because hints depend on what the player has already seen or tried.
 */
#include "game/minigames/kiss/KissScene.h"

#include "tests/support/MiniGameTest.h"
#include "tests/support/TestFinger.h"

#include "app/autoplay/ScenePlayer.h"
#include "content/models/Effects.h"
#include "content/scenes/Kiss.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenPoints.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/minigames/kiss/StageMaster.h"
#include "game/persistence/SaveData.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
using Game::Kiss::KissScene;

class KissSceneTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        UseLevels({AllStages("Kiss", Stages())});
    }

    // Plays level `level` (stage `level` of the kiss) as the flow does; again for a retry.
    void Open(int level) {
        // Registered on each call, so Open can follow a NewGame or be repeated in the same game to
        // stand for a retry.
        RegisterScene("Kiss", [] { Content::Scenes::BuildKiss(); });
        OpenLevel(level, "Kiss");
        Step(3); // the models load and her lips are attached
    }

    // Rows of the stage table (read raw: its prefabs are registered by the scene's content).
    static int Stages() {
        return static_cast<int>(Engine::Resources::Json("KissStageMaster").at("stages").size());
    }

    // Dereferences the search result, so the kiss scene must be open. Look it up again after
    // another Open, as that builds the scene anew.
    static KissScene& Scene() { return *World::FindObjectOfType<KissScene>(); }
    // Null until the kiss has left the boy's lips and again once it is put away, so tests use it
    // to tell whether the kiss is in flight.
    static GameObject* Kiss() { return World::Find("KissBullet"); }

    // Taps to start and waits for the boy's kiss to leave his lips.
    void Launch() {
        TapObject("TapToStart");
        // The kiss appears some frames after the tap. The limit of 180 frames turns a kiss that
        // never starts into a failure, not an endless loop.
        for (int i = 0; i < 180 && Kiss() == nullptr; ++i) {
            Step();
        }
        ASSERT_NE(Kiss(), nullptr) << "the kiss never flew";
    }

    // Puts the flying kiss a short way in front of her lips, heading for them, with a block
    // across its way just before the lips or just behind them.
    void AimAtLipsWithBlock(bool blockBeforeLips) {
        // The kiss flies towards larger z and starts 0.7 before the lip centre. A block at -0.4 is
        // met after about 0.3 of travel, ahead of the lips; one at +0.2 lies beyond them. Launch
        // must have run first, since the kiss has to exist.
        const Engine::Bounds lip = World::Find("GirlLip")->GetComponent<Engine::Collider>()->Bounds();
        Kiss()->transform().SetPosition(lip.center - Vector3{0, 0, 0.7f});
        GameObject& block = World::CreateGameObject("TestBlock");
        block.transform().SetPosition(lip.center + Vector3{0, 0, blockBeforeLips ? -0.4f : 0.2f});
        block.AddComponent<Engine::BoxCollider>().size = {0.6f, 0.6f, 0.05f};
    }

    // Without an animator this gives an empty name, so a comparison with a pose fails cleanly and
    // nothing is dereferenced.
    [[nodiscard]] static std::string GirlState() {
        Engine::Animator* animator = Scene().girlCtrl->animator();
        return animator == nullptr ? "" : animator->GetCurrentAnimatorStateInfo().name;
    }
    // False for a missing animator as well as a disabled one. Tests that wait for the freeze
    // therefore check first that she is animating.
    [[nodiscard]] static bool GirlAnimating() {
        Engine::Animator* animator = Scene().girlCtrl->animator();
        return animator != nullptr && animator->IsActiveAndEnabled();
    }
};

TEST_F(KissSceneTest, SwipeHintOnlyOnTheFirstAttemptOfStageOne) {
    struct Case {
        int level;
        bool retry;
        bool hint;
    };
    for (const Case c :
         {Case{1, false, true}, Case{1, true, false}, Case{2, false, false}, Case{5, false, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.retry ? " retried" : ""));
        NewGame();
        Open(c.level);
        // A second Open without NewGame keeps the progress of the first, which is what makes it a
        // retry.
        if (c.retry) {
            Open(c.level);
        }
        EXPECT_TRUE(Shown("TapToStart"));
        EXPECT_FALSE(Shown("SwipeHint"));
        Launch();
        EXPECT_FALSE(Shown("TapToStart"));
        EXPECT_TRUE(Shown("LipIcon"));
        EXPECT_EQ(Shown("SwipeHint"), c.hint);
    }
}

TEST_F(KissSceneTest, ANewObstacleIsExplainedOnceBeforeTheStart) {
    // Stage 3 brings the first obstacle: its hint stands with the tap to start, goes with the
    // tap and is remembered, so a retry or a second game over that layout goes without it.
    Open(3);
    const std::string layout = Game::Kiss::StageMaster::Load().Get(3).obstacleTemplate;
    ASSERT_FALSE(layout.empty());
    ASSERT_TRUE(Shown("ObstacleHint"));
    EXPECT_EQ(World::Find("ObstacleHint")->GetComponentInChildren<Engine::Label>()->Text(),
              LocalizeTextMaster::Get(KissScene::ObstacleHintKey(layout)));
    EXPECT_FALSE(SaveData::IsKissHintSeen(layout)) << "not until the player has started";
    Launch();
    EXPECT_FALSE(Shown("ObstacleHint"));
    EXPECT_TRUE(SaveData::IsKissHintSeen(layout));
    // The same game goes on, so the hint remembered at the launch above is still in the save data.
    Open(3);
    EXPECT_FALSE(Shown("ObstacleHint"));
    Open(1);
    EXPECT_FALSE(Shown("ObstacleHint")) << "an open stage has nothing to explain";
}

TEST_F(KissSceneTest, EveryObstacleLayoutHasAHintInEveryLanguage) {
    // Must come before the table is loaded, because a layout name that is not registered is
    // rejected with an error.
    Content::Scenes::RegisterKissPrefabs();
    const Game::Kiss::StageMaster master = Game::Kiss::StageMaster::Load();
    for (int stage = 1; stage <= master.Max(); ++stage) {
        const std::string& layout = master.Get(stage).obstacleTemplate;
        if (layout.empty()) {
            continue;
        }
        const std::string key = KissScene::ObstacleHintKey(layout);
        const std::string english = LocalizeTextMaster::Get(key, Engine::SystemLanguage::English);
        EXPECT_FALSE(english.empty()) << key;
        for (const Engine::SystemLanguage language : LocalizeTextMaster::LanguageTable) {
            const std::string text = LocalizeTextMaster::Get(key, language);
            EXPECT_FALSE(text.empty()) << key;
            // Text equal to the English counts as untranslated, so a hint that rightly reads the
            // same in another language would also fail here.
            if (language != Engine::SystemLanguage::English) {
                EXPECT_NE(text, english) << key << " is not translated";
            }
        }
    }
}

TEST_F(KissSceneTest, TheFirstContactDecides) {
    for (const bool blockFirst : {true, false}) {
        SCOPED_TRACE(blockFirst ? "block, then lips" : "lips, then block");
        NewGame();
        Open(1);
        Launch();
        AimAtLipsWithBlock(blockFirst);
        // Long enough for the contact to happen, yet short enough that the 2 s reaction is still
        // running and neither end screen is up.
        Step(60);
        EXPECT_FALSE(Shown("SwipeHint")) << "the play controls go as the kiss lands";
        EXPECT_FALSE(Shown("ResultUI"));
        EXPECT_FALSE(Shown("GameOverUI")) << "the 2 s reaction comes first";
        const char* effect =
            blockFirst ? Content::Models::EffectNames::AngerBurst : Content::Models::EffectNames::HeartBurst;
        const char* other =
            blockFirst ? Content::Models::EffectNames::HeartBurst : Content::Models::EffectNames::AngerBurst;
        EXPECT_NE(World::Find(effect), nullptr);
        EXPECT_EQ(World::Find(other), nullptr);
        // Color channels run from 0 to 1, so they are scaled by 255 before the comparison: a red
        // of 214 is stored as about 0.839. The tint is the same whether the lips or the block were
        // hit.
        const Engine::Color landed = Scene().lipIcon->color;
        EXPECT_NEAR(landed.r * 255.0f, 214.0f, 0.5f);
        EXPECT_NEAR(landed.g * 255.0f, 0.0f, 0.5f);
        EXPECT_NEAR(landed.b * 255.0f, 44.0f, 0.5f);
        EXPECT_NEAR(landed.a * 255.0f, 200.0f, 0.5f);
        EXPECT_EQ(PlayOut(6), !blockFirst);
        // Gives the other target time to interfere after the outcome is settled. With the block in
        // front, a later touch of the lips must not bring up the result screen.
        Step(120);
        EXPECT_EQ(Shown("ResultUI"), !blockFirst) << "a later contact changes nothing";
        EXPECT_EQ(GirlState(), blockFirst ? "CrossPunch" : "Kiss");
        EXPECT_EQ(Scene().boyCtrl->animator()->GetCurrentAnimatorStateInfo().name,
                  blockFirst ? "KnockedDown" : "FistPump");
    }
}

TEST_F(KissSceneTest, SkipHaltsTheKissAndAVideoWithoutRewardLetsItFlyOn) {
    // The video can be shown but is not watched to its reward, so the skip must not clear the
    // stage.
    SetProfile({{"interstitial_ready", false}, {"rewarded_watched", false}});
    Open(1);
    StepSeconds(1.0); // the ads are ready
    Launch();
    Step(10);
    TapObject("SkipButton");
    // Keep the number, not the object, so the later positions can be compared with where the kiss
    // stopped. At 1 s it must not have moved; by 2.5 s the video is over and it must be more than
    // 0.2 further on.
    const float halted = Kiss()->transform().Position().z;
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Kiss()->transform().Position().z, halted) << "halted while the video runs";
    StepSeconds(1.5);
    ASSERT_NE(Kiss(), nullptr);
    EXPECT_GT(Kiss()->transform().Position().z, halted + 0.2f) << "flies on after the video";
    EXPECT_FALSE(Scene().isRewardTap);
    EXPECT_TRUE(Shown("SkipButton")) << "there for another try";
    EXPECT_FALSE(PlayOut(8)) << "it flies past her into the hedge";
}

TEST_F(KissSceneTest, ARewardedSkipClearsWithoutTheReaction) {
    SetProfile({{"interstitial_ready", false}, {"rewarded_watched", true}});
    Open(1);
    StepSeconds(1.0);
    Launch();
    // Saved before the skip, as a contact would recolor the icon and the skip must leave it alone.
    const Engine::Color lipColor = Scene().lipIcon->color;
    TapObject("SkipButton");
    int frames = 0;
    while (Kiss() != nullptr && frames < 300) {
        Step();
        ++frames;
    }
    ASSERT_EQ(Kiss(), nullptr) << "the kiss is put away on the reward";
    EXPECT_FALSE(Shown("LipIcon"));
    EXPECT_EQ(Scene().lipIcon->color, lipColor) << "no lip punch";
    EXPECT_EQ(World::Find(Content::Models::EffectNames::HeartBurst), nullptr) << "no hearts where it landed";
    EXPECT_EQ(GirlState(), "Kiss");
    EXPECT_TRUE(GirlAnimating());
    // The celebration's 1.7 s, without the 2 s reaction before it.
    StepSeconds(1.6);
    EXPECT_FALSE(Shown("ResultUI"));
    StepSeconds(0.2);
    EXPECT_TRUE(Shown("ResultUI"));
    EXPECT_FALSE(Shown("GameOverUI"));
}

TEST_F(KissSceneTest, HerPoseWhileTheKissFliesAndOnContact) {
    struct Case {
        int stage;
        const char* flying;
    };
    for (const Case c : {Case{1, "Idle"}, Case{2, "HappyIdle"}}) {
        SCOPED_TRACE(c.stage);
        NewGame();
        Open(c.stage);
        Launch();
        Step(10);
        EXPECT_EQ(GirlState(), c.flying);
        EXPECT_TRUE(GirlAnimating());
        AimAtLipsWithBlock(false);
        // Stops at the first frozen frame, so the waits below are measured from the contact: still
        // frozen after 1.9 s, moving again after 2.1 s.
        for (int i = 0; i < 120 && GirlAnimating(); ++i) {
            Step();
        }
        EXPECT_FALSE(GirlAnimating()) << "her pose freezes on contact";
        StepSeconds(1.9);
        EXPECT_FALSE(GirlAnimating()) << "for the whole reaction";
        StepSeconds(0.2);
        EXPECT_TRUE(GirlAnimating());
        EXPECT_EQ(GirlState(), "Kiss");
    }
}

TEST_F(KissSceneTest, TheAutoplayPlayerClearsEveryStageAndFailsOnPurpose) {
    const int stages = Stages();
    ASSERT_GE(stages, 8);
    struct Case {
        int stage;
        App::Autoplay::Intent intent;
    };
    std::vector<Case> cases;
    for (int stage = 1; stage <= stages; ++stage) {
        cases.push_back({stage, App::Autoplay::Intent::Clear});
    }
    // Failing on purpose is tried on the first and last stages, the two ends of the table.
    cases.push_back({1, App::Autoplay::Intent::Fail});
    cases.push_back({stages, App::Autoplay::Intent::Fail});
    for (const Case& c : cases) {
        const bool clear = c.intent == App::Autoplay::Intent::Clear;
        SCOPED_TRACE("stage " + std::to_string(c.stage) + (clear ? " to clear" : " to fail"));
        NewGame();
        Open(c.stage);
        TestFinger finger;
        std::unique_ptr<App::Autoplay::ScenePlayer> player = App::Autoplay::MakeKissPlayer();
        bool landed = false;
        for (int frame = 0; frame < 60 * 12 && !landed; ++frame) {
            // The order matters: the player picks a gesture, the finger passes it on, then the
            // frame runs with it. Here landed means that an end screen is up, which comes later
            // than the contact itself.
            player->Update(finger, c.intent);
            finger.Tick();
            Step();
            landed = Shown("ResultUI") || Shown("GameOverUI");
        }
        ASSERT_TRUE(landed);
        EXPECT_EQ(Shown("ResultUI"), clear);
    }
}

TEST_F(KissSceneTest, TheStageTableNamesOnlyRegisteredLayouts) {
    Content::Scenes::RegisterKissPrefabs();
    const Game::Kiss::StageMaster master = Game::Kiss::StageMaster::Load();
    EXPECT_TRUE(master.Get(1).obstacleTemplate.empty()) << "stage 1 is an open shot";
    // Stages are numbered from 1 to Max inclusive, so Max + 1 is the first number past the end.
    EXPECT_THROW((void)master.Get(master.Max() + 1), std::out_of_range);
    // The real layouts are registered above, so the error comes from the unknown name and not from
    // an empty registry.
    EXPECT_THROW(
        (void)Game::Kiss::StageMaster::FromJson(
            {{"stages", {{{"obstacleTemplate", "NoSuchLayout"}, {"isBigMoveGirl", false}}}}}, "t.json"),
        Engine::ContentError);
}

} // namespace
} // namespace Velmora::Testing
