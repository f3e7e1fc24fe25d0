#pragma once
// The chat mini-game: a messaging app on the boy's phone. Her messages arrive one by one after a
// typing indicator; at the player's turns the reply buttons offer answers; the chosen one is sent
// as his message, every button is marked right or wrong, and the script decides whether the
// chat goes on, ends well or ends badly. The list keeps the newest message at its bottom.
//
//   auto& chat = root.AddComponent<Chat::ChatScene>();
//   chat.stageMaster = Chat::StageMaster::Load(); chat.titleCtrl = title; chat.buttons = {a, b, c};
//   chat.balloonCreator = list; chat.typing = dots; chat.tapToSendMessage = hint;
//   // the flow then calls chat.Init(stage)
//
// Timing: her message shows 1.5 s after the typing indicator appears; the hint to tap a reply
// shows 0.5 s after the start unless a reply was already sent. Cleared: the result screen after
// 1.7 s, hearts on her latest message for 2 s. Failed: anger on it for 2 s, then the game-over
// screen. A rewarded skip shows the result screen after 0.2 s and lets the chat run on behind it
// (an end it reaches then changes nothing).

#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/flow/GameSceneBase.h"
#include "game/minigames/chat/ChatBalloon.h"
#include "game/minigames/chat/StageMaster.h"
#include "game/minigames/chat/TitleController.h"
#include "game/toolkit/MessageButton.h"
#include "game/toolkit/MessageScript.h"

#include <string>
#include <vector>

namespace Velmora::Game::Chat {

class ChatScene : public GameSceneBase {
public:
    static constexpr const char* ClearMessage = MessageScript::ClearMessage;
    static constexpr const char* MissMessage = MessageScript::MissMessage;

    // Content.
    StageMaster stageMaster;
    Engine::Ref<TitleController> titleCtrl;
    Engine::Ref<Engine::Image> girlIcon;
    std::vector<Engine::Ref<MessageButton>> buttons;
    Engine::Ref<ChatBalloonCreator> balloonCreator;
    Engine::Ref<Engine::GameObject> typing;
    Engine::Ref<Engine::GameObject> tapToSendMessage;

    // Run time.
    StageData stageData;
    Engine::Ref<ChatBalloon> _girlChatBalloon;
    int messageIndex = 0;
    int selectIndex = 0;

    void Awake() override;
    void Init(int stage) override;

    void SendMessage(int index);
    void GoNextMessage();
    [[nodiscard]] bool CheckSelectResult() const;
    [[nodiscard]] std::string GetSelectMessage() const;

    [[nodiscard]] bool AwaitingChoice() const { return awaiting_; }
    [[nodiscard]] bool Ended() const { return ended_; }
    // The wallpaper object instantiated for the stage (null when it has none).
    [[nodiscard]] Engine::GameObject* Wallpaper() const { return wallpaper_.Get(); }

private:
    Engine::Routine UpdateMessage();
    Engine::Routine ShowHint();
    Engine::Routine GameClear();
    Engine::Routine GameOver();

    Engine::Ref<Engine::GameObject> wallpaper_;
    bool awaiting_ = false;
    bool ended_ = false;
    bool skipped_ = false; // cleared through the skip button's video
};

} // namespace Velmora::Game::Chat
