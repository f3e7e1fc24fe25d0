// Talk (and the chat and the shopping, whose reply buttons carry the same names): read the girl's line and
// the replies on the buttons, then tap one. The bot understands the conversation the way a player does: it
// knows the dates' scripts (the stage table), finds the turn whose replies are the ones on screen, and sees
// which replies she would not take. To clear it taps a reply she likes; to fail, one she does not. It waits a
// moment before each tap, as someone reading would.

#include "app/autoplay/ScenePlayer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/minigames/chat/StageMaster.h"
#include "game/minigames/shopping/StageMaster.h"
#include "game/minigames/talk/StageMaster.h"
#include "game/toolkit/LocalizeTextMaster.h"
#include "game/toolkit/MessageScript.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::App::Autoplay {
namespace {

constexpr float ReadSeconds = 0.6f;
constexpr int MaxButtons = 6;

using Script = std::vector<Game::MessageData>;

class ConversationPlayer : public ScenePlayer {
public:
    explicit ConversationPlayer(std::vector<Script> scripts) : scripts_(std::move(scripts)) {}

    void Update(Finger& finger, Intent intent) override {
        std::vector<Engine::GameObject*> buttons;
        std::vector<std::string> shown;
        for (int i = 0; i < MaxButtons; ++i) {
            Engine::GameObject* object = Find("SelectButton" + std::to_string(i));
            if (object == nullptr) {
                break;
            }
            auto* button = object->GetComponent<Engine::Button>();
            if (button == nullptr || !button->IsInteractable()) {
                buttons.clear();
                break;
            }
            buttons.push_back(object);
            const Engine::Transform* labelObject = object->transform().Find("Label");
            const auto* label =
                labelObject != nullptr ? labelObject->gameObject().GetComponent<Engine::Label>() : nullptr;
            shown.push_back(label != nullptr ? label->Text() : std::string());
        }
        if (buttons.empty()) {
            readingSince_.reset();
            return;
        }
        const double now = Engine::Time::GameTime();
        if (!readingSince_) {
            readingSince_ = now;
        }
        if (now - *readingSince_ < ReadSeconds || finger.Busy()) {
            return;
        }
        const int choice = Choose(shown, intent);
        finger.TapObject(*buttons[static_cast<std::size_t>(choice)]);
        readingSince_.reset();
    }

private:
    // The reply to tap among those shown, in button order.
    [[nodiscard]] int Choose(const std::vector<std::string>& shown, Intent intent) const {
        for (const Script& script : scripts_) {
            for (std::size_t i = 0; i < script.size(); ++i) {
                if (!script[i].player || !Matches(script[i], shown)) {
                    continue;
                }
                std::optional<int> right;
                std::optional<int> wrong;
                for (std::size_t c = 0; c < shown.size(); ++c) {
                    const bool isWrong =
                        Game::MessageScript::IsWrongChoice(script, static_cast<int>(i), static_cast<int>(c));
                    if (isWrong && !wrong) {
                        wrong = static_cast<int>(c);
                    }
                    if (!isWrong && !right) {
                        right = static_cast<int>(c);
                    }
                }
                if (intent == Intent::Fail && wrong) {
                    return *wrong;
                }
                if (intent == Intent::Clear && right) {
                    return *right;
                }
                return 0;
            }
        }
        return 0; // a turn it does not know: any reply
    }

    [[nodiscard]] static bool Matches(const Game::MessageData& entry, const std::vector<std::string>& shown) {
        if (entry.messages.size() < shown.size()) {
            return false;
        }
        for (std::size_t c = 0; c < shown.size(); ++c) {
            if (LocalizeTextMaster::Get(entry.messages[c]) != shown[c]) {
                return false;
            }
        }
        return true;
    }

    std::vector<Script> scripts_;
    std::optional<double> readingSince_;
};

} // namespace

std::unique_ptr<ScenePlayer> MakeConversationPlayer(std::vector<std::vector<Game::MessageData>> scripts) {
    return std::make_unique<ConversationPlayer>(std::move(scripts));
}

std::unique_ptr<ScenePlayer> MakeChatPlayer() {
    std::vector<Script> scripts;
    for (const Game::Chat::StageData& stage : Game::Chat::StageMaster::Load().stages) {
        scripts.push_back(stage.messages);
    }
    return MakeConversationPlayer(std::move(scripts));
}

// The compliments of each shopping stage, as a one-turn conversation: she likes only the right one.
std::unique_ptr<ScenePlayer> MakeShoppingPlayer() {
    std::vector<Script> scripts;
    for (const Game::Shopping::StageData& stage : Game::Shopping::StageMaster::Load().stages) {
        Game::MessageData reaction{false, {}};
        for (std::size_t i = 0; i < stage.messages.size(); ++i) {
            reaction.messages.emplace_back(static_cast<int>(i) == stage.correctIndex
                                               ? Game::MessageScript::ClearMessage
                                               : Game::MessageScript::MissMessage);
        }
        scripts.push_back({Game::MessageData{true, stage.messages}, reaction});
    }
    return MakeConversationPlayer(std::move(scripts));
}

std::unique_ptr<ScenePlayer> MakeTalkPlayer() {
    std::vector<Script> scripts;
    for (const Game::Talk::StageData& stage : Game::Talk::StageMaster::Load().stages) {
        scripts.push_back(stage.messages);
    }
    return MakeConversationPlayer(std::move(scripts));
}

} // namespace Velmora::App::Autoplay
