#pragma once
// Pick the flower: a row of flowers stands in a planter in front of the girl, who says in a
// balloon which one she would like. The player drags one into the empty pot: hers clears the
// level, any other fails it. After a clear, while the room has no flower yet, the scene offers
// the flower as a decoration for the room: a rewarded video ("pick_flower") unlocks the interior
// "04" and places it, then the game moves on.
//
//   auto& scene = root.AddComponent<PickFlower::PickFlowerScene>();
//   scene.stageMaster = PickFlower::StageMaster::Load(); scene.cameraMgr = cams; scene.pot = pot; ...
//   // the flow then calls scene.Init(stage)
//
// Cameras: 1 the couple (start), 2 planter and pot (play), 3 her reaction.
// Prefab fields are names (Engine::Prefabs).

#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/flow/GameSceneBase.h"
#include "game/minigames/pickflower/FlowerController.h"
#include "game/minigames/pickflower/StageMaster.h"
#include "game/toolkit/CharacterControllers.h"
#include "game/toolkit/MessageBalloon.h"
#include "game/toolkit/VirtualCameraManager.h"

namespace Velmora::Game::PickFlower {

class PickFlowerScene : public GameSceneBase {
public:
    static constexpr float PlanterWidth = 2.0f;
    static constexpr const char* FlowerInterior = "04";

    // Content.
    StageMaster stageMaster;
    Engine::Ref<VirtualCameraManager> cameraMgr;
    Engine::Ref<GirlController> girlCtrl;
    Engine::Ref<Engine::GameObject> pot;
    Engine::Ref<Engine::Transform> flowerRoot;
    Engine::Ref<Engine::Graphic> tapToStartUI;
    Engine::Ref<Engine::GameObject> balloonUI;
    Engine::Ref<MessageBalloon> balloon; // inside balloonUI: shows the stage's message
    Engine::Ref<Engine::GameObject> tutorialUI;
    Engine::Ref<Engine::GameObject> flowerClaimUI;
    Engine::Ref<Engine::Graphic> flowerClaimedUI;
    Engine::Ref<Engine::Button> flowerClaimButton;
    Engine::Ref<Engine::Graphic> noThanksLabel;

    // Run time.
    Engine::Ref<FlowerController> correctFlower;
    bool isFirstPlay = false;

    void Awake() override;
    void Init(int stage) override;
    void HideInGameUI() override;
    [[nodiscard]] Engine::Observable<bool> OnGameFinishAsObservable() override;

    void SetupFlowers(int stage);
    void OnGameSkip();
    void OnResultFinish(bool cleared);
    void OnFlowerClaimButtonClick();

    // The planted row (valid while the scene lives).
    [[nodiscard]] const std::vector<Engine::Ref<FlowerController>>& Flowers() const { return flowers_; }

private:
    Engine::Routine GameStart(bool firstPlay);
    Engine::Routine GameClear();
    Engine::Routine GameOver();
    void Finish(bool cleared);

    Engine::Subject<bool> onGameFinish_;
    std::vector<Engine::Ref<FlowerController>> flowers_;
    Engine::Ref<Engine::GameObject> setting_;
    bool tapped_ = false;
    bool decided_ = false;
    bool finished_ = false;
    bool claimed_ = false;
};

} // namespace Velmora::Game::PickFlower
