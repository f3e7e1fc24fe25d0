/*
 * Plays the talk level as a conversation: her lines appear on a timer, the player's turns wait for
 * a tapped reply, and a CLEAR or MISS entry ends the date. Most tests swap a small hand-made stage
 * table into the built scene, then check the balloon text and a string of button marks after
 * measured waits. Two further tests cover the shipped table, by opening each of its stages and by
 * loading it, and the last also feeds broken rows to the parser and checks the error text. Waits
 * are tight on purpose, so a changed delay in the scene shows up here.
 */
#include "game/minigames/talk/TalkScene.h"

#include "tests/support/MiniGameTest.h"

#include "content/scenes/Talk.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "game/flow/ContentJson.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/persistence/SaveData.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::GameObject;
using Engine::World;
using Game::Talk::StageData;
using Game::Talk::StageMaster;
using Game::Talk::TalkScene;

// Two small dates, with real text keys so what is shown can be told apart.
//   1: hello; three replies: A right, B wrong, C right with a branch of its own; then one line
//      for everyone; two replies that end at once (A clears, B fails, without another line).
//   2: one line; four replies (one more than there are buttons); "CLEAR" for every choice.
StageMaster Fixture() {
    // In her turns the position of an entry matches the position of the chosen reply. In stage 1
    // the first reply leads to TALK_2_R1A and then TALK_2_G2, the second to TALK_2_R1B and then
    // MISS, the third to TALK_2_R2A and then TALK_3_G2. A turn with a single entry, such as
    // TALK_3_G1, serves every reply.
    StageMaster master;
    master.stages.push_back(
        StageData{"TalkSet_Cafe",
                  {Girl({"TALK_1_G1"}), Player({"TALK_2_P1A", "TALK_2_P1B", "TALK_2_P2A"}),
                   Girl({"TALK_2_R1A", "TALK_2_R1B", "TALK_2_R2A"}), Girl({"TALK_2_G2", "MISS", "TALK_3_G2"}),
                   Girl({"TALK_3_G1"}), Player({"TALK_1_P1A", "TALK_1_P1B"}), Girl({"CLEAR", "MISS"})}});
    master.stages.push_back(
        StageData{"TalkSet_Beach",
                  {Girl({"TALK_4_G1"}), Player({"TALK_4_P1A", "TALK_4_P1B", "TALK_4_P1C", "TALK_4_P2A"}),
                   Girl({"CLEAR"})}});
    return master;
}

class TalkSceneTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        Engine::Application::SetLanguageCode("en");
    }

    // Plays stage `stage` of `master` (the shipped table when empty) as the flow opens it.
    void Open(int stage, const StageMaster* master = nullptr) {
        // The scene builder keeps the pointer, not a copy, so the table passed in must live as
        // long as the scene may be built. The tests hold it in a local variable for that reason.
        UseLevels({{{"Talk", stage}}});
        RegisterScene("Talk", [master] {
            Content::Scenes::BuildTalk();
            if (master != nullptr) {
                World::FindObjectOfType<TalkScene>()->stageMaster = *master;
            }
        });
        StepSeconds(1.1); // the ads are ready
        OpenLevel(1, "Talk");
    }

    static TalkScene& Scene() { return *World::FindObjectOfType<TalkScene>(); }
    static std::string Said() {
        // A hidden balloon counts as silence whatever text its label still holds.
        const TalkScene& talk = Scene();
        return talk.messageBalloon->gameObject().ActiveSelf() ? talk.messageBalloon->label->Text()
                                                              : std::string();
    }
    // Expected text goes through the same lookup as the game, so rewording a line does not break a
    // test.
    static std::string Text(const char* key) { return LocalizeTextMaster::Get(key); }

    // Steps until the player's turn (false when it never comes within `seconds`).
    bool UntilChoice(double seconds = 5) {
        return StepUntil([] { return Scene().AwaitingChoice(); }, seconds);
    }
    void Choose(int index) {
        // A failed ASSERT returns from this helper only, and it requires the helper to return
        // void. The two steps after the tap let the marks settle before a test reads them.
        ASSERT_TRUE(UntilChoice());
        TapObject("SelectButton" + std::to_string(index));
        Step(2);
    }
    // Marks of the buttons, in order: 'G' right, 'B' wrong, '-' none, 'x' hidden.
    static std::string Marks() { return MiniGameTest::Marks(Scene().selectButtons); }
};

