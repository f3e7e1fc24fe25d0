#pragma once
// The talk mini-game: a scripted conversation at a table. The girl speaks in a balloon; at the
// player's turns the reply buttons offer answers, each marked right or wrong at once; she
// answers, and the script decides whether the date goes on, ends well or ends badly.
//
//   auto& talk = root.AddComponent<Talk::TalkScene>();
//   talk.stageMaster = Talk::StageMaster::Load(); talk.boyCtrl = boy; talk.girlCtrl = girl;
//   talk.messageBalloon = balloon; talk.selectButtons = {a, b, c};
//   // the flow then calls talk.Init(stage)
//
// Timing: every script entry shows after a 1 s pause. A girl's line replaces the last one
// (the balloon is hidden, refilled and shown, so it refits to the new text); the player's turn
// fills the buttons and waits for a click. Cleared or failed, her reaction shows for 1.7 s before
// the result or game-over screen. A rewarded skip ends the conversation where it is.
//
// Prefab fields are names (Engine::Prefabs); an empty or unregistered name spawns nothing.

#include "engine/async/Routines.h"
#include "engine/core/Ref.h"
#include "game/flow/GameSceneBase.h"
#include "game/minigames/talk/StageMaster.h"
#include "game/toolkit/CharacterControllers.h"
#include "game/toolkit/MessageBalloon.h"
#include "game/toolkit/MessageButton.h"
#include "game/toolkit/MessageScript.h"

#include <string>
#include <vector>

namespace Velmora::Game::Talk {

class TalkScene : public GameSceneBase {
public:
    static constexpr const char* ClearMessage = MessageScript::ClearMessage;
    static constexpr const char* MissMessage = MessageScript::MissMessage;

    // Content.
    StageMaster stageMaster;
    Engine::Ref<BoyController> boyCtrl;
    Engine::Ref<GirlController> girlCtrl;
    Engine::Ref<MessageBalloon> messageBalloon;
    std::vector<Engine::Ref<MessageButton>> selectButtons;

    // Run time.
    StageData stageData;
    int messageIndex = 0;
    int selectIndex = 0;

    void Awake() override;
    void Init(int stage) override;

    void SendMessage(int index);
    void GoNextMessage();
    [[nodiscard]] bool CheckSelectResult() const;
    [[nodiscard]] std::string GetSelectMessage() const;
    void HideMessages();

    // The player's turn is up and no reply was taken yet.
    [[nodiscard]] bool AwaitingChoice() const { return awaiting_; }
    // The conversation has ended (a marker, or a rewarded skip).
    [[nodiscard]] bool Ended() const { return ended_; }
    // The background object instantiated for the stage (null before Init).
    [[nodiscard]] Engine::GameObject* Background() const { return background_.Get(); }

private:
    Engine::Routine UpdateMessage();
    Engine::Routine GameClear();
    Engine::Routine GameOver();
    void OnSkipRewarded();

    Engine::RoutineHandle update_;
    Engine::Ref<Engine::GameObject> background_;
    bool awaiting_ = false;
    bool ended_ = false;
};

} // namespace Velmora::Game::Talk
