/*
 * Drives the chat minigame through scripted conversations and reads back what the player would
 * see: the message list, the marks on the reply buttons and the ending. Fixture() supplies a short
 * branching chat and a long one, and Open() puts that table into the scene while it is being
 * built, or keeps the scene's own table. From there the tests alternate between Choose(), which
 * waits for a turn and taps a reply, and stepping time until her answer or an ending arrives. The
 * last test uses the real stage table instead.
 */
#include "game/minigames/chat/ChatScene.h"

#include "tests/support/MiniGameTest.h"

#include "content/scenes/Chat.h"
#include "content/scenes/ChatSet.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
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
using Game::Chat::ChatBalloon;
using Game::Chat::ChatScene;
using Game::Chat::StageData;
using Game::Chat::StageMaster;

// 1: two lines; three replies: A wrong after her answer, B right, C ends at once (cleared);
//    then a line for B and a last turn whose B fails after her answer.
// 2: many turns of short lines, to overflow the list.
StageMaster Fixture() {
    // The index of the chosen reply picks the entry in her following turns, and CLEAR or MISS in
    // that place ends the chat. In the first stage reply 0 leads to CHAT_2_R1A and then MISS,
    // reply 1 to CHAT_2_R1B and then CHAT_2_G2, and reply 2 straight to CLEAR. A turn with a
    // single entry serves whichever reply leads to it.
    StageMaster master;
    master.stages.push_back(StageData{
        "CHAT_1_TITLE",
        "ChatWallpaper_Hearts",
        {Girl({"CHAT_1_G1"}), Girl({"CHAT_2_G1"}), Player({"CHAT_2_P1A", "CHAT_2_P1B", "CHAT_8_P3C"}),
         Girl({"CHAT_2_R1A", "CHAT_2_R1B", "CLEAR"}), Girl({"MISS", "CHAT_2_G2"}),
         Player({"CHAT_2_P2A", "CHAT_2_P2B"}), Girl({"CHAT_2_R2A", "MISS"}), Girl({"CLEAR"})}});
    StageData longChat{"CHAT_2_TITLE", "", {}};
    // Six rounds of one line from her and one reply from him give twelve rows. Reply 0 in the last
    // round then picks CLEAR and reply 1 picks MISS.
    for (int i = 0; i < 6; ++i) {
        longChat.messages.push_back(Girl({"CHAT_8_R1A"}));
        longChat.messages.push_back(Player({"CHAT_8_P3C", "CHAT_8_P1B"}));
    }
    longChat.messages.push_back(Girl({"CLEAR", "MISS"}));
    master.stages.push_back(longChat);
    return master;
}

class ChatSceneTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        Engine::Application::SetLanguageCode("en");
    }

    // Makes the given stage the one played by level 1, so level 1 is opened whatever the stage.
    // The builder keeps the pointer, not a copy, and reads it when the scene is built, so the
    // table must still be alive then; the tests hold it in a local variable. With null the scene
    // keeps its own table.
    void Open(int stage, const StageMaster* master = nullptr) {
        UseLevels({{{"Chat", stage}}});
        RegisterScene("Chat", [master] {
            Content::Scenes::BuildChat();
            if (master != nullptr) {
                // Replaced inside the builder, so that the table is in place before the opened
                // level starts its chat.
                World::FindObjectOfType<ChatScene>()->stageMaster = *master;
            }
        });
        StepSeconds(1.1); // the ads are ready
        OpenLevel(1, "Chat");
    }

    static ChatScene& Scene() { return *World::FindObjectOfType<ChatScene>(); }
    static std::string Text(const char* key) { return LocalizeTextMaster::Get(key); }

    // The messages in the list, in order: "G:" hers, "B:" his, then the text.
    static std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (Engine::Transform* row : World::Find("MessageList")->transform().Children()) {
            const auto* balloon = row->gameObject().GetComponent<ChatBalloon>();
            // Children of the list without a balloon are not messages and are left out, so the
            // sizes compared in the tests count messages alone.
            if (balloon == nullptr) {
                continue;
            }
            out.push_back((row->gameObject().name == "BoyMessage" ? "B:" : "G:") +
                          balloon->messageBalloon->label->Text());
        }
        return out;
    }
    bool UntilChoice(double seconds = 6) {
        return StepUntil([] { return Scene().AwaitingChoice(); }, seconds);
    }
    // Waits for the turn first, since the buttons take a reply only then; indices start at 0. The
    // two frames afterwards let the tap be handled before the caller looks at marks or messages.
    void Choose(int index) {
        ASSERT_TRUE(UntilChoice());
        TapObject("SelectButton" + std::to_string(index));
        Step(2);
    }
    // Marks of the buttons, in order: 'G' right, 'B' wrong, '-' none, 'x' hidden.
    static std::string Marks() { return MiniGameTest::Marks(Scene().buttons); }
};