TEST_F(TalkSceneTest, TheRightPathClearsAfterHerReaction) {
    const StageMaster master = Fixture();
    Open(1, &master);
    EXPECT_EQ(Said(), "") << "the first line waits 1 s";
    // The extra 0.05 s puts the check just past the one-second delay and not right on its edge.
    StepSeconds(1.05);
    EXPECT_EQ(Said(), Text("TALK_1_G1"));
    ASSERT_TRUE(UntilChoice());
    EXPECT_EQ(Marks(), "---");
    EXPECT_EQ(Scene().selectButtons[1]->label->Text(), Text("TALK_2_P1B"));

    Choose(0);
    // The third reply is also a right one in the table, yet it shows 'B' here, so the marks depend
    // on the choice made as well as on the table.
    EXPECT_EQ(Marks(), "GBB") << "only the chosen reply is marked right";
    // Buttons lock once a reply is given, so a turn cannot be answered twice.
    EXPECT_FALSE(Scene().selectButtons[1]->button->interactable);
    EXPECT_EQ(Said(), Text("TALK_1_G1")) << "her answer follows after 1 s";
    StepSeconds(1.0);
    EXPECT_EQ(Said(), Text("TALK_2_R1A"));
    StepSeconds(1.0);
    EXPECT_EQ(Said(), Text("TALK_2_G2"));
    StepSeconds(1.0);
    EXPECT_EQ(Said(), Text("TALK_3_G1"));
    ASSERT_TRUE(UntilChoice());
    EXPECT_EQ(Marks(), "--x") << "a turn of two replies hides the third button";

    // The first reply picks the first entry of the closing CLEAR and MISS pair. That is a marker
    // and not a line, so the balloon keeps the previous text.
    Choose(0);
    EXPECT_TRUE(Scene().Ended()) << "a marker right after the turn ends it without a reply";
    EXPECT_EQ(Said(), Text("TALK_3_G1"));
    EXPECT_TRUE(Scene().girlCtrl->heartEffect->ActiveSelf());
    EXPECT_FALSE(Shown("SkipButton"));
    // The two waits bracket the 1.7 s smile: no result at 1.6 s, but one by 1.9 s.
    StepSeconds(1.6);
    EXPECT_FALSE(Shown("ResultUI")) << "her smile lasts 1.7 s";
    EXPECT_TRUE(PlayOut(0.3));
    EXPECT_FALSE(Scene().messageBalloon->gameObject().ActiveSelf());
    EXPECT_EQ(Marks(), "xxx");
}

TEST_F(TalkSceneTest, AWrongReplyRevealsTheRightOnesAndFailsAfterHerAnswer) {
    const StageMaster master = Fixture();
    Open(1, &master);
    Choose(1);
    EXPECT_EQ(Marks(), "GBG") << "the chosen reply wrong, every other one right";
    EXPECT_FALSE(Scene().Ended()) << "she answers before the date ends";
    // Her answer is the second variant, TALK_2_R1B, and the entry after it for this reply is MISS.
    // The date is therefore already over while that line is still on show.
    StepSeconds(1.0);
    EXPECT_EQ(Said(), Text("TALK_2_R1B"));
    EXPECT_TRUE(Scene().Ended());
    EXPECT_TRUE(Scene().girlCtrl->angryEffect->ActiveSelf());
    EXPECT_FALSE(PlayOut(1.8));
    EXPECT_TRUE(Shown("GameOverUI"));
    EXPECT_EQ(Marks(), "xxx");
}

TEST_F(TalkSceneTest, ABranchGoesOnWithItsOwnLinesAndASingleVariantIsSaidToAll) {
    const StageMaster master = Fixture();
    Open(1, &master);
    Choose(2);
    EXPECT_EQ(Marks(), "BBG");
    StepSeconds(1.0);
    EXPECT_EQ(Said(), Text("TALK_2_R2A"));
    StepSeconds(1.0);
    EXPECT_EQ(Said(), Text("TALK_3_G2")) << "the variant of the third reply";
    StepSeconds(1.0);
    EXPECT_EQ(Said(), Text("TALK_3_G1"));
    // This last turn has two replies, so the second is marked wrong, the first right, and the
    // third button stays hidden.
    Choose(1);
    EXPECT_EQ(Marks(), "GBx");
    EXPECT_FALSE(PlayOut(2.0));
}

TEST_F(TalkSceneTest, MoreRepliesThanButtonsAndAClearForEveryChoice) {
    const StageMaster master = Fixture();
    Open(2, &master);
    ASSERT_TRUE(UntilChoice());
    EXPECT_EQ(Marks(), "---") << "three buttons show three of the four replies";
    // The last visible button has index 2, while her next turn has one entry only. That single
    // CLEAR must apply to it as well.
    Choose(2);
    EXPECT_TRUE(PlayOut(2.0));
}

