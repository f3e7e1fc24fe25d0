/*
 * Runs one round of the can throw as coroutines that share a few flags. Awake wires the
 * subscriptions, then Init builds the stage and starts GameStart, which waits for the tap and the
 * release before it activates the projectile. From there the projectile's hit or miss events, or a
 * rewarded skip, lead to one of the endings. decided_ lets just one of them through, and each
 * ending hides the in-game UI and removes the stage before it shows its result.
 */
#include "CanScene.h"

#include "engine/audio/Audio.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/rx/FrameSources.h"
#include "engine/rx/ScopedSubscription.h"
#include "engine/ui/Button.h"
#include "game/persistence/SaveData.h"
#include "game/toolkit/TransformExtensions.h"

namespace Velmora::Game::Can {
namespace {

using Engine::Routine;

constexpr float OpeningSeconds = 0.5f;

void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

} // namespace

void CanScene::Awake() {
    if (boyCtrl) {
        boyCtrl->OnSkinLoadedAsObservable()
            .Subscribe([this] {
                // The reference is tested again inside the callback because the boy may be gone by
                // the time his skin has loaded.
                if (boyCtrl) {
                    boyCtrl->PlayAnimation("ThrowingIdle", 0);
                    Engine::StartRoutine(*this, HoldCan());
                }
            })
            .AddTo(*this);
    }
    if (bulletCtrl) {
        bulletCtrl->OnHitAsObservable()
            .Take(1)
            .Subscribe([this](Engine::Collider* const&) {
                // Take(1) limits each stream only by itself, so a hit followed by a miss would
                // still start both endings. The flag shared by the two handlers and the skip keeps
                // the first outcome.
                if (!decided_) {
                    decided_ = true;
                    Engine::StartRoutine(*this, GameClear());
                }
            })
            .AddTo(*this);
        bulletCtrl->OnMissAsObservable()
            .Take(1)
            .Subscribe([this](Engine::Collider* const&) {
                if (!decided_) {
                    decided_ = true;
                    Engine::StartRoutine(*this, GameOver());
                }
            })
            .AddTo(*this);
    }
    OnSkipButtonClickAsObservable().Subscribe([this] { isRewardTap = true; }).AddTo(*this);
    OnClearRewardAsObservable().Subscribe([this](bool rewarded) { OnResult(rewarded); }).AddTo(*this);
    // The can halts in the air while the skip video is open.
    Engine::EveryValueChanged(*this, [this] { return isRewardTap; })
        .Subscribe([this](bool rewardTap) {
            if (bulletCtrl) {
                bulletCtrl->SetEnabled(!rewardTap);
            }
        })
        .AddTo(*this);
    if (tapToStartUI) {
        Engine::GameObject& layer = tapToStartUI->gameObject();
        auto* button = layer.GetComponent<Engine::Button>();
        if (button == nullptr) {
            button = &layer.AddComponent<Engine::Button>();
        }
        // The click just sets a flag, which GameStart polls once it has shown the layer.
        button->OnClickAsObservable().Subscribe([this] { tapped_ = true; }).AddTo(*this);
    }
}

void CanScene::Init(int stage) {
    isFirstPlay = stage == 1 && SaveData::StartLevel() < SaveData::Level();
    stageObj = Engine::Instantiate(stageMaster.Get(stage));
    // The handle is kept so that a rewarded skip can stop the opening wherever it is waiting.
    start_ = Engine::StartRoutine(*this, GameStart());
}

void CanScene::HideInGameUI() {
    GameSceneBase::HideInGameUI();
    if (tapToStartUI) {
        tapToStartUI->gameObject().SetActive(false);
    }
    SetShown(swipeUI.Get(), false);
}

void CanScene::OnResult(bool result) {
    if (result) {
        GameClearWithSkip();
    } else {
        // Without a reward, resetting the flag makes the watcher set up in Awake enable the
        // projectile again, so the can flies on. After a reward the flag stays set and the
        // projectile stays disabled.
        isRewardTap = false;
    }
}

Routine CanScene::HoldCan() {
    // His hand is in the idle pose one frame after the clip started.
    co_await Engine::WaitNextFrame();
    if (!boyCtrl || !colaCan) {
        co_return;
    }
    const std::vector<Engine::Transform*> hands =
        TransformExtensions::FindRecursively(boyCtrl->transform(), "^RightHand$");
    if (!hands.empty()) {
        colaCan->transform().SetParent(hands.front(), true);
    }
}

Routine CanScene::GameStart() {
    co_await Engine::WaitForSeconds(OpeningSeconds);
    if (cameraManager) {
        cameraManager->Switch(2);
    }
    co_await Engine::WaitForSeconds(OpeningSeconds);

    if (tapToStartUI) {
        tapToStartUI->gameObject().SetActive(true);
        auto tapped = [this] {
            return tapped_;
        };
        co_await Engine::WaitUntil(tapped);
        tapToStartUI->gameObject().SetActive(false);
    }
    if (boyCtrl) {
        bool released = false;
        // Subscribing before the clip starts means a release cannot be missed. The callback writes
        // to a local by reference, so the subscription is scoped: declared after released, it is
        // destroyed before it.
        Engine::ScopedSubscription release =
            boyCtrl->OnReleaseAsObservable().Take(1).Subscribe([&released] { released = true; });
        boyCtrl->PlayAnimation("ThrowingCan", 0);
        auto hasReleased = [&released] {
            return released;
        };
        co_await Engine::WaitUntil(hasReleased);
        Engine::Audio::Play("throw");
    }

    // The can in his hand is hidden in the same step that activates the projectile, so the two
    // read as one can.
    SetShown(colaCan.Get(), false);
    if (cameraManager) {
        cameraManager->Switch(3);
    }
    SetShown(swipeUI.Get(), isFirstPlay);
    if (bulletCtrl) {
        bulletCtrl->gameObject().SetActive(true);
    }
    if (stageObj) {
        for (Engine::Transform* child : stageObj->transform().Children()) {
            child->gameObject().SetActive(true);
        }
    }
}

void CanScene::RemoveStage() {
    if (stageObj) {
        Engine::World::Destroy(*stageObj);
    }
    if (cameraManager) {
        cameraManager->Switch(2);
    }
}

void CanScene::Celebrate() {
    ShowGameClearUI(ResultDelaySeconds);
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Smile);
        girlCtrl->SetHeartEffect(true, false);
    }
}

Routine CanScene::GameClear() {
    HideInGameUI();
    co_await Engine::WaitForSeconds(ClearSeconds);
    RemoveStage();
    Celebrate();
}

Routine CanScene::GameOver() {
    HideInGameUI();
    co_await Engine::WaitForSeconds(MissSeconds);
    RemoveStage();
    ShowGameOverUI();
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Upset);
        girlCtrl->SetAngryEffect(true);
    }
}

void CanScene::GameClearWithSkip() {
    if (decided_) {
        return;
    }
    // Set before anything else is torn down, so a contact reported later can no longer start
    // GameClear or GameOver.
    decided_ = true;
    // A skip can come during the opening. Left running, GameStart would go on to activate the
    // projectile and switch to camera 3 behind the result.
    start_.Stop();
    HideInGameUI();
    if (bulletCtrl) {
        bulletCtrl->gameObject().SetActive(false);
    }
    RemoveStage();
    Celebrate();
}

} // namespace Velmora::Game::Can
