#pragma once
// The can mini-game: the boy throws his cola can towards a trash hole and the player steers it
// by dragging. The first thing the can touches decides: the hole clears the level (the can tips
// in), anything else fails it.
//
//   auto& can = root.AddComponent<Can::CanScene>();
//   can.stageMaster = Game::LoadStageMaster("CanStageMaster"); can.boyCtrl = boy; ...
//   // the flow then calls can.Init(stage)
//
// Sequence: 0.5 s, camera 2, 0.5 s, tap to start; the boy plays "ThrowingCan" and lets go at
// "OnRelease": camera 3, the projectile flies and the stage's direct children appear. The stage
// is removed before the result or game-over screen. The skip button halts the can in the air
// while its video runs.

#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/flow/GameSceneBase.h"
#include "game/flow/StageMaster.h"
#include "game/toolkit/CharacterControllers.h"
#include "game/toolkit/Shooting.h"
#include "game/toolkit/VirtualCameraManager.h"

namespace Velmora::Game::Can {

class CanScene : public GameSceneBase {
public:
    static constexpr float ClearSeconds = 1.0f;
    static constexpr float MissSeconds = 0.5f;
    static constexpr float ResultDelaySeconds = 1.7f;

    // Content.
    StageMaster stageMaster;
    Engine::Ref<VirtualCameraManager> cameraManager; // 2: opening and ending, 3: the can flies
    Engine::Ref<ShootingBoyController> boyCtrl;
    Engine::Ref<GirlController> girlCtrl;
    Engine::Ref<Engine::GameObject> colaCan;   // in his hand until the throw
    Engine::Ref<BulletController> bulletCtrl;  // the flying can, inactive until the throw
    Engine::Ref<Engine::Graphic> tapToStartUI; // full screen; a click on it starts
    Engine::Ref<Engine::GameObject> swipeUI;

    // Run time.
    Engine::Ref<Engine::GameObject> stageObj;
    bool isFirstPlay = false;
    bool isRewardTap = false;

    void Awake() override;
    void Init(int stage) override;
    void HideInGameUI() override;

    void OnResult(bool result);
    void GameClearWithSkip();

private:
    Engine::Routine GameStart();
    Engine::Routine GameClear();
    Engine::Routine GameOver();
    Engine::Routine HoldCan();
    void RemoveStage();
    void Celebrate();

    bool tapped_ = false;
    bool decided_ = false; // the first contact (or a rewarded skip) has been taken
    Engine::RoutineHandle start_;
};

} // namespace Velmora::Game::Can