TEST_F(TalkSceneTest, ARewardedSkipEndsTheConversationWhereItIs) {
    SetProfile({{"interstitial_ready", false}, {"rewarded_watched", true}});
    const StageMaster master = Fixture();
    Open(1, &master);
    // Replying first leaves her answer and the following lines pending when the skip is tapped,
    // which is the case the skip has to cut off.
    Choose(0);
    TapObject("SkipButton"); // her answer and the lines after it fall inside the video
    for (int i = 0; i < 600 && !Scene().Ended(); ++i) {
        Step();
    }
    ASSERT_TRUE(Scene().Ended());
    const int index = Scene().messageIndex;
    EXPECT_EQ(Said(), "");
    EXPECT_EQ(Marks(), "xxx");
    EXPECT_TRUE(PlayOut(0.3));
    // Lines come one second apart, so three seconds would reveal a conversation that still runs on
    // behind the result.
    StepSeconds(3.0);
    EXPECT_EQ(Scene().messageIndex, index) << "no further line or turn";
    EXPECT_EQ(Said(), "");
    EXPECT_FALSE(Shown("GameOverUI"));
}

TEST_F(TalkSceneTest, BothCharactersSitAndEveryStageHasItsOwnSetting) {
    // The count comes from the table itself, so a stage added later is covered without touching
    // this test.
    const int stages = static_cast<int>(Engine::Resources::Json("TalkStageMaster").at("stages").size());
    ASSERT_GE(stages, 8);
    std::vector<std::string> settings;
    for (int stage = 1; stage <= stages; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        NewGame();
        Open(stage);
        Step(3);
        for (const char* who : {"Boy", "Girl"}) {
            Engine::Animator* animator = World::Find(who)->GetComponentInChildren<Engine::Animator>();
            ASSERT_NE(animator, nullptr);
            EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "SittingIdle") << who;
        }
        ASSERT_NE(Scene().Background(), nullptr);
        settings.push_back(Scene().Background()->name);
    }
    // std::unique drops only neighbouring duplicates, so the names must be sorted first. It
    // returns the old end only when there was nothing to drop.
    std::sort(settings.begin(), settings.end());
    EXPECT_EQ(std::unique(settings.begin(), settings.end()), settings.end()) << "no two stages share a place";
}

TEST_F(TalkSceneTest, ABrokenStageTableFailsLoudlyNamingTheRow) {
    // No scene is built in this test, and a row's background is checked against the known prefabs.
    // Without this call the rows naming TalkSet_Cafe would fail on their setting and not on the
    // error they are meant to show.
    Content::Scenes::RegisterTalkPrefabs();
    struct Case {
        const char* name;
        const char* json;
        const char* message;
    };
    // Each message is a fragment that the error must contain. In "runs off the end" the first
    // stage is valid, as both replies reach CLEAR. In the second stage the first reply gets
    // TALK_1_R1A and then the list ends with no marker, so the error must name stages[1].
    const Case cases[] = {
        {"unknown setting",
         R"({"stages":[{"background":"Nowhere","messages":[{"player":false,"messages":["CLEAR"]}]}]})",
         "stages[0]: no prefab"},
        {"unknown text key",
         R"({"stages":[{"background":"TalkSet_Cafe","messages":[{"player":false,"messages":["NO_SUCH_KEY"]},{"player":false,"messages":["CLEAR"]}]}]})",
         "stages[0].messages[0]: \"NO_SUCH_KEY\""},
        {"runs off the end",
         R"({"stages":[{"background":"TalkSet_Cafe","messages":[{"player":false,"messages":["TALK_1_G1"]},{"player":true,"messages":["TALK_1_P1A","TALK_1_P1B"]},{"player":false,"messages":["CLEAR"]}]},
                       {"background":"TalkSet_Cafe","messages":[{"player":true,"messages":["TALK_1_P1A","TALK_1_P1B"]},{"player":false,"messages":["TALK_1_R1A","CLEAR"]}]}]})",
         "stages[1]: a path"},
        {"a marker as a reply",
         R"({"stages":[{"background":"TalkSet_Cafe","messages":[{"player":true,"messages":["TALK_1_P1A","MISS"]},{"player":false,"messages":["CLEAR"]}]}]})",
         "stages[0].messages[0]: a reply cannot be"},
        {"no player flag",
         R"({"stages":[{"background":"TalkSet_Cafe","messages":[{"messages":["CLEAR"]}]}]})",
         "stages[0].messages[0]: \"player\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)StageMaster::FromJson(nlohmann::json::parse(c.json), "TalkStageMaster.json");
            // Reached only when the parser lets the broken row through.
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            // Both the file name and the place in it are required, so an exception thrown for
            // another reason does not pass as the right one.
            EXPECT_NE(std::string(e.what()).find("TalkStageMaster.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW((void)StageMaster::Load()) << "the shipped table";
}

} // namespace
} // namespace Velmora::Testing
