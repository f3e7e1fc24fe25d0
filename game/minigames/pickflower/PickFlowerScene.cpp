/*
 * Runs the level from the start tap to the single finish value that is handed on. Init builds the
 * flower row and starts the intro; after that the first planted flower decides between GameClear
 * and GameOver, and a rewarded skip takes the same route by planting the right flower. The base
 * class reports the end of the result screen to OnResultFinish, which finishes at once or opens
 * the flower offer first. The flags decided_, claimed_ and finished_ each let their step happen
 * once, however many events arrive.
 */
#include "PickFlowerScene.h"

#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "game/persistence/SaveData.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"
#include "game/toolkit/ClaimOffer.h"
#include "game/toolkit/TagName.h"
#include "game/toolkit/TransformExtensions.h"
#include "game/toolkit/UiObjects.h"

namespace Velmora::Game::PickFlower {
namespace {

using Engine::Routine;

using UiObjects::ButtonOn;
using UiObjects::Show;

} // namespace

void PickFlowerScene::Awake() {
    OnClearRewardAsObservable()
        .Subscribe([this](bool rewarded) {
            if (rewarded) {
                OnGameSkip();
            }
        })
        .AddTo(*this);
    // The base version is named explicitly because this class overrides the method with its own
    // stream. That one fires only from Finish, so subscribing to it here would leave the result
    // screen without a listener.
    GameSceneBase::OnGameFinishAsObservable()
        .Subscribe([this](bool cleared) { OnResultFinish(cleared); })
        .AddTo(*this);
    if (tapToStartUI) {
        ButtonOn(tapToStartUI->gameObject())
            .OnClickAsObservable()
            .Subscribe([this] { tapped_ = true; })
            .AddTo(*this);
    }
    if (flowerClaimButton) {
        flowerClaimButton->OnClickAsObservable()
            .Subscribe([this] { OnFlowerClaimButtonClick(); })
            .AddTo(*this);
    }
    // Going on passes true because the offer is opened only after a cleared result.
    ClaimOffer::WireGoOn(noThanksLabel, flowerClaimedUI, *this, [this] { Finish(true); });
}

void PickFlowerScene::Init(int stage) {
    // Both conditions must hold. In stage 1, saved values of 3 for StartLevel and 5 for Level give
    // true, while 5 and 5 give false. GameStart uses the result to decide on the tutorial.
    isFirstPlay = stage == 1 && SaveData::StartLevel() < SaveData::Level();
    const StageData& data = stageMaster.Get(stage);
    // An empty or unregistered name leaves the surroundings out, and the level starts all the
    // same.
    if (!data.setting.empty() && Engine::Prefabs::Has(data.setting)) {
        Engine::GameObject& setting = Engine::Instantiate(Engine::Prefabs::Get(data.setting));
        setting.SetActive(true);
        setting_ = setting;
    }
    if (balloon) {
        balloon->Set(data.message);
    }
    SetupFlowers(stage);
    Engine::StartRoutine(*this, GameStart(isFirstPlay));
}

Engine::Observable<bool> PickFlowerScene::OnGameFinishAsObservable() {
    return onGameFinish_.AsObservable();
}

// The pot is not hidden here, so it stays in view with the planted flower while she reacts.
void PickFlowerScene::HideInGameUI() {
    GameSceneBase::HideInGameUI();
    if (tapToStartUI) {
        tapToStartUI->gameObject().SetActive(false);
    }
    Show(balloonUI.Get(), false);
    Show(tutorialUI.Get(), false);
}

void PickFlowerScene::SetupFlowers(int stage) {
    const StageData& data = stageMaster.Get(stage);
    const auto n = static_cast<float>(data.flowers.size());
    for (std::size_t i = 0; i < data.flowers.size(); ++i) {
        const FlowerSlot& slot = data.flowers[i];
        // A skipped template still counts in n and i, so its place stays empty and the other
        // flowers keep theirs.
        if (!Engine::Prefabs::Has(slot.flowerTemplate)) {
            continue;
        }
        Engine::GameObject& made =
            Engine::Instantiate(Engine::Prefabs::Get(slot.flowerTemplate), flowerRoot.Get(), false);
        made.SetActive(true);
        if (slot.correct) {
            made.SetTag(std::string(TagName::CorrectFlower));
        }
        // Spreads the row evenly around the centre with a margin at both ends. Three flowers on a
        // width of 2 are 0.5 apart, at -0.5, 0 and 0.5; a single flower stands at 0.
        TransformExtensions::SetLocalPositionX(
            made.transform(), PlanterWidth / (n + 1.0f) * static_cast<float>(i + 1) - PlanterWidth / 2.0f);
        auto* flower = made.GetComponent<FlowerController>();
        if (flower == nullptr) {
            continue;
        }
        if (pot) {
            flower->SetPot(pot->transform());
        }
        // From here on the tag decides, not the slot. The answer is captured by value below, so it
        // is fixed when the row is built.
        const bool correct = made.CompareTag(TagName::CorrectFlower);
        if (correct) {
            correctFlower = *flower;
        }
        flower->OnPlantedAsObservable()
            .Subscribe([this, correct] {
                // Only the first planted flower counts; one planted while the result routine is
                // already running changes nothing.
                if (decided_) {
                    return;
                }
                decided_ = true;
                Engine::StartRoutine(*this, correct ? GameClear() : GameOver());
            })
            .AddTo(*this);
        flowers_.emplace_back(*flower);
    }
}

Routine PickFlowerScene::GameStart(bool firstPlay) {
    co_await Engine::WaitForSeconds(0.5f);
    if (tapToStartUI) {
        tapToStartUI->gameObject().SetActive(true);
        auto tapped = [this] {
            return tapped_;
        };
        // tapped_ is set by the click subscription made in Awake. A scene without the start
        // graphic skips this wait and goes straight to the planter.
        co_await Engine::WaitUntil(tapped);
        tapToStartUI->gameObject().SetActive(false);
    }
    if (cameraMgr) {
        cameraMgr->Switch(2);
    }
    co_await Engine::WaitForSeconds(0.5f);
    Show(pot.Get(), true);
    Show(tutorialUI.Get(), firstPlay);
}

// Plants the right flower instead of starting GameClear directly, so the planted event and its
// decided_ check apply as they do to the player's own drop. The pot is shown first because a skip
// can come before GameStart has revealed it.
void PickFlowerScene::OnGameSkip() {
    HideInGameUI();
    Show(pot.Get(), true);
    if (correctFlower) {
        correctFlower->Arrange();
    }
}

Routine PickFlowerScene::GameClear() {
    HideInGameUI();
    if (cameraMgr) {
        cameraMgr->Switch(3);
    }
    co_await Engine::WaitForSeconds(0.5f);
    // The 1.7 is handed over, not awaited here, so her smile and hearts start right after this
    // call.
    ShowGameClearUI(1.7f);
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Smile);
        girlCtrl->SetHeartEffect(true, false);
    }
}

