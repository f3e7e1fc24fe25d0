#include "TaxiScene.h"

#include "engine/audio/Audio.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/rx/FrameSources.h"
#include "game/minigames/bonus/BonusChoice.h"
#include "game/minigames/taxi/EnemyCarController.h"
#include "game/persistence/SaveData.h"
#include "game/result/ResultUIController.h"
#include "game/services/HapticManager.h"

namespace Velmora::Game::Taxi {
namespace {

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void TaxiScene::Awake() {
    Bonus::Scripts::BonusChoice::Bind(
        *this, bonusRewardButton.Get(), bonusNoThanksButton.Get(),
        [this](bool rewarded) { OnCloseBonusReward(rewarded); },
        [this] {
            _isVip = false;
            StartGameWithBonusState(false);
        });
}

void TaxiScene::Init(int stageNumber) {
    Engine::GameObject& instance = Engine::Instantiate(stageMaster.Get(stageNumber));
    stage = instance;
    if (auto* path = instance.GetComponentInChildren<Engine::SmoothPath>();
        path != nullptr && playerCarCtrl) {
        playerCarCtrl->Init(*path);
    }
    if (auto* found = instance.GetComponentInChildren<EnemyCarEmitter>()) {
        emitter = *found;
    }
    _isFirstPlay = stageNumber == 1 && SaveData::StartLevel() < SaveData::Level();

    OnClearRewardAsObservable().Subscribe([this](bool rewarded) { OnResult(rewarded); }).AddTo(*this);
    OnSkipButtonClickAsObservable().Subscribe([this] { isRewardTap = true; }).AddTo(*this);
    Engine::EveryValueChanged(*this, [this] {
        return isRewardTap;
    }).Subscribe([this](bool rewardTap) {
          SetPlaying(!rewardTap);
      }).AddTo(*this);
}

void TaxiScene::SetPlaying(bool on) {
    // While the skip video runs nothing moves, nothing comes and nothing can crash.
    if (emitter) {
        emitter->SetEnabled(on);
    }
    if (playerCarCtrl) {
        playerCarCtrl->SetEnabled(on);
        if (auto* box = playerCarCtrl->gameObject().GetComponent<Engine::BoxCollider>()) {
            box->SetEnabled(on);
        }
    }
    for (EnemyCarController* car : Engine::World::FindObjectsOfType<EnemyCarController>()) {
        car->SetEnabled(on);
    }
}

void TaxiScene::HideInGameUI() {
    GameSceneBase::HideInGameUI();
    SetShown(tutorialUI, false);
    SetShown(bonusRoot, false);
    SetShown(bonusBase, false);
}

void TaxiScene::OnCloseBonusReward(bool result) {
    if (result) {
        StartGameWithBonusState(_isVip);
    }
}

void TaxiScene::StartGameWithBonusState(bool isVip) {
    // One ride per level: a late second answer to the offer changes nothing.
    if (rideStarted_ || decided_) {
        return;
    }
    rideStarted_ = true;
    SetShown(tutorialUI, _isFirstPlay);
    SetShown(bonusRoot, false);
    SetShown(bonusBase, false);
    if (!playerCarCtrl) {
        return;
    }
    playerCarCtrl->SetIsVip(isVip);
    playerCarCtrl->OnArriveAsObservable().Take(1).Subscribe([this] { GameClear(); }).AddTo(*this);
    // Where the ride starts, for a rewarded skip to put the car back. Recorded for the VIP ride
    // too (the car is parked at the route's start either way), so a skip has a pose to return to.
    startPosition = playerCarCtrl->transform().Position();
    startRotation = playerCarCtrl->transform().Rotation();
    startDistance_ = playerCarCtrl->cart ? playerCarCtrl->cart->position : 0.0f;
    if (!isVip) {
        playerCarCtrl->OnCrashAsObservable()
            .Take(1)
            .Subscribe([this](Engine::Collider* const&) {
                if (decided_) {
                    return;
                }
                decided_ = true;
                Engine::StartRoutine(*this, GameOver());
            })
            .AddTo(*this);
    }
}

void TaxiScene::OnResult(bool result) {
    if (result) {
        GameClearWithRewardSkip();
    } else {
        isRewardTap = false;
    }
}

void TaxiScene::GameClearWithRewardSkip() {
    if (decided_) {
        return;
    }
    decided_ = true;
    if (playerCarCtrl) {
        // The follower places the car at its distance every frame: reset that as well, or the
        // pose would be overwritten on the next update.
        if (playerCarCtrl->cart) {
            playerCarCtrl->cart->position = startDistance_;
            playerCarCtrl->cart->speed = 0.0f;
        }
        playerCarCtrl->transform().SetPositionAndRotation(startPosition, startRotation);
    }
    if (emitter) {
        Engine::World::Destroy(emitter->gameObject());
    }
    for (EnemyCarController* car : Engine::World::FindObjectsOfType<EnemyCarController>(true)) {
        Engine::World::Destroy(car->gameObject());
    }
    if (playerCarCtrl) {
        playerCarCtrl->ShowHeartEffect();
    }
    ShowGameClearUI(SkipClearWaitSeconds);
}

void TaxiScene::GameClear() {
    if (decided_) {
        return;
    }
    decided_ = true;
    if (_isVip && resultUIController) {
        resultUIController->SetIsVip();
    }
    if (playerCarCtrl) {
        playerCarCtrl->ShowHeartEffect();
    }
    Engine::Audio::Play("door"); // arrived: the ride ends with the car door
    HapticManager::ImpactMedium();
    if (cameraManager) {
        cameraManager->Switch(2);
    }
    ShowGameClearUI(ClearWaitSeconds);
}

Engine::Routine TaxiScene::GameOver() {
    HideInGameUI();
    HapticManager::ImpactMedium();
    co_await Engine::WaitForSeconds(GameOverWaitSeconds);
    if (playerCarCtrl) {
        playerCarCtrl->ShowAngryEffect();
    }
    ShowGameOverUI();
}

} // namespace Velmora::Game::Taxi
