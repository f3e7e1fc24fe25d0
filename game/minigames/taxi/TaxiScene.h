#pragma once
// The taxi bonus level: the boy drives the girl along a fixed route through crossing traffic.
// The scene opens with the bonus choice: the rewarded video gives the VIP ride (the bonus car,
// traffic knocked aside, money on the route, a VIP result), "No, thanks" the normal ride. Hold
// to drive, lift to coast and brake; the end of the route clears, a traffic car fails a normal
// ride. The skip button's video pauses the car, the traffic and the emitter while it runs.
//
//   auto& taxi = root.AddComponent<Taxi::TaxiScene>();
//   taxi.stageMaster = ...; taxi.playerCarCtrl = car; taxi.bonusRoot = *offer.root; ...
//   // the flow then calls taxi.Init(stage)
//
// Taxi to park (Game::TaxiToPark) is this same scene with its own content and stages.

#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/flow/GameSceneBase.h"
#include "game/flow/StageMaster.h"
#include "game/minigames/taxi/EnemyCarEmitter.h"
#include "game/minigames/taxi/PlayerCarController.h"
#include "game/toolkit/VirtualCameraManager.h"

namespace Velmora::Game::Taxi {

class TaxiScene : public GameSceneBase {
public:
    static constexpr float ClearWaitSeconds = 1.7f;
    static constexpr float SkipClearWaitSeconds = 0.2f;
    static constexpr float GameOverWaitSeconds = 0.5f;

    // Content.
    StageMaster stageMaster;
    Engine::Ref<PlayerCarController> playerCarCtrl;
    Engine::Ref<Engine::GameObject> tutorialUI;
    Engine::Ref<VirtualCameraManager> cameraManager; // 1: the chase view, 2: the arrival view
    Engine::Ref<Engine::GameObject> bonusRoot;
    Engine::Ref<Engine::GameObject> bonusBase; // the offer's backdrop, hidden with bonusRoot
    Engine::Ref<Engine::Button> bonusRewardButton;
    Engine::Ref<Engine::Graphic> bonusNoThanksButton;

    // Run time.
    Engine::Vector3 startPosition{0, 0, 0};
    Engine::Quaternion startRotation = Engine::Math::Identity();
    bool _isVip = true;
    bool isRewardTap = false;
    bool _isFirstPlay = false;
    Engine::Ref<Engine::GameObject> stage; // the instantiated stage template
    Engine::Ref<EnemyCarEmitter> emitter;

    void Awake() override;
    void Init(int stageNumber) override;
    void HideInGameUI() override;

    void OnCloseBonusReward(bool result);
    void StartGameWithBonusState(bool isVip);
    void OnResult(bool result);
    void GameClearWithRewardSkip();
    void GameClear();

    [[nodiscard]] bool RideStarted() const { return rideStarted_; }

private:
    Engine::Routine GameOver();
    void SetPlaying(bool on);

    bool rideStarted_ = false;
    bool decided_ = false; // the first arrival, crash or rewarded skip has been taken
    float startDistance_ = 0.0f;
};

} // namespace Velmora::Game::Taxi
