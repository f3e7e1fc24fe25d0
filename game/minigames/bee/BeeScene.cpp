/*
 * Runs a bee level from the opening to its result. Init creates the stage and starts the GameStart
 * routine, which waits for the tap, plays the throw and releases the projectile and the bee. From
 * then on the projectile's hit or miss event, or a rewarded skip, ends the level. These three
 * compete for decided_: whoever sets it first chooses the ending, and the others then do nothing.
 */
#include "BeeScene.h"

#include "engine/audio/Audio.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/rx/FrameSources.h"
#include "engine/rx/ScopedSubscription.h"
#include "engine/ui/Button.h"
#include "game/persistence/SaveData.h"
#include "game/services/RatingDialogController.h"
#include "game/services/RemoteConfigManager.h"
#include "game/toolkit/TransformExtensions.h"

namespace Velmora::Game::Bee {
namespace {

using Engine::Routine;

void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

} // namespace

void BeeScene::Awake() {
    if (boyCtrl) {
        boyCtrl->OnSkinLoadedAsObservable()
            .Subscribe([this] {
                if (boyCtrl) {
                    boyCtrl->PlayAnimation("SittingIdle", 0);
                }
            })
            .AddTo(*this);
    }
    if (bulletCtrl) {
        // Take(1) limits each event to its first contact, but a hit and a miss could still both
        // arrive; decided_ lets just one of them start an ending.
        bulletCtrl->OnHitAsObservable()
            .Take(1)
            .Subscribe([this](Engine::Collider* const&) {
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
    if (tapToStartUI) {
        Engine::GameObject& layer = tapToStartUI->gameObject();
        auto* button = layer.GetComponent<Engine::Button>();
        // Content may supply a plain graphic, so the button is added when it is lacking.
        if (button == nullptr) {
            button = &layer.AddComponent<Engine::Button>();
        }
        // The tap only sets a flag that GameStart polls, so it is not lost if it comes before that
        // wait begins.
        button->OnClickAsObservable().Subscribe([this] { tapped_ = true; }).AddTo(*this);
    }
}

void BeeScene::Init(int stage) {
    // The swipe hint is for players who have moved past their start level and are on stage 1:
    // start level 0 and level 1 show it, start level 3 and level 3 do not.
    isFirstPlay = stage == 1 && SaveData::StartLevel() < SaveData::Level();
    // Throws std::out_of_range for a stage outside the list, before any routine or subscription
    // has been started.
    stageObj = Engine::Instantiate(stageMaster.Get(stage));
    if (auto* bee = stageObj->GetComponentInChildren<BeeController>(true)) {
        beeCtrl = *bee;
    }
    // The handle is kept so that a rewarded skip can stop the opening at whatever wait it has
    // reached.
    start_ = Engine::StartRoutine(*this, GameStart());

    // Set by the click itself, ahead of the video request, and cleared by OnResult when the video
    // brings no reward. After a reward it stays set, so the fork remains halted.
    OnSkipButtonClickAsObservable().Subscribe([this] { isRewardTap = true; }).AddTo(*this);
    OnClearRewardAsObservable().Subscribe([this](bool rewarded) { OnResult(rewarded); }).AddTo(*this);
    // The fork halts in the air while the skip video is open; the bee flies on meanwhile.
    Engine::EveryValueChanged(*this, [this] { return isRewardTap; })
        .Subscribe([this](bool rewardTap) {
            if (bulletCtrl) {
                bulletCtrl->SetEnabled(!rewardTap);
            }
        })
        .AddTo(*this);
}

// Adds this scene's own tap layer and swipe hint to what the base hides; all three endings go
// through here.
void BeeScene::HideInGameUI() {
    GameSceneBase::HideInGameUI();
    if (tapToStartUI) {
        tapToStartUI->gameObject().SetActive(false);
    }
    SetShown(swipeUI.Get(), false);
}

void BeeScene::OnResult(bool result) {
    if (result) {
        QuitGameWithReward();
    } else {
        isRewardTap = false;
    }
}

void BeeScene::QuitGameWithReward() {
    // A fork that landed in the same moment already decided the level.
    if (decided_) {
        return;
    }
    decided_ = true;
    // Otherwise the opening would go on behind the result, switching cameras and releasing the
    // fork.
    start_.Stop();
    HideInGameUI();
    if (bulletCtrl) {
        bulletCtrl->gameObject().SetActive(false);
    }
    if (beeCtrl) {
        beeCtrl->gameObject().SetActive(false);
    }
    if (cameraManager) {
        cameraManager->Switch(1);
    }
    Celebrate();
}

// Shared by a real hit and a rewarded skip, so both end with the same result screen and the same
// happy girl.
void BeeScene::Celebrate() {
    ShowGameClearUI(ResultDelaySeconds);
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Smile);
        girlCtrl->SetHeartEffect(true, false);
    }
}

// Each content reference is optional and its step is skipped when empty. Without the boy, for
// example, the projectile is released right after the tap.
Routine BeeScene::GameStart() {
    auto dialogClosed = [] {
        return !RatingDialogController::IsActive();
    };
    co_await Engine::WaitUntil(dialogClosed);
    co_await Engine::WaitForSeconds(OpeningSeconds);

    if (cameraManager) {
        cameraManager->Switch(2);
    }
    if (tapToStartUI) {
        tapToStartUI->gameObject().SetActive(true);
        auto tapped = [this] {
            return tapped_;
        };
        co_await Engine::WaitUntil(tapped);
        tapToStartUI->gameObject().SetActive(false);
    }

    if (boyCtrl) {
        bool picked = false;
        bool released = false;
        // Both subscriptions are made before the animation starts, so an early event cannot be
        // missed. They are declared after the flags they write to and are therefore destroyed
        // first.
        Engine::ScopedSubscription pick =
            boyCtrl->OnPickAsObservable().Take(1).Subscribe([&picked] { picked = true; });
        Engine::ScopedSubscription release =
            boyCtrl->OnReleaseAsObservable().Take(1).Subscribe([&released] { released = true; });
        boyCtrl->PlayAnimation("ThrowingFork", 0);
        auto hasPicked = [&picked] {
            return picked;
        };
        co_await Engine::WaitUntil(hasPicked);
        if (fork) {
            // The anchors ask for the exact name, so a bone such as "RightHandThumb" does not
            // match. If no hand is found, the fork stays where it is.
            const std::vector<Engine::Transform*> hands =
                TransformExtensions::FindRecursively(boyCtrl->transform(), "^RightHand$");
            if (!hands.empty()) {
                fork->SetParent(hands.front(), true);
            }
        }
        auto hasReleased = [&released] {
            return released;
        };
        co_await Engine::WaitUntil(hasReleased);
        Engine::Audio::Play("throw");
    }

    if (fork) {
        // The fork he held disappears as the separate projectile takes its place below.
        fork->gameObject().SetActive(false);
    }
    if (cameraManager) {
        cameraManager->Switch(3);
    }
    SetShown(swipeUI.Get(), isFirstPlay);
    if (bulletCtrl) {
        // Set before the object becomes active, so the fork has its speed from the start of its
        // flight.
        bulletCtrl->SetSpeed(RemoteConfigManager::bee_fork_speed());
        bulletCtrl->gameObject().SetActive(true);
    }
    if (beeCtrl) {
        beeCtrl->PlayMove();
    }
}

Routine BeeScene::GameClear() {
    HideInGameUI();
    // Matches BeeController::CarrySeconds (1.8 s), so the camera stays until the bee has been
    // carried off; change the two together. The result's own delay of 1.7 s comes on top, about
    // 3.5 s after the hit.
    co_await Engine::WaitForSeconds(ClearFlightSeconds);
    if (cameraManager) {
        cameraManager->Switch(1);
    }
    Celebrate();
}

Routine BeeScene::GameOver() {
    HideInGameUI();
    // Shorter than the missed fork's 1 s flight, so the camera turns back while the fork is still
    // moving.
    co_await Engine::WaitForSeconds(MissSeconds);
    if (cameraManager) {
        cameraManager->Switch(1);
    }
    ShowGameOverUI();
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Upset);
        girlCtrl->SetAngryEffect(true);
    }
}

} // namespace Velmora::Game::Bee
