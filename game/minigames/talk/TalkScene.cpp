/*
 * Steps through a scripted conversation, one entry at a time. Each UpdateMessage routine handles a
 * single entry: a girl's line moves on through GoNextMessage, which starts the next routine, while
 * a player's turn ends the routine and waits for SendMessage. messageIndex is the place in the
 * script and selectIndex the last reply, which picks the variant of later entries. ended_ is set
 * once, by a marker or a rewarded skip, and blocks further steps.
 */
#include "TalkScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/Log.h"
#include "game/services/HapticManager.h"

namespace Velmora::Game::Talk {
namespace {

using Engine::Routine;

constexpr float LinePauseSeconds = 1.0f;
constexpr float ReactionSeconds = 1.7f;
constexpr float SkipResultDelaySeconds = 0.2f;

} // namespace

void TalkScene::Awake() {
    if (boyCtrl) {
        boyCtrl->OnSkinLoadedAsObservable()
            .Subscribe([this] {
                // Runs on each skin load, to put the newly loaded model in the sitting pose.
                if (boyCtrl) {
                    boyCtrl->PlayAnimation("SittingIdle", 0);
                }
            })
            .AddTo(*this);
    }
    if (girlCtrl) {
        girlCtrl->OnSkinLoadedAsObservable()
            .Subscribe([this] {
                if (girlCtrl) {
                    girlCtrl->PlayAnimation("SittingIdle", 0);
                }
            })
            .AddTo(*this);
    }
    for (std::size_t i = 0; i < selectButtons.size(); ++i) {
        MessageButton* button = selectButtons[i].Get();
        if (button == nullptr) {
            continue;
        }
        const int index = static_cast<int>(i);
        button->OnClickAsObservable().Subscribe([this, index] { SendMessage(index); }).AddTo(*this);
        button->SetActive(false);
    }
    OnClearRewardAsObservable()
        .Subscribe([this](bool rewarded) {
            if (rewarded) {
                OnSkipRewarded();
            }
        })
        .AddTo(*this);
}

void TalkScene::Init(int stage) {
    // The scene keeps its own copy of the stage, so entries referred to during play belong to the
    // scene.
    stageData = stageMaster.Get(stage);
    messageIndex = 0;
    selectIndex = 0;
    if (!stageData.background.empty() && Engine::Prefabs::Has(stageData.background)) {
        Engine::GameObject& background = Engine::Instantiate(Engine::Prefabs::Get(stageData.background));
        background.SetActive(true);
        background_ = background;
    }
    update_ = Engine::StartRoutine(*this, UpdateMessage());
}

Routine TalkScene::UpdateMessage() {
    co_await Engine::WaitForSeconds(LinePauseSeconds);
    // The conversation may have ended during the pause.
    if (ended_) {
        co_return;
    }
    if (messageIndex < 0 || static_cast<std::size_t>(messageIndex) >= stageData.messages.size()) {
        // The stage table's check rules this out; a script edited past it must not read on.
        Engine::Log::Error("Talk: the conversation ran past its last entry without an end marker");
        co_return;
    }
    const MessageData& entry = stageData.messages[static_cast<std::size_t>(messageIndex)];
    if (entry.player) {
        MessageButton::OfferChoices(selectButtons, entry.messages);
        awaiting_ = true;
        // The routine stops here; SendMessage resumes the conversation when a reply is clicked.
        co_return;
    }
    if (messageBalloon) {
        messageBalloon->gameObject().SetActive(false);
        // The text depends on selectIndex, so her line can answer the player's last reply.
        messageBalloon->Set(GetSelectMessage());
        messageBalloon->gameObject().SetActive(true);
    }
    GoNextMessage();
}

// Gives an empty string outside the script. GoNextMessage takes that for an ordinary entry, and
// UpdateMessage then logs the error after its pause.
std::string TalkScene::GetSelectMessage() const {
    if (messageIndex < 0 || static_cast<std::size_t>(messageIndex) >= stageData.messages.size()) {
        return {};
    }
    return MessageScript::Variant(stageData.messages[static_cast<std::size_t>(messageIndex)], selectIndex);
}

void TalkScene::GoNextMessage() {
    if (ended_) {
        return;
    }
    // Advances first, then tests the new entry for an end marker. If the player picks reply 1 at
    // entry 2, entry 3 is read with selectIndex 1; should that variant be MissMessage, GameOver
    // starts without the marker ever being shown as text.
    messageIndex += 1;
    const std::string m = GetSelectMessage();
    if (m == ClearMessage) {
        ended_ = true;
        Engine::StartRoutine(*this, GameClear());
    } else if (m == MissMessage) {
        ended_ = true;
        Engine::StartRoutine(*this, GameOver());
    } else {
        update_ = Engine::StartRoutine(*this, UpdateMessage());
    }
}

bool TalkScene::CheckSelectResult() const {
    return !MessageScript::IsWrongChoice(stageData.messages, messageIndex, selectIndex);
}

void TalkScene::SendMessage(int index) {
    // One reply per turn: a second click in the same frame, or one after the end, is no answer.
    if (!awaiting_ || ended_) {
        return;
    }
    awaiting_ = false;
    selectIndex = index;
    // Must come after selectIndex is set and before GoNextMessage moves messageIndex, since the
    // check reads both.
    const bool right = CheckSelectResult();
    MessageButton::MarkChoice(selectButtons, index, right);
    HapticManager::ImpactMedium();
    GoNextMessage();
}

void TalkScene::HideMessages() {
    if (messageBalloon) {
        messageBalloon->gameObject().SetActive(false);
    }
    for (const Engine::Ref<MessageButton>& button : selectButtons) {
        if (button) {
            button->SetActive(false);
        }
    }
}

void TalkScene::OnSkipRewarded() {
    if (ended_) {
        return;
    }
    ended_ = true;
    awaiting_ = false;
    // Cancels the entry still waiting out its pause, so no line appears behind the result screen.
    update_.Stop();
    HideMessages();
    ShowGameClearUI(SkipResultDelaySeconds);
}

Routine TalkScene::GameClear() {
    HideInGameUI();
    if (girlCtrl) {
        girlCtrl->SetHeartEffect(true, false);
        girlCtrl->SetFace(FaceType::Smile);
    }
    co_await Engine::WaitForSeconds(ReactionSeconds);
    ShowGameClearUI(0);
    // Hidden only now, so the last line and the marked reply stay in view during her reaction.
    HideMessages();
}

Routine TalkScene::GameOver() {
    HideInGameUI();
    if (girlCtrl) {
        girlCtrl->SetAngryEffect(true);
        girlCtrl->SetFace(FaceType::Upset);
    }
    co_await Engine::WaitForSeconds(ReactionSeconds);
    ShowGameOverUI();
    HideMessages();
}

} // namespace Velmora::Game::Talk