TEST_F(ChatSceneTest, MessagesArriveAfterTypingAndTheRightPathClears) {
    const StageMaster master = Fixture();
    Open(1, &master);
    EXPECT_TRUE(Shown("Typing"));
    EXPECT_EQ(Scene().titleCtrl->label->Text(), Text("CHAT_1_TITLE"));
    // 0.45 s and then 0.1 s more put the two checks on either side of the hint's 0.5 s.
    StepSeconds(0.45);
    EXPECT_FALSE(Shown("TapToSend"));
    StepSeconds(0.1);
    EXPECT_TRUE(Shown("TapToSend")) << "the hint at 0.5 s, while she is still typing";
    EXPECT_TRUE(Messages().empty());
    StepSeconds(1.0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"G:" + Text("CHAT_1_G1")});
    ASSERT_TRUE(UntilChoice());
    // Both of her opening lines arrive before the turn opens.
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Marks(), "---");

    Choose(1);
    EXPECT_EQ(Messages().back(), "B:" + Text("CHAT_2_P1B")) << "the reply is sent as his message";
    // The chosen button shows its own verdict and the others the opposite. Reply 2 is therefore
    // marked wrong here, although choosing it would clear the stage too.
    EXPECT_EQ(Marks(), "BGB");
    EXPECT_FALSE(Shown("TapToSend"));
    StepSeconds(0.4);
    EXPECT_FALSE(Scene().titleCtrl->transform().Find("Card")->gameObject().ActiveSelf())
        << "the title leaves with the first reply";
    EXPECT_TRUE(Shown("Typing"));
    ASSERT_TRUE(UntilChoice());
    // This turn has two replies, so the third button is hidden rather than left with its old text.
    EXPECT_EQ(Marks(), "--x") << "refilled for the next turn";
    const std::vector<std::string> before = Messages();
    // Reply 1 was sent, so her last two messages are the entries at index 1 of the two turns that
    // follow it.
    EXPECT_EQ(before[before.size() - 2], "G:" + Text("CHAT_2_R1B"));
    EXPECT_EQ(before.back(), "G:" + Text("CHAT_2_G2"));

    Choose(0);
    // Long enough for her answer and for the CLEAR entry after it, which adds no message of its
    // own: the latest balloon still holds her answer.
    StepSeconds(1.6);
    EXPECT_TRUE(Scene().Ended());
    EXPECT_TRUE(Scene()._girlChatBalloon->heartEffect->ActiveSelf());
    EXPECT_EQ(Scene()._girlChatBalloon->messageBalloon->label->Text(), Text("CHAT_2_R2A"));
    EXPECT_TRUE(PlayOut(2.0));
    StepSeconds(2.0);
    EXPECT_FALSE(Scene()._girlChatBalloon->heartEffect->ActiveSelf()) << "hearts for 2 s";
}

TEST_F(ChatSceneTest, WrongRepliesAndRepliesThatEndAtOnce) {
    struct Case {
        const char* name;
        int choice;
        std::string marks;
        bool cleared;
        bool herReply; // she answers before the end
    };
    // Reply 0 is wrong, so the other two buttons turn right; reply 2 is right, so the other two
    // turn wrong.
    for (const Case& c : {Case{"wrong: answered, then failed", 0, "BGG", false, true},
                          Case{"straight to the clear", 2, "BBG", true, false}}) {
        SCOPED_TRACE(c.name);
        NewGame();
        const StageMaster master = Fixture();
        Open(1, &master);
        Choose(c.choice);
        EXPECT_EQ(Marks(), c.marks);
        // Counted after the choice, so his own reply is already included and the difference below
        // is her answer alone.
        const std::size_t sent = Messages().size();
        StepSeconds(1.6);
        EXPECT_EQ(Messages().size(), sent + (c.herReply ? 1u : 0u));
        // Her effect shows on her latest message: the reply, or the line before the turn.
        const std::string latest = Scene()._girlChatBalloon->messageBalloon->label->Text();
        EXPECT_EQ(latest, Text(c.herReply ? "CHAT_2_R1A" : "CHAT_2_G1"));
        EXPECT_EQ(Scene()._girlChatBalloon->heartEffect->ActiveSelf(), c.cleared);
        EXPECT_EQ(Scene()._girlChatBalloon->angryEffeft->ActiveSelf(), !c.cleared);
        EXPECT_EQ(PlayOut(2.5), c.cleared);
        EXPECT_EQ(Shown("GameOverUI"), !c.cleared);
    }
}