// Mirrors GameClear with a longer wait of 1 s before the result, then her upset face and the angry
// effect.
Routine PickFlowerScene::GameOver() {
    HideInGameUI();
    if (cameraMgr) {
        cameraMgr->Switch(3);
    }
    co_await Engine::WaitForSeconds(1.0f);
    ShowGameOverUI();
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Upset);
        girlCtrl->SetAngryEffect(true);
    }
}

void PickFlowerScene::OnResultFinish(bool cleared) {
    // A failed level, or a clear when the interior is already unlocked, ends at once. Otherwise
    // the finish value is held back until the player leaves the offer.
    if (!cleared || SaveData::IsUnlockedFurniture(FurnitureEnum::Interior, FlowerInterior)) {
        Finish(cleared);
        return;
    }
    ClaimOffer::Open(*this, girlCtrl, flowerClaimUI.Get(), noThanksLabel);
}

void PickFlowerScene::OnFlowerClaimButtonClick() {
    if (claimed_) {
        return;
    }
    // The ad can end after the scene is gone, so the callback holds a handle that then reads as
    // null instead of a bare pointer. It checks claimed_ again because two presses made before the
    // first reward both pass the check above.
    Engine::Ref<PickFlowerScene> self = *this;
    AdManager::ShowRewardedAd_PickFlower([self](bool rewarded) {
        PickFlowerScene* scene = self.Get();
        if (!rewarded || scene == nullptr || scene->claimed_) {
            return;
        }
        // Set before the save calls, so that a second reward cannot toggle the interior again.
        scene->claimed_ = true;
        SaveData::UnlockFurniture(FurnitureEnum::Interior, FlowerInterior);
        SaveData::ToggleInterior(FlowerInterior);
        ClaimOffer::Claimed(*scene, scene->girlCtrl, scene->flowerClaimUI.Get(),
                            scene->flowerClaimedUI.Get());
    });
}

void PickFlowerScene::Finish(bool cleared) {
    // The finish stream carries only its first value.
    if (finished_) {
        return;
    }
    // Set before the value is sent, so a subscriber that leads back here does not send a second
    // one.
    finished_ = true;
    onGameFinish_.OnNext(cleared);
}

} // namespace Velmora::Game::PickFlower
