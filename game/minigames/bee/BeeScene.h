#pragma once
// The bee mini-game: the couple sits together when a bee flies in; the boy throws a fork and
// the player steers it by dragging. The first thing the fork touches decides: the bee clears
// the level (it is carried off with the fork stuck in it), anything else fails it.
//
//   auto& bee = root.AddComponent<Bee::BeeScene>();
//   bee.stageMaster = Game::LoadStageMaster("BeeStageMaster"); bee.boyCtrl = boy; ...
//   // the flow then calls bee.Init(stage)
//
// Sequence: wait while the rating dialog is open, 2.2 s, camera 2 and tap to start; the boy
// plays "ThrowingFork", takes the fork into his "RightHand" at "OnPick" and lets it go at
// "OnRelease": camera 3, the projectile flies at bee_fork_speed and the bee starts its flight.
// The skip button halts the fork in the air while its video runs.

#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/flow/GameSceneBase.h"
#include "game/flow/StageMaster.h"
#include "game/minigames/bee/BeeController.h"
#include "game/toolkit/CharacterControllers.h"
#include "game/toolkit/Shooting.h"
#include "game/toolkit/VirtualCameraManager.h"

namespace Velmora::Game::Bee {

class BeeScene : public GameSceneBase {
public:
    static constexpr float OpeningSeconds = 2.2f;
    static constexpr float ClearFlightSeconds = 1.8f;
    static constexpr float MissSeconds = 0.5f;
    static constexpr float ResultDelaySeconds = 1.7f;

    // Content.
    StageMaster stageMaster;
    Engine::Ref<VirtualCameraManager> cameraManager; // 1: the end, 2: tap to start, 3: the fork flies
    Engine::Ref<ShootingBoyController> boyCtrl;
    Engine::Ref<GirlController> girlCtrl;
    Engine::Ref<Engine::Transform> fork;       // on the table until he picks it up
    Engine::Ref<BulletController> bulletCtrl;  // the flying fork, inactive until the throw
    Engine::Ref<Engine::Graphic> tapToStartUI; // full screen; a click on it starts
    Engine::Ref<Engine::GameObject> swipeUI;

    // Run time.
    Engine::Ref<BeeController> beeCtrl;
    Engine::Ref<Engine::GameObject> stageObj;
    bool isFirstPlay = false;
    bool isRewardTap = false;

    void Awake() override;
    void Init(int stage) override;
    void HideInGameUI() override;

    void OnResult(bool result);
    void QuitGameWithReward();

private:
    Engine::Routine GameStart();
    Engine::Routine GameClear();
    Engine::Routine GameOver();
    void Celebrate();

    bool tapped_ = false;
    bool decided_ = false; // the first contact (or a rewarded skip) has been taken
    Engine::RoutineHandle start_;
};

} // namespace Velmora::Game::Bee
