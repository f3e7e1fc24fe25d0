#pragma once
// Meal payment: after dinner the boy pays by card. The card swipes through the reader by itself,
// the terminal asks for the code shown in the on-screen instruction, the player types it on the
// terminal's 3D keypad and presses Enter. The keypad's first verdict decides: the right code
// pleases the girl and clears the level, a wrong one fails it (no second try).
//
//   auto& meal = root.AddComponent<MealsPayment::Scripts::MealsPaymentScene>();
//   meal.stageMaster = MealsPayment::StageMaster::Load(); meal.secrets = meal.stageMaster.Codes();
//   meal.pass = keypad; meal.secretText = label; meal.cameraManager = cameras; ...
//   // the flow then calls meal.Init(stage)
//
// Timeline: camera 1 (the table) with the instruction for 0.8 s, camera 3 (the terminal) for
// 1.1 s, then the card swipes and the keypad is armed; 1.5 s after the verdict, camera 4 and the
// result screen 1.7 s later, or the game-over screen. A rewarded skip clears at any moment with
// the result screen after 0.2 s.

#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/flow/GameSceneBase.h"
#include "game/minigames/keypad/Button_passwordTest.h"
#include "game/minigames/mealspayment/CardSwipe.h"
#include "game/minigames/mealspayment/StageMaster.h"
#include "game/toolkit/CharacterControllers.h"
#include "game/toolkit/VirtualCameraManager.h"

#include <string>
#include <vector>

namespace Velmora::Game::MealsPayment::Scripts {

class MealsPaymentScene : public GameSceneBase {
public:
    // Localization keys of the instruction's two lines; the second takes the code as "{0}".
    static constexpr const char* TitleKey = "MEALS_PAYMENT_TITLE";
    static constexpr const char* PushKey = "MEALS_PAYMENT_PUSH";
    // Played by both at the table while their skins load.
    static constexpr const char* SittingState = "SittingPose";

    // Content.
    StageMaster stageMaster;                         // the stage's place; secrets come from it too
    Engine::Ref<VirtualCameraManager> cameraManager; // 1 table, 3 terminal, 4 the couple after paying
    Engine::Ref<Engine::GameObject> swipeUI;
    Engine::Ref<Engine::GameObject> tapToStartUI;
    Engine::Ref<Engine::GameObject> purpose;
    Engine::Ref<Engine::Label> secretText;
    Engine::Ref<Keypad::Button_passwordTest> pass;
    Engine::Ref<GirlController> girlCtrl;
    Engine::Ref<BoyController> boyCtrl;
    Engine::Ref<CardSwipe> _cardSwipe;
    std::vector<std::string> secrets; // index = stage - 1

    void Awake() override;
    void Init(int stage) override;

    // "Pay the Price!" and " Push: <code> and Enter" in the device language, on two lines.
    [[nodiscard]] static std::string InstructionFor(const std::string& code);
    // The instantiated place of this stage (null before Init).
    [[nodiscard]] Engine::GameObject* Place() const { return place_.Get(); }

private:
    // `index` is the stage's row: secrets[index].
    Engine::Routine GameLogic(int index);
    void ClearWithRewardSkip();

    Engine::Ref<Engine::GameObject> place_;
    bool decided_ = false; // a verdict or a rewarded skip has ended the level
    Engine::RoutineHandle logic_;
};

} // namespace Velmora::Game::MealsPayment::Scripts