TEST_F(ChatSceneTest, TheListKeepsTheNewestMessageAtTheBottom) {
    const StageMaster master = Fixture();
    Open(2, &master);
    // The list and its view are looked up once and measured again as rows are added; the first
    // checks need a list still shorter than the view.
    auto& list = *World::Find("MessageList")->GetComponent<Engine::RectTransform>();
    auto& view = *World::Find("MessageView")->GetComponent<Engine::RectTransform>();
    StepSeconds(2.0);
    EXPECT_LT(list.Height(), view.Height());
    EXPECT_FLOAT_EQ(list.transform().LocalPosition().y, 0.0f) << "a short list stays put";
    for (int turn = 0; turn < 6; ++turn) {
        Choose(0);
        // After the sixth reply the chat goes to its ending and no further turn opens, so the wait
        // is skipped for turn 5.
        ASSERT_TRUE(turn == 5 || UntilChoice());
    }
    Step(3);
    ASSERT_GT(list.Height(), view.Height());
    // The list is moved up by exactly the part that does not fit: a list 1000 high in a view of
    // 800 would stand at y = 200.
    EXPECT_FLOAT_EQ(list.transform().LocalPosition().y, list.Height() - view.Height());
    // The newest message's bottom edge is inside the visible area, the oldest is scrolled away.
    const auto corners = [](const Engine::RectTransform& r) {
        return r.WorldCorners();
    };
    // Corner 0 gives the bottom edge and corner 1 the top edge.
    const float viewBottom = corners(view)[0].y;
    const float viewTop = corners(view)[1].y;
    const auto& rows = list.transform().Children();
    const float newestBottom = corners(*rows.back()->gameObject().GetComponent<Engine::RectTransform>())[0].y;
    const float oldestTop = corners(*rows.front()->gameObject().GetComponent<Engine::RectTransform>())[1].y;
    EXPECT_GE(newestBottom, viewBottom - 0.5f);
    // The upper bound matters as well: the newest row must sit within 60 units of the bottom edge,
    // not merely somewhere in view.
    EXPECT_LT(newestBottom, viewBottom + 60.0f);
    EXPECT_GT(oldestTop, viewTop);
}

TEST_F(ChatSceneTest, ARewardedSkipClearsAndTheChatBehindItChangesNothing) {
    SetProfile({{"interstitial_ready", false}, {"rewarded_watched", true}});
    const StageMaster master = Fixture();
    Open(1, &master);
    // The skip is pressed with a turn open, which leaves the chat behind the result able to take a
    // reply.
    ASSERT_TRUE(UntilChoice());
    TapObject("SkipButton");
    EXPECT_TRUE(PlayOut(4.0));
    // Behind the result screen the chat still waits at the turn; a reply leading to a miss there
    // (her answer, then the marker) opens nothing more.
    Scene().SendMessage(0);
    StepSeconds(4.0);
    EXPECT_TRUE(Scene().Ended());
    EXPECT_FALSE(Shown("GameOverUI"));
    EXPECT_TRUE(Shown("ResultUI"));
}

TEST_F(ChatSceneTest, EveryStageHasItsOwnWallpaperAndTitle) {
    const int stages = static_cast<int>(Engine::Resources::Json("ChatStageMaster").at("stages").size());
    ASSERT_GE(stages, 8);
    Content::Scenes::RegisterChatPrefabs();
    const StageMaster master = StageMaster::Load();
    std::vector<std::string> looks;
    for (const StageData& stage : master.stages) {
        // The pair is compared, so two stages may share a wallpaper as long as their titles
        // differ.
        looks.push_back(stage.wallpaper + "|" + stage.title);
    }
    std::sort(looks.begin(), looks.end());
    // Sorting brings equal pairs together, and std::unique returns the end only if it found none
    // to drop.
    EXPECT_EQ(std::unique(looks.begin(), looks.end()), looks.end());
    // The last stage is opened with the scene's own table, so its wallpaper must match the last
    // row loaded above.
    Open(stages);
    ASSERT_NE(Scene().Wallpaper(), nullptr);
    EXPECT_EQ(Scene().Wallpaper()->name, master.stages.back().wallpaper);
}

} // namespace
} // namespace Velmora::Testing
