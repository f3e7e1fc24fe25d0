/*
 * Runs a stage from its opening to the clear screen. Init builds the lot, subscribes to the date
 * car's goal and to the clear reward, and starts the timed opening routines. Both ways to finish
 * meet in ClearOnce, whose cleared_ flag lets the first one win. The tutorial routines read the
 * same flag, so that no hint is raised after the end.
 */
#include "ExitParkingScene.h"

#include "engine/core/Prefab.h"

namespace Velmora::Game::ExitParking {
namespace {

constexpr float CameraInSeconds = 0.2f;
constexpr float SettleSeconds = 1.3f;
constexpr float HintSeconds = 1.0f;
constexpr float AvoidDoneSeconds = 0.5f;
constexpr float ClearDelaySeconds = 1.7f;
constexpr float SkipClearDelaySeconds = 0.2f;

void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

} // namespace

void ExitParkingScene::Init(int stage) {
    SetShown(overAll.Get(), true);
    if (stageMaster.Max() > 0) {
        const std::string& prefab = stageMaster.ForStage(stage).prefab;
        // If the prefab is unknown, Init goes on without a lot and leaves _dateCar as it was.
        if (Engine::Prefabs::Has(prefab)) {
            lot_ = Engine::Instantiate(Engine::Prefabs::Get(prefab));
            if (auto* date = lot_->GetComponentInChildren<DateCar>()) {
                _dateCar = *date;
            }
        }
    }
    SetShown(envs[0].Get(), stage != 2);
    SetShown(envs[1].Get(), stage == 2);
    if (_dateCar) {
        _dateCar->OnGoalAsObservable().Subscribe([this] { GameClear(); }).AddTo(*this);
    }
    if (stage == 1) {
        Engine::StartRoutine(*this, FirstTutorialGaneStart());
    } else if (stage == 2) {
        Engine::StartRoutine(*this, SecondTutorialGameStart());
    }
    // Needed beside the tutorials: it takes overAll away after 0.2 + 1.3 + 1.0 = 2.5 s, while
    // stage 2's own routine first waits for a side wall to be probed, which takes a drag that
    // overAll blocks.
    Engine::StartRoutine(*this, GameStart());
    OnClearRewardAsObservable()
        .Subscribe([this](bool rewarded) {
            if (rewarded) {
                ClearOnce(SkipClearDelaySeconds);
            }
        })
        .AddTo(*this);
}

void ExitParkingScene::HideInGameUI() {
    GameSceneBase::HideInGameUI();
    SetShown(swipeUI.Get(), false);
    SetShown(avoidUI.Get(), false);
}

Engine::Routine ExitParkingScene::GameStart() {
    co_await Engine::WaitForSeconds(CameraInSeconds);
    if (cameraManager) {
        cameraManager->Switch(2);
    }
    co_await Engine::WaitForSeconds(SettleSeconds);
    co_await Engine::WaitForSeconds(HintSeconds);
    SetShown(overAll.Get(), false);
}

Engine::Routine ExitParkingScene::FirstTutorialGaneStart() {
    co_await Engine::WaitForSeconds(CameraInSeconds);
    if (cameraManager) {
        cameraManager->Switch(2);
    }
    co_await Engine::WaitForSeconds(SettleSeconds);
    // A rewarded skip can clear the stage during the waits above.
    if (!cleared_) {
        SetShown(swipeUI.Get(), true);
    }
    co_await Engine::WaitForSeconds(HintSeconds);
    SetShown(overAll.Get(), false);
}

Engine::Routine ExitParkingScene::SecondTutorialGameStart() {
    co_await Engine::WaitForSeconds(CameraInSeconds);
    if (cameraManager) {
        cameraManager->Switch(2);
    }
    co_await Engine::WaitForSeconds(SettleSeconds);
    if (!cleared_) {
        SetShown(avoidUI.Get(), true);
    }
    auto touched = [this] {
        // With no detector the wait ends at once instead of lasting for good.
        return !_detector || _detector->IsSecondTutorialEnd();
    };
    co_await Engine::WaitUntil(touched);
    co_await Engine::WaitForSeconds(AvoidDoneSeconds);
    SetShown(avoidUI.Get(), false);
    // A hint that comes after the level is over would sit over the result screen.
    if (!cleared_) {
        SetShown(swipeUI.Get(), true);
    }
    co_await Engine::WaitForSeconds(HintSeconds);
    SetShown(overAll.Get(), false);
}

void ExitParkingScene::GameClear() {
    // Tested here as well as in ClearOnce, so that a goal after a rewarded skip does not switch
    // the camera.
    if (cleared_) {
        return;
    }
    if (cameraManager) {
        cameraManager->Switch(3);
    }
    ClearOnce(ClearDelaySeconds);
}

void ExitParkingScene::ClearOnce(float waitTime) {
    if (cleared_) {
        return;
    }
    cleared_ = true;
    ShowGameClearUI(waitTime);
}

} // namespace Velmora::Game::ExitParking
