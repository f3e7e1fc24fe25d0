#pragma once
// The pour-drinks mini-game: at a bar the girl shows in a balloon which drink she wants; the
// player taps one of a row of bottles, the view changes to the glass with its target line, and
// holding a finger down tilts the bottle and pours; letting go stops. Once the liquid settles
// the verdict comes: the right drink at the line (within clearDiff) clears, past the line by
// more than clearDiff fails, and any liquid on the table fails at once. The back button returns
// to the row and empties the glass.
//
//   auto& pour = root.AddComponent<PourDrinks::PourDrinksScene>();
//   pour.stageMaster = PourDrinks::LoadStageMaster("PourDrinksStageMaster"); pour.glass = ...;
//   // the flow then calls pour.Init(stage)
//
// pour_drinks_modify (remote) 1: the amount does not matter; the level ends as soon as the
// liquid settles or reaches the lid, cleared for the right drink and failed for a wrong one.

#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/flow/GameSceneBase.h"
#include "game/minigames/pourdrinks/BackButton.h"
#include "game/minigames/pourdrinks/BottleController.h"
#include "game/minigames/pourdrinks/FluidCollisionEventHandler.h"
#include "game/minigames/pourdrinks/GlassController.h"
#include "game/minigames/pourdrinks/PourStageMaster.h"
#include "game/toolkit/CharacterControllers.h"
#include "game/toolkit/VirtualCameraManager.h"

#include <optional>
#include <string>
#include <vector>

namespace Velmora::Game::PourDrinks {

class PourDrinksScene : public GameSceneBase {
public:
    static constexpr float TapHintSeconds = 1.3f;
    static constexpr float HoldHintSeconds = 0.5f;
    static constexpr float EndingSeconds = 1.0f;
    static constexpr float ResultDelaySeconds = 1.7f;
    static constexpr float SkipResultDelaySeconds = 0.2f;

    // Content.
    StageMaster stageMaster;
    Engine::Ref<VirtualCameraManager> cameraMgr; // 1: the bar and the row, 2: the glass
    Engine::Ref<GirlController> girlCtrl;
    std::string bottleTemplate; // prefab of a selectable bottle of the row
    Engine::Ref<Engine::Transform> bottleParent;
    float bottleSpace = 0.3f;
    Engine::Ref<GlassController> glass;
    Engine::Ref<BottleController> selectedBottle;
    Engine::Ref<FluidCollisionEventHandler> fluidHandler;
    Engine::Ref<Engine::Image> bottleIcon; // its parent is the order balloon
    // The wanted drink's name in the balloon, and on each row bottle its child "Label" (a
    // WorldLabel), so the choice never rests on colour alone; either may be missing.
    Engine::Ref<Engine::Label> bottleLabel;
    // The widest a row bottle's name may be (world units): longer names shrink to fit its tag.
    float bottleLabelWidth = 0.0f; // 0: no limit
    Engine::Ref<BackButton> backButton;
    Engine::Ref<Engine::Graphic> inputDetector; // full screen: press and release while pouring
    Engine::Ref<Engine::GameObject> tutorialUIHold;
    Engine::Ref<Engine::GameObject> tutorialUITap;
    float clearDiff = 0.05f;

    // Run time.
    bool isCorrectDrink = false;
    bool isFirstPlay = false;
    // pour_drinks_modify as read at Init (tests set it to play the other rule).
    int modify = 0;
    std::vector<Engine::Ref<Engine::GameObject>> bottles; // the row, in order

    void Awake() override;
    void Init(int stage) override;
    void HideInGameUI() override;

    void PlayPour(float waterLevel, const DrinkData& drink);
    void OnBackButtonClick();
    [[nodiscard]] bool CheckGameClear() const;
    [[nodiscard]] bool CheckGameOver() const;
    // Tells the bottle the finger went down or up on the input area.
    void OnPress();
    void OnRelease();

    // The drink poured last (what the bottle and the glass show); null before the first pick.
    [[nodiscard]] const DrinkData* PouredDrink() const { return pouredDrink_ ? &*pouredDrink_ : nullptr; }
    [[nodiscard]] bool Ended() const { return ended_; }

private:
    Engine::Routine GameClear();
    Engine::Routine GameOver();
    void End(bool cleared);
    void OnBottleClicked(int index);
    void SetShown(Engine::GameObject* object, bool shown);
    void SwitchCamera(int number);

    const StageData* stage_ = nullptr;
    std::optional<DrinkData> pouredDrink_;
    std::optional<Engine::Tween> tapHint_;
    bool ended_ = false;
    bool prevFull_ = false;
    bool prevOverflow_ = false;
    float selectedLabelSize_ = 0.0f; // the pouring bottle's tag size as built (0: not read yet)
};

} // namespace Velmora::Game::PourDrinks
