/*
 * Plays one payment at the table and ends the level on the first verdict of the keypad. Init turns
 * the stage number into an index and starts GameLogic, which moves the camera, swipes the card,
 * arms the pad with the code and waits for its answer. A rewarded skip can cut in at any point
 * before the outcome; decided_ ensures that only one of the two ends the level.
 */
#include "MealsPaymentScene.h"

#include "engine/async/First.h"
#include "engine/core/Prefab.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <algorithm>
#include <optional>

namespace Velmora::Game::MealsPayment::Scripts {
namespace {

constexpr float TableSeconds = 0.8f;
constexpr float TerminalSeconds = 1.1f;
constexpr float VerdictPauseSeconds = 1.5f;
constexpr float ClearDelaySeconds = 1.7f;
constexpr float SkipClearDelaySeconds = 0.2f;

void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Text without the placeholder comes back unchanged: "Push {0}" with "1234" gives "Push 1234", but
// a translation lacking "{0}" would not show the code.
std::string ReplaceFirst(std::string text, const std::string& what, const std::string& with) {
    if (const auto at = text.find(what); at != std::string::npos) {
        text.replace(at, what.size(), with);
    }
    return text;
}

} // namespace

std::string MealsPaymentScene::InstructionFor(const std::string& code) {
    return LocalizeTextMaster::Get(TitleKey) + "\n " +
           ReplaceFirst(LocalizeTextMaster::Get(PushKey), "{0}", code);
}

void MealsPaymentScene::Awake() {
    for (ModelController* character :
         {static_cast<ModelController*>(girlCtrl.Get()), static_cast<ModelController*>(boyCtrl.Get())}) {
        if (character == nullptr) {
            continue;
        }
        // The callback holds a Ref rather than the raw pointer, so it can test whether the
        // character still exists when a skin loads.
        Engine::Ref<ModelController> who = *character;
        character->OnSkinLoadedAsObservable()
            .Subscribe([who] {
                if (who) {
                    who->PlayAnimation(SittingState, 0);
                }
            })
            .AddTo(*this);
    }
    // A watched skip video pays for the meal: the level clears like a right code.
    OnClearRewardAsObservable()
        .Subscribe([this](bool rewarded) {
            if (rewarded) {
                ClearWithRewardSkip();
            }
        })
        .AddTo(*this);
}

void MealsPaymentScene::Init(int stage) {
    // Stages beyond the table come round again from the first rather than leaving nothing to type.
    if (!secrets.empty()) {
        const int count = static_cast<int>(secrets.size());
        // Adding count keeps the result in 0..count - 1 even for a negative remainder. With 5
        // secrets, stage 7 gives 6 % 5 = 1, and stage 0 gives (-1 + 5) % 5 = 4.
        const int index = ((stage - 1) % count + count) % count;
        // The index wraps by the number of secrets, so a shorter stage table has no row for some
        // stages; those play without a place.
        if (index < stageMaster.Max()) {
            const std::string& place = stageMaster.stages[static_cast<std::size_t>(index)].place;
            if (Engine::Prefabs::Has(place)) {
                place_ = Engine::Instantiate(Engine::Prefabs::Get(place));
            }
        }
        logic_ = Engine::StartRoutine(*this, GameLogic(index));
    }
}

void MealsPaymentScene::ClearWithRewardSkip() {
    if (decided_) {
        return;
    }
    decided_ = true;
    // Stops the routine wherever it waits, so it cannot switch the camera or arm the pad after the
    // celebration has begun.
    logic_.Stop();
    SetShown(purpose.Get(), false);
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Smile);
        girlCtrl->SetHeartEffect(true, false);
    }
    if (cameraManager) {
        cameraManager->Switch(4);
    }
    ShowGameClearUI(SkipClearDelaySeconds);
}

Engine::Routine MealsPaymentScene::GameLogic(int index) {
    const std::string code = secrets[static_cast<std::size_t>(index)];
    if (secretText) {
        secretText->SetText(InstructionFor(code));
    }
    if (cameraManager) {
        cameraManager->Switch(1);
    }
    SetShown(tapToStartUI.Get(), false);
    SetShown(purpose.Get(), true);
    co_await Engine::WaitForSeconds(TableSeconds);

    if (cameraManager) {
        cameraManager->Switch(3);
    }
    co_await Engine::WaitForSeconds(TerminalSeconds);

    if (_cardSwipe) {
        _cardSwipe->StartMove();
    }
    SetShown(swipeUI.Get(), false);
    if (!pass) {
        co_return;
    }
    pass->SetPass(code);
    // No wait separates this from SetPass, so a verdict cannot slip by before it is awaited. Only
    // the first one counts: a wrong code ends the level even though the pad would accept another
    // try.
    auto verdict = Engine::First(pass->OnCorrectAsObservable());
    const std::optional<bool> right = co_await verdict;
    // An empty result carries no verdict, so neither ending is shown.
    if (!right) {
        co_return;
    }
    // decided_ is still false during this pause, so a rewarded skip arriving now clears the level
    // even after a wrong code.
    co_await Engine::WaitForSeconds(VerdictPauseSeconds);
    if (decided_) {
        co_return;
    }
    decided_ = true;
    if (*right) {
        SetShown(purpose.Get(), false);
        if (girlCtrl) {
            girlCtrl->SetFace(FaceType::Smile);
            girlCtrl->SetHeartEffect(true, false);
        }
        if (cameraManager) {
            cameraManager->Switch(4);
        }
        ShowGameClearUI(ClearDelaySeconds);
    } else {
        ShowGameOverUI();
    }
}

} // namespace Velmora::Game::MealsPayment::Scripts
