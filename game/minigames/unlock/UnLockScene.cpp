/*
 * Plays the passcode round through coroutines started from Init and from key presses. Init places
 * the surroundings, starts SetGame for the opening and routes key clicks to OnButtonDown, which
 * starts one HandleButton per press. HandleButton appends to _currentPass and compares it with
 * _answerPass, while a watcher on _currentPass redraws the dots through SetOnOffs, so code that
 * changes the entry need not refresh them. The right code and a rewarded skip both end in Clear,
 * where cleared_ keeps the result screen from being asked for twice.
 */
#include "UnLockScene.h"

#include "engine/audio/Audio.h"
#include "engine/core/Prefab.h"
#include "engine/rx/FrameSources.h"
#include "engine/ui/Ui.h"
#include "game/services/HapticManager.h"
#include "game/toolkit/TransformExtensions.h"

namespace Velmora::UnLock {
namespace {

constexpr float OpeningSeconds = 1.6f;
constexpr float SecondCameraSeconds = 0.01f;
constexpr float ClearDelaySeconds = 1.8f;
constexpr float SkipClearDelaySeconds = 0.2f;
constexpr float FurtherOpeningSeconds = 0.2f;

// Null objects and objects already in the wanted state are skipped, so content may be left empty
// and SetActive runs only on a real change.
void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

} // namespace

void UnLockScene::Init(int stage) {
    if (boyController) {
        boyController->OnSkinLoadedAsObservable()
            .Subscribe([this] {
                // The event fires later than this subscription, so the controller is checked
                // again.
                if (boyController) {
                    boyController->PlayAnimation(TextingState, 0);
                    Engine::StartRoutine(*this, HoldPhone());
                }
            })
            .AddTo(*this);
    }
    if (!passes.empty()) {
        // A stage beyond the table plays the codes again from the first rather than failing to load.
        const int count = static_cast<int>(passes.size());
        // The second modulo keeps the index in 0..count-1 for stages below 1 too: with 4 codes,
        // stage 6 gives 5 % 4 = 1 and stage 0 gives (-1 + 4) % 4 = 3.
        const int index = ((stage - 1) % count + count) % count;
        // passes is a field of its own and may be longer than the table; such a stage plays
        // without a place.
        if (index < stageMaster.Max()) {
            const std::string& place = stageMaster.stages[static_cast<std::size_t>(index)].place;
            if (Engine::Prefabs::Has(place)) {
                place_ = Engine::Instantiate(Engine::Prefabs::Get(place));
            }
        }
        Engine::StartRoutine(*this, SetGame(index));
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (Engine::Button* button = buttons[i].Get()) {
            const int digit = static_cast<int>(i);
            button->clickCue = "beep"; // a phone's key, not a menu's tap
            button->OnClickAsObservable().Subscribe([this, digit] { OnButtonDown(digit); }).AddTo(*this);
        }
    }
    Engine::EveryValueChanged(*this, [this] {
        return _currentPass;
    }).Subscribe([this](const std::string&) {
          SetOnOffs();
      }).AddTo(*this);
    OnClearRewardAsObservable()
        .Subscribe([this](bool rewarded) {
            if (rewarded) {
                // Going through Clear also locks the keypad and makes a skip after the right code
                // do nothing.
                Clear(SkipClearDelaySeconds);
            }
        })
        .AddTo(*this);
}

Engine::Routine UnLockScene::HoldPhone() {
    co_await Engine::WaitNextFrame();
    if (!boyController || !dummyPhone) {
        co_return;
    }
    // The anchors demand the whole name, so a bone such as RightHandThumb is not taken; with no
    // match the phone keeps its parent.
    const auto hands = TransformExtensions::FindRecursively(boyController->transform(), "^RightHand$");
    if (!hands.empty()) {
        dummyPhone->transform().SetParent(hands.front(), true);
    }
}

// stageNum is the zero-based index Init worked out, not the stage number, and must lie inside
// passes because the access below is unchecked.
Engine::Routine UnLockScene::SetGame(int stageNum) {
    _answerPass = passes[static_cast<std::size_t>(stageNum)];
    for (std::size_t k = 0; k < numberTexts.size(); ++k) {
        Engine::Label* label = numberTexts[k].Get();
        if (label == nullptr) {
            continue;
        }
        if (k < _answerPass.size()) {
            label->SetText(std::string(1, _answerPass[k]));
        } else {
            label->gameObject().SetActive(false);
        }
    }
    // Rebuilt after the spare labels are switched off, so the row is laid out for the digits that
    // remain.
    if (passcordLayout) {
        Engine::Ui::RebuildLayout(*passcordLayout);
    }
    SetShown(phone.Get(), false);
    co_await Engine::WaitForSeconds(OpeningSeconds);

    if (cameraManager) {
        cameraManager->Switch(2);
    }
    for (std::size_t k = 0; k < offs.size(); ++k) {
        Engine::GameObject* off = offs[k].Get();
        if (off == nullptr) {
            continue;
        }
        // For a four-digit code and eight slots, slots 0 to 3 show and 4 to 7 go together with
        // their parents. SetOnOffs stops at the code's length, so it does not bring them back.
        const bool used = k < _answerPass.size();
        SetShown(off, used);
        if (Engine::Transform* parent = off->transform().Parent()) {
            SetShown(&parent->gameObject(), used);
        }
    }
    for (const auto& on : ons) {
        SetShown(on.Get(), false);
    }
    SetShown(phone.Get(), true);
    SetShown(dummyPhone.Get(), false);
    co_await Engine::WaitForSeconds(SecondCameraSeconds);
    if (cameraManager) {
        cameraManager->Switch(3);
    }
}

void UnLockScene::SetOnOffs() {
    for (std::size_t k = 0; k < _answerPass.size(); ++k) {
        // With two of four digits typed, ons 0 and 1 and offs 2 and 3 are shown.
        const bool filled = k < _currentPass.size();
        if (k < ons.size()) {
            SetShown(ons[k].Get(), filled);
        }
        if (k < offs.size()) {
            SetShown(offs[k].Get(), !filled);
        }
    }
}

void UnLockScene::OnButtonDown(int num) {
    // Once open, the phone takes no more digits: a second right entry would clear twice.
    if (cleared_) {
        return;
    }
    Engine::StartRoutine(*this, HandleButton(num));
}

void UnLockScene::Clear(float waitTime) {
    if (cleared_) {
        return;
    }
    cleared_ = true;
    ShowGameClearUI(waitTime);
}

Engine::Routine UnLockScene::HandleButton(int num) {
    _currentPass += std::to_string(num);
    HapticManager::ImpactMedium();
    // The verdict waits for a full-length entry: against 1234, "129" returns here and "1299" goes
    // on to the buzz.
    if (_currentPass.size() < _answerPass.size()) {
        co_return;
    }
    if (_currentPass == _answerPass) {
        Engine::Audio::Play("unlock");
        // Called before the wait below, so keys pressed while the phone opens are already ignored.
        Clear(ClearDelaySeconds);
        if (openAnimators[0]) {
            openAnimators[0]->SetTrigger(OpenTrigger);
        }
        SetShown(happyEffectObject.Get(), true);
        co_await Engine::WaitForSeconds(FurtherOpeningSeconds);
        for (std::size_t i = 1; i < openAnimators.size(); ++i) {
            if (openAnimators[i]) {
                openAnimators[i]->SetTrigger(OpenTrigger);
            }
        }
        co_return;
    }
    Engine::Audio::Play("buzz");
    if (openAnimators[0]) {
        openAnimators[0]->SetTrigger(IncorrectedTrigger);
    }
    // The full entry stays for these frames so the watcher can show the last dot before the row
    // empties.
    co_await Engine::WaitFrames(WrongEntryFrames);
    _currentPass.clear();
}

} // namespace Velmora::UnLock
