#include "game/toolkit/MessageBalloon.h"

#include "tests/support/GameTest.h"

#include "content/ui/Conversation.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/toolkit/LocalizeTextMaster.h"
#include "game/toolkit/MessageButton.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora::Testing {
namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::World;
using Game::MessageBalloon;
using Game::MessageButton;

constexpr float MaxWidth = 900.0f;
const char* const ShortKey = "TALK_7_R3C"; // "...Me too."
const char* const LongKey = "TALK_5_R1B";  // a line that needs two rows at full width

class MessageBalloonTest : public GameTest {
protected:
    void Build(const std::string& language = "en") {
        Engine::Application::SetLanguageCode(language);
        GameObject& canvas = Engine::Ui::CreateCanvas("Canvas");
        balloon_ = &Content::Ui::BuildMessageBalloon(canvas, "GirlBalloon", {.maxWidth = MaxWidth});
        // As in the chat's message list.
        chatBalloon_ =
            &Content::Ui::BuildMessageBalloon(canvas, "ChatBalloon", {.maxWidth = 700, .fontSize = 46});
        button_ = &Content::Ui::BuildMessageButton(canvas, "SelectButton0", 0, {0, 300});
        Step(2); // started, laid out
    }

    // Hidden, refilled and shown again, as a scene changes its line.
    void Say(const std::string& key, MessageBalloon* balloon = nullptr) {
        balloon = balloon != nullptr ? balloon : balloon_;
        balloon->gameObject().SetActive(false);
        balloon->Set(key);
        balloon->gameObject().SetActive(true);
        Step(3); // fitted, limited when too wide, then laid out at the limit
    }

    [[nodiscard]] RectTransform& Fitted(const MessageBalloon* balloon = nullptr) const {
        return *(balloon != nullptr ? balloon : balloon_)->balloonSizeFitter->GetComponent<RectTransform>();
    }
    [[nodiscard]] int Lines() const { return static_cast<int>(balloon_->label->Layout().lineWidths.size()); }

    MessageBalloon* balloon_ = nullptr;
    MessageBalloon* chatBalloon_ = nullptr;
    MessageButton* button_ = nullptr;
};

TEST_F(MessageBalloonTest, FitsShortTextsClampsLongOnesAndRefitsOnlyWhenHidden) {
    Build();
    ASSERT_FLOAT_EQ(balloon_->MaxWidth(), MaxWidth);

    Say(ShortKey);
    EXPECT_LT(Fitted().Width(), MaxWidth * 0.6f);
    EXPECT_EQ(Lines(), 1);

    Say(LongKey);
    EXPECT_FLOAT_EQ(Fitted().Width(), MaxWidth);
    EXPECT_GE(Lines(), 2) << "wraps inside the limit";
    EXPECT_GE(Fitted().Height(), balloon_->label->Layout().height) << "the height follows the wrapped text";

    // Changed without hiding: the clamped width stays.
    balloon_->Set(ShortKey);
    Step(3);
    EXPECT_FLOAT_EQ(Fitted().Width(), MaxWidth);

    // Hidden and shown again: back to the text's own width.
    Say(ShortKey);
    EXPECT_LT(Fitted().Width(), MaxWidth * 0.6f);
}

TEST_F(MessageBalloonTest, ReplyMarks) {
    Build();
    struct Case {
        const char* name;
        void (*act)(MessageButton&);
        bool good;
        bool bad;
    };
    const Case cases[] = {
        {"right", [](MessageButton& b) { b.SetResult(true); }, true, false},
        {"wrong", [](MessageButton& b) { b.SetResult(false); }, false, true},
        {"wrong, then reset",
         [](MessageButton& b) {
             b.SetResult(false);
             b.ResetResult();
         },
         false, false},
        {"right, then wrong",
         [](MessageButton& b) {
             b.SetResult(true);
             b.SetResult(false);
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button_->ResetResult();
        c.act(*button_);
        EXPECT_EQ(button_->good->ActiveSelf(), c.good);
        EXPECT_EQ(button_->bad->ActiveSelf(), c.bad);
    }
    button_->SetMessage("TALK_1_P1A");
    EXPECT_EQ(button_->label->Text(), LocalizeTextMaster::Get("TALK_1_P1A"));
    button_->SetInteractable(false);
    EXPECT_FALSE(button_->button->interactable);
    button_->SetActive(false);
    EXPECT_FALSE(button_->gameObject().ActiveSelf());
}

// Every line and reply of the conversations (the talk's balloon, the chat's narrower one, the
// shopping's compliments, her wish for a flower), in the languages
// with the longest texts and the CJK faces: a line wraps inside the balloon and the balloon holds all of it;
// a reply fits its button, shrunk if need be.
TEST_F(MessageBalloonTest, EveryConversationTextFitsInEveryLanguage) {
    for (const char* language : {"en", "de", "ru", "fr", "ja", "ko", "zh-Hans", "zh-Hant"}) {
        SCOPED_TRACE(language);
        NewGame();
        Build(language);
        int checked = 0;
        for (const LocalizeTextData& row : LocalizeTextMaster::Instance().data) {
            // Her wish in pick the flower uses the talk's balloon ("PICK_FLOWER_3").
            const bool talk = row.key.rfind("TALK_", 0) == 0 ||
                              (row.key.rfind("PICK_FLOWER_", 0) == 0 && row.key.size() == 13);
            const bool chat = row.key.rfind("CHAT_", 0) == 0;
            // The shopping compliments are replies too ("SHOPPING_3_B").
            const bool shop = row.key.rfind("SHOPPING_", 0) == 0 && row.key.size() == 12;
            if ((!talk && !chat && !shop) || row.key.find("PURPOSE") != std::string::npos ||
                row.key.find("TITLE") != std::string::npos || row.key == "CHAT_HINT") {
                continue;
            }
            SCOPED_TRACE(row.key);
            ++checked;
            const bool reply = shop || row.key.find("_P") != std::string::npos;
            if (reply) {
                button_->SetMessage(row.key);
                const Engine::Label& label = *button_->label;
                EXPECT_LE(label.PreferredHeight(), label.rectTransform().Height() + 0.5f);
                EXPECT_LE(label.Layout().width, label.rectTransform().Width() + 0.5f);
                continue;
            }
            MessageBalloon* balloon = talk ? balloon_ : chatBalloon_;
            Say(row.key, balloon);
            const Engine::Label& label = *balloon->label;
            EXPECT_LE(Fitted(balloon).Width(), balloon->MaxWidth() + 0.5f);
            // Closing punctuation may hang into the padding, never out of the balloon.
            EXPECT_LE(label.Layout().width, Fitted(balloon).Width()) << "no line runs out";
            EXPECT_LE(label.Layout().height, label.rectTransform().Height() + 0.5f) << "no line cut off";
        }
        EXPECT_GT(checked, 200);
    }
}

} // namespace
} // namespace Velmora::Testing
