/*
 * Drives the round with one long routine, GameStart, that waits on flags set elsewhere: tapped_ by
 * the layer's click and pressedDrinkButton_ by the can. GameStart in turn sets
 * drinkButtonIsActive_, without which Can::DropDown turns presses away. The can's sequence later
 * calls OnGameClear or OnGameOver, and each starts its own routine for the closing camera, her
 * reaction and the result screen.
 */
#include "VendorScene.h"

#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace Velmora::Game::Vendor {

using Engine::Routine;

void VendorScene::Awake() {
    if (tapToStartUI) {
        Engine::GameObject& layer = tapToStartUI->gameObject();
        auto* button = layer.GetComponent<Engine::Button>();
        if (button == nullptr) {
            button = &layer.AddComponent<Engine::Button>();
        }
        // The flag stays set, so a tap during GameStart's first 0.2 s still counts once the wait
        // begins.
        button->OnClickAsObservable().Subscribe([this] { tapped_ = true; }).AddTo(*this);
    }
}

void VendorScene::Init(int stage) {
    if (balloon) {
        // Shrunk to nothing first, or the balloon would be seen at full size during the delay
        // before it pops up.
        balloon->transform().SetLocalScale(Engine::Vector3{0.0f});
    }
    stageObj = Engine::Instantiate(stageMaster.Get(stage));
    Engine::StartRoutine(*this, GameStart());
    OnClearRewardAsObservable()
        .Subscribe([this](bool rewarded) {
            if (rewarded) {
                ShowGameClearUI(SkipResultDelaySeconds);
            }
        })
        .AddTo(*this);
}

void VendorScene::OnGameClear() {
    Engine::StartRoutine(*this, GameClear());
}

void VendorScene::OnGameOver() {
    Engine::StartRoutine(*this, GameOver());
}

void VendorScene::SwitchCamera(int number) {
    if (cameraManager) {
        cameraManager->Switch(number);
    }
}

Routine VendorScene::GameStart() {
    SwitchCamera(1);
    if (balloon) {
        // Mirrored, so the balloon's tail points at her.
        Engine::Tweens::Scale(balloon->transform(), Engine::Vector3{-1.0f, 1.0f, 1.0f}, BalloonPopSeconds)
            .SetDelay(BalloonDelaySeconds);
    }
    if (tapToStartUI) {
        tapToStartUI->gameObject().SetActive(true);
    }
    co_await Engine::WaitForSeconds(0.2f);

    // Without a tap layer the round moves on by itself instead of waiting for a tap that cannot
    // come.
    if (tapToStartUI) {
        auto tapped = [this] {
            return tapped_;
        };
        co_await Engine::WaitUntil(tapped);
        tapToStartUI->gameObject().SetActive(false);
    }
    if (balloon) {
        // The pop-up lasts until 0.2 + 0.5 = 0.7 s, so an early tap can find its tween still
        // running.
        Engine::Tweens::Kill(balloon->transform());
        balloon->gameObject().SetActive(false);
    }
    co_await Engine::WaitNextFrame();

    if (purchaseDrinkUI) {
        purchaseDrinkUI->SetActive(true);
    }
    drinkButtonIsActive_ = true;
    SwitchCamera(2);
    auto pressed = [this] {
        return pressedDrinkButton_;
    };
    co_await Engine::WaitUntil(pressed);

    HideInGameUI();
    // Only the first drink counts (see Can::DropDown), so the panel would just hide the drop.
    if (purchaseDrinkUI) {
        purchaseDrinkUI->SetActive(false);
    }
    SwitchCamera(3);
    // 2.7 s is the can's pause, fall and curve (1.0 + 1.0 + 0.7), so the camera changes as the
    // curve ends.
    co_await Engine::WaitForSeconds(DropCameraSeconds);
    SwitchCamera(4);
}

Routine VendorScene::GameClear() {
    SwitchCamera(4);
    co_await Engine::WaitForSeconds(VerdictSeconds);
    // The delay runs while she reacts: her face changes 0.5 s after the verdict and the result is
    // due at 0.5 + 1.7 = 2.2 s.
    ShowGameClearUI(ResultDelaySeconds);
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Smile);
        girlCtrl->SetHeartEffect(true, false);
    }
}

Routine VendorScene::GameOver() {
    SwitchCamera(4);
    co_await Engine::WaitForSeconds(VerdictSeconds);
    ShowGameOverUI();
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Upset);
        girlCtrl->SetAngryEffect(true);
    }
}

} // namespace Velmora::Game::Vendor
