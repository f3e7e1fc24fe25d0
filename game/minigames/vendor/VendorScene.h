#pragma once
// The vending-machine mini-game: the couple stands at a drinks machine, she says what she wants
// in a speech balloon, the player presses one of the machine's drink buttons and a can of that
// button's colour drops and is carried along a fixed path into his hand. The blue can clears
// the level; any other colour fails it. Stages differ in which button gives which colour.
//
//   auto& vendor = root.AddComponent<Vendor::VendorScene>();
//   vendor.stageMaster = Game::LoadStageMaster("VendorStageMaster"); vendor.balloon = ...;
//   // the flow then calls vendor.Init(stage); the stage prefab wires the buttons to its can
//
// Sequence: camera 1 and the balloon pops up (mirrored, scale (-1, 1, 1)); a tap on the
// tap-to-start layer hides both; the button panel shows on camera 2; a press drops the can
// (camera 3 at once, camera 4 2.7 s later) and its verdict comes 3.9 s after the press.

#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameSceneBase.h"
#include "game/flow/StageMaster.h"
#include "game/toolkit/CharacterControllers.h"
#include "game/toolkit/VirtualCameraManager.h"

namespace Velmora::Game::Vendor {

class VendorScene : public GameSceneBase {
public:
    static constexpr float BalloonDelaySeconds = 0.2f;
    static constexpr float BalloonPopSeconds = 0.5f;
    static constexpr float DropCameraSeconds = 2.7f;
    static constexpr float VerdictSeconds = 0.5f;
    static constexpr float ResultDelaySeconds = 1.7f;
    static constexpr float SkipResultDelaySeconds = 0.2f;

    // Content.
    StageMaster stageMaster;
    Engine::Ref<VirtualCameraManager> cameraManager; // 1: balloon, 2: buttons, 3: the drop, 4: the end
    Engine::Ref<GirlController> girlCtrl;
    Engine::Ref<Engine::Graphic> tapToStartUI;       // full screen; a click on it starts
    Engine::Ref<Engine::GameObject> purchaseDrinkUI; // the machine's button panel
    Engine::Ref<Engine::RectTransform> balloon;

    // Run time.
    Engine::Ref<Engine::GameObject> stageObj;

    void Awake() override;
    void Init(int stage) override;

    [[nodiscard]] bool DrinkButtonIsActive() const { return drinkButtonIsActive_; }
    [[nodiscard]] bool PressedDrinkButton() const { return pressedDrinkButton_; }
    void SetPressedDrinkButton(bool pressed) { pressedDrinkButton_ = pressed; }

    // The can's verdict (its sequence has ended).
    void OnGameClear();
    void OnGameOver();

private:
    Engine::Routine GameStart();
    Engine::Routine GameClear();
    Engine::Routine GameOver();
    void SwitchCamera(int number);

    bool drinkButtonIsActive_ = false;
    bool pressedDrinkButton_ = false;
    bool tapped_ = false;
};

} // namespace Velmora::Game::Vendor
