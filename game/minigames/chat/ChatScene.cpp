/*
 * Drives a scripted conversation by stepping messageIndex through the stage's entries.
 * UpdateMessage handles one entry: on her turn it types, posts and moves on by itself, while on
 * the player's turn it offers the choices and stops until SendMessage picks up the thread. Both
 * ways meet in GoNextMessage, which either starts UpdateMessage for the next entry or ends the
 * chat at a marker. selectIndex carries the latest reply forward, and ended_ closes the chat to
 * further steps.
 */
#include "ChatScene.h"

#include "engine/core/Prefab.h"
#include "engine/platform/Log.h"
#include "engine/render/sprites/Sprites.h"
#include "game/room/SkinMaster.h"
#include "game/services/HapticManager.h"
#include "game/toolkit/UiObjects.h"

namespace Velmora::Game::Chat {
namespace {

using Engine::Routine;

constexpr float TypingSeconds = 1.5f;
constexpr float HintDelaySeconds = 0.5f;
constexpr float ClearResultDelaySeconds = 1.7f;
constexpr float EffectSeconds = 2.0f;
constexpr float SkipResultDelaySeconds = 0.2f;

using UiObjects::Show;

} // namespace

void ChatScene::Awake() {
    if (girlIcon) {
        const SkinData* girl = SkinMasterPack::Get().GetCurrentGirlSkin();
        if (girl != nullptr && !girl->icon.empty() && Engine::Sprites::Has(girl->icon)) {
            girlIcon->sprite = Engine::Sprites::Get(girl->icon);
        }
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (MessageButton* button = buttons[i].Get()) {
            // Copied for each button, so every callback keeps its own position, which is also the
            // index of the reply it sends.
            const int index = static_cast<int>(i);
            button->OnClickAsObservable().Subscribe([this, index] { SendMessage(index); }).AddTo(*this);
        }
    }
    // The chat itself runs on behind the result screen.
    OnClearRewardAsObservable()
        .Subscribe([this](bool rewarded) {
            // A reward that arrives once the chat has reached its end is ignored, since that end
            // opens its own screen. Otherwise only skipped_ is set, not ended_, so the remaining
            // messages keep coming.
            if (rewarded && !ended_) {
                skipped_ = true;
                ShowGameClearUI(SkipResultDelaySeconds);
            }
        })
        .AddTo(*this);
}

void ChatScene::Init(int stage) {
    stageData = stageMaster.Get(stage);
    messageIndex = 0;
    selectIndex = 0;
    if (!stageData.wallpaper.empty() && Engine::Prefabs::Has(stageData.wallpaper)) {
        Engine::GameObject& wallpaper = Engine::Instantiate(Engine::Prefabs::Get(stageData.wallpaper));
        wallpaper.SetActive(true);
        wallpaper_ = wallpaper;
    }
    if (titleCtrl) {
        titleCtrl->SetTitle(stageData.title);
    }
    Engine::StartRoutine(*this, UpdateMessage());
    Engine::StartRoutine(*this, ShowHint());
}

Routine ChatScene::ShowHint() {
    co_await Engine::WaitForSeconds(HintDelaySeconds);
    // Her opening message cannot move the index this early, as typing takes 1.5 s against the
    // hint's 0.5 s. Only a reply sent at once does, and then the hint is no longer needed.
    if (messageIndex == 0) {
        Show(tapToSendMessage.Get(), true);
    }
}

Routine ChatScene::UpdateMessage() {
    if (messageIndex < 0 || static_cast<std::size_t>(messageIndex) >= stageData.messages.size()) {
        // The stage table's check rules this out; a script edited past it must not read on.
        Engine::Log::Error("Chat: the conversation ran past its last entry without an end marker");
        co_return;
    }
    const MessageData& entry = stageData.messages[static_cast<std::size_t>(messageIndex)];
    if (entry.player) {
        MessageButton::OfferChoices(buttons, entry.messages);
        awaiting_ = true;
        // The routine ends here instead of waiting; the click on a reply continues the chat
        // through SendMessage.
        co_return;
    }
    Show(typing.Get(), true);
    co_await Engine::WaitForSeconds(TypingSeconds);
    Show(typing.Get(), false);
    if (balloonCreator) {
        // selectIndex still holds the player's last choice, so her line can answer that reply.
        // Before any reply it is 0.
        ChatBalloon* balloon = balloonCreator->Create(GetSelectMessage(), false);
        _girlChatBalloon =
            balloon != nullptr ? Engine::Ref<ChatBalloon>(*balloon) : Engine::Ref<ChatBalloon>();
    }
    GoNextMessage();
}

std::string ChatScene::GetSelectMessage() const {
    if (messageIndex < 0 || static_cast<std::size_t>(messageIndex) >= stageData.messages.size()) {
        return {};
    }
    return MessageScript::Variant(stageData.messages[static_cast<std::size_t>(messageIndex)], selectIndex);
}

void ChatScene::GoNextMessage() {
    if (ended_) {
        return;
    }
    // The index moves before the text is read, so the markers are looked for in the entry about to
    // be played and never appear as a balloon. Past the last entry the text is empty, matches no
    // marker here, and UpdateMessage logs the error.
    messageIndex += 1;
    const std::string m = GetSelectMessage();
    if (skipped_ && MessageScript::IsMarker(m)) {
        // Cleared by the skip already: the chat behind the result screen ends quietly, so it
        // neither opens the result a second time nor a game-over screen over it.
        ended_ = true;
        return;
    }
    if (m == ClearMessage) {
        ended_ = true;
        Engine::StartRoutine(*this, GameClear());
    } else if (m == MissMessage) {
        ended_ = true;
        Engine::StartRoutine(*this, GameOver());
    } else {
        Engine::StartRoutine(*this, UpdateMessage());
    }
}

bool ChatScene::CheckSelectResult() const {
    return !MessageScript::IsWrongChoice(stageData.messages, messageIndex, selectIndex);
}

void ChatScene::SendMessage(int index) {
    // One reply per turn: a second click in the same frame is no answer.
    if (!awaiting_ || ended_) {
        return;
    }
    awaiting_ = false;
    // Stored before the balloon is made and the choice is checked, because both read selectIndex.
    selectIndex = index;
    if (balloonCreator) {
        (void)balloonCreator->Create(GetSelectMessage(), true);
    }
    if (titleCtrl) {
        titleCtrl->Hide();
    }
    Show(tapToSendMessage.Get(), false);
    // Judged while messageIndex still points at the player's entry; GoNextMessage below moves it
    // on.
    const bool right = CheckSelectResult();
    MessageButton::MarkChoice(buttons, index, right);
    HapticManager::ImpactMedium();
    GoNextMessage();
}

Routine ChatScene::GameClear() {
    ChatBalloon* latest = _girlChatBalloon.Get();
    if (latest != nullptr) {
        latest->SetHeartEffectActive(true);
    }
    ShowGameClearUI(ClearResultDelaySeconds);
    co_await Engine::WaitForSeconds(EffectSeconds);
    // Looked up again instead of reusing latest, since the balloon may have been destroyed during
    // the wait.
    if (ChatBalloon* still = _girlChatBalloon.Get()) {
        still->SetHeartEffectActive(false);
    }
}

Routine ChatScene::GameOver() {
    HideInGameUI();
    if (ChatBalloon* latest = _girlChatBalloon.Get()) {
        latest->SetAngryEffectActive(true);
    }
    co_await Engine::WaitForSeconds(EffectSeconds);
    if (ChatBalloon* still = _girlChatBalloon.Get()) {
        still->SetAngryEffectActive(false);
    }
    ShowGameOverUI();
}

} // namespace Velmora::Game::Chat
