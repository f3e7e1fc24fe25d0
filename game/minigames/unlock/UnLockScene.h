#pragma once
// Unlock the phone: the boy is busy texting; the player sees the phone's passcode on screen and
// types it on the phone's keypad. A complete wrong entry shakes the lock screen and is cleared
// five frames later; the right one opens the phone and clears the level. There is no way to fail.
//
//   auto& unlock = root.AddComponent<UnLock::UnLockScene>();
//   unlock.stageMaster = UnLock::StageMaster::Load(); unlock.passes = unlock.stageMaster.Passes();
//   unlock.buttons = {key0, ..., key9}; unlock.ons = {...}; unlock.offs = {...}; ...
//   // the flow then calls unlock.Init(stage)
//
// Opening: 1.6 s of the boy texting with the code's digits shown, then camera 2, the phone with
// one empty dot per digit, and camera 3 0.01 s later. A rewarded skip clears at any moment with
// the result screen after 0.2 s.

#include "engine/anim/Animator.h"
#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameSceneBase.h"
#include "game/minigames/unlock/StageMaster.h"
#include "game/toolkit/CharacterControllers.h"
#include "game/toolkit/VirtualCameraManager.h"

#include <array>
#include <string>
#include <vector>

namespace Velmora::UnLock {

class UnLockScene : public Velmora::Game::GameSceneBase {
public:
    static constexpr const char* OpenTrigger = "OpenTrigger";
    static constexpr const char* IncorrectedTrigger = "IncorrectedTrigger";
    static constexpr const char* TextingState = "Texting";
    static constexpr int WrongEntryFrames = 5;

    // Content.
    StageMaster stageMaster; // the stage's place; passes come from it too
    Engine::Ref<Velmora::Game::VirtualCameraManager> cameraManager;
    Engine::Ref<Engine::GameObject> phone;
    Engine::Ref<Engine::GameObject> dummyPhone;
    std::vector<Engine::Ref<Engine::Button>> buttons; // buttons[i] enters the digit i
    std::vector<Engine::Ref<Engine::GameObject>> ons;
    std::vector<Engine::Ref<Engine::GameObject>> offs;
    std::vector<std::string> passes; // passes[stage - 1]
    // [0] the lock screen ("OpenTrigger", "IncorrectedTrigger"); [1], [2] further openings.
    std::array<Engine::Ref<Engine::Animator>, 3> openAnimators;
    Engine::Ref<Engine::GameObject> happyEffectObject;
    std::vector<Engine::Ref<Engine::Label>> numberTexts;
    Engine::Ref<Engine::RectTransform> passcordLayout;
    Engine::Ref<BoyController> boyController;

    // Run time.
    std::string _currentPass;
    std::string _answerPass;

    void Init(int stage) override;
    void SetOnOffs();
    // One key press (a click on buttons[num]).
    void OnButtonDown(int num);

    // The instantiated place of this stage (null before Init).
    [[nodiscard]] Engine::GameObject* Place() const { return place_.Get(); }
    [[nodiscard]] bool Unlocked() const { return cleared_; }

private:
    Engine::Routine SetGame(int stageNum);
    Engine::Routine HandleButton(int num);
    Engine::Routine HoldPhone();
    void Clear(float waitTime);

    Engine::Ref<Engine::GameObject> place_;
    bool cleared_ = false; // the right code or a rewarded skip: the level is over
};

} // namespace Velmora::UnLock
