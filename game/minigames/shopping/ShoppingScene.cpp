/*
 * Runs one play of the shopping stage. Init picks an outfit and starts GameStart, which plays the
 * intro and then opens the choice. A click or a rewarded skip sets decided_, so just one of them
 * leads on to GameClear or GameOver. The base class's finish signal then reaches OnResultFinish,
 * which either reports the outcome or opens the outfit offer. Both ways end in Finish, which emits
 * the scene's own finish signal once.
 */
#include "ShoppingScene.h"

#include "engine/core/Prefab.h"
#include "engine/tween/Tweens.h"
#include "game/persistence/SaveData.h"
#include "game/room/SkinMaster.h"
#include "game/services/AdManager.h"
#include "game/toolkit/ClaimOffer.h"
#include "game/toolkit/LinqExtensions.h"
#include "game/toolkit/TransformExtensions.h"

namespace Velmora::Game::Shopping {
namespace {

using Engine::Routine;

constexpr float RevealSeconds = 0.3f;
constexpr float CurtainSeconds = 0.2f;
constexpr float WalkSeconds = 1.0f;
// Local z where the walk begins; it ends at 0, so with WalkSeconds at 1 she covers 1.5 units per
// second.
constexpr float WalkFromZ = -1.5f;
constexpr float ReactionSeconds = 1.0f;

// Accepts null so that callers can pass Ref::Get() unchecked, even from a tween step that runs
// after the image is gone.
void SetAlpha(Engine::Image* image, float alpha) {
    if (image != nullptr) {
        image->color = image->color.WithAlpha(alpha);
    }
}

} // namespace

void ShoppingScene::Awake() {
    OnClearRewardAsObservable()
        .Subscribe([this](bool rewarded) {
            if (rewarded) {
                OnGameSkip();
            }
        })
        .AddTo(*this);
    // The qualified call matters: the override returns onGameFinish_, which Finish feeds, so an
    // unqualified call would listen to this scene's own output and miss the result coming from the
    // base class.
    GameSceneBase::OnGameFinishAsObservable()
        .Subscribe([this](bool cleared) { OnResultFinish(cleared); })
        .AddTo(*this);
    for (std::size_t i = 0; i < selectButtons.size(); ++i) {
        if (MessageButton* button = selectButtons[i].Get()) {
            const int index = static_cast<int>(i);
            button->OnClickAsObservable()
                .Subscribe([this, index] { OnSelectButtonClick(index); })
                .AddTo(*this);
        }
    }
    if (clothesClaimButton) {
        clothesClaimButton->OnClickAsObservable()
            .Subscribe([this] { OnClothesClaimButtonClick(); })
            .AddTo(*this);
    }
    // Going on without the outfit still reports true, because OnResultFinish opens the offer only
    // after a clear.
    ClaimOffer::WireGoOn(noThanksLabel, clothesClaimedUI, *this, [this] { Finish(true); });
}

void ShoppingScene::Init(int stage) {
    const StageData& data = stageMaster.Get(stage);
    if (!data.setting.empty() && Engine::Prefabs::Has(data.setting)) {
        Engine::Instantiate(Engine::Prefabs::Get(data.setting)).SetActive(true);
    }
    // No outfit becomes an empty name, which Dress and OnResultFinish both test for: she keeps her
    // clothes and no offer opens.
    skinName = GetTargetSkinName(data).value_or(std::string());
    correctIndex = data.correctIndex;
    for (std::size_t i = 0; i < selectButtons.size(); ++i) {
        if (MessageButton* button = selectButtons[i].Get()) {
            // Buttons stay hidden through the intro; GameStart shows them at its end.
            button->SetActive(false);
            button->SetMessage(i < data.messages.size() ? data.messages[i] : std::string());
            button->ResetResult();
        }
    }
    // The handle is kept so that OnGameSkip can stop the intro part-way.
    gameStartRoutine = Engine::StartRoutine(*this, GameStart());
}

Engine::Observable<bool> ShoppingScene::OnGameFinishAsObservable() {
    return onGameFinish_.AsObservable();
}

std::optional<std::string> ShoppingScene::GetTargetSkinName(const StageData& stageData) const {
    if (!SaveData::IsUnlockedSkin(stageData.skinName)) {
        return stageData.skinName;
    }
    // Gathered per stage, not per skin, so an outfit used by two stages enters the list twice.
    std::vector<std::string> notOwned;
    for (const StageData& other : stageMaster.All()) {
        if (!SaveData::IsUnlockedSkin(other.skinName)) {
            notOwned.push_back(other.skinName);
        }
    }
    if (!notOwned.empty()) {
        return LinqExtensions::RandomAt(notOwned);
    }
    std::vector<std::string> owned;
    // What she wears now is left out so that the fitting room still brings a visible change.
    const std::string wearing = SaveData::GirlSkin();
    for (const SkinData& skin : SkinMasterPack::Get().All()) {
        if (skin.IsGirl() && skin.name != wearing && SaveData::IsUnlockedSkin(skin.name)) {
            owned.push_back(skin.name);
        }
    }
    return LinqExtensions::RandomAt(owned);
}

void ShoppingScene::Dress() {
    // Without an outfit to show (nothing owned beyond what she wears) she keeps her own.
    if (girlCtrl && !skinName.empty()) {
        girlCtrl->SetSkin(skinName);
    }
}

Routine ShoppingScene::GameStart() {
    if (director) {
        auto playing = [this] {
            // Holds the intro until the cutscene has played through: with a duration of 4 s, a
            // time of 3.9 keeps waiting and 4.0 goes on.
            return director && director->Time() < director->Duration();
        };
        co_await Engine::WaitWhile(playing);
        director->SetEnabled(false);
    }
    if (cameraMgr) {
        cameraMgr->Switch(2);
    }
    // Dressing comes before the overlay fades and the curtain opens, so the change of outfit is
    // not seen.
    Dress();
    if (grayOut) {
        SetAlpha(grayOut.Get(), 1.0f);
        // The tween's lambdas hold their own Ref copy and test it at each step, since they run
        // after this block has been left.
        Engine::Ref<Engine::Image> overlay = grayOut;
        Engine::Tweens::To([overlay] { return overlay ? overlay->color.a : 0.0f; },
                           [overlay](float a) { SetAlpha(overlay.Get(), a); }, 0.0f, RevealSeconds)
            .SetLink(grayOut->gameObject());
    }
    // Longer than RevealSeconds: the overlay is clear after 0.3 s, leaving about 0.7 s on the
    // closed curtain before it opens.
    co_await Engine::WaitForSeconds(1.0f);
    if (curtain) {
        Engine::Ref<Engine::Transform> c = curtain;
        Engine::Tweens::To([c] { return c ? c->LocalScale().x : 0.0f; },
                           [c](float x) {
                               if (c) {
                                   TransformExtensions::SetLocalScaleX(*c, x);
                               }
                           },
                           0.0f, CurtainSeconds);
    }
    if (girlCtrl) {
        girlCtrl->PlayAnimation("Walk", 0);
        // Placed at the start point before the tween is made, so that the move runs from there to
        // 0.
        TransformExtensions::SetLocalPositionZ(girlCtrl->transform(), WalkFromZ);
        Engine::Tweens::LocalMoveZ(girlCtrl->transform(), 0.0f, WalkSeconds).SetEase(Engine::Ease::Linear);
    }
    // Matches WalkSeconds, so Idle blends in as she arrives; change the two together or she will
    // slide in Idle or walk on the spot.
    co_await Engine::WaitForSeconds(1.0f);
    if (girlCtrl) {
        girlCtrl->PlayAnimation("Idle", 0.2f);
    }
    for (const Engine::Ref<MessageButton>& button : selectButtons) {
        if (button) {
            button->SetActive(true);
            button->SetInteractable(true);
        }
    }
    // Set last, so OnSelectButtonClick ignores clicks until the intro is over.
    awaiting_ = true;
}

void ShoppingScene::OnSelectButtonClick(int index) {
    if (!awaiting_ || decided_) {
        return;
    }
    awaiting_ = false;
    decided_ = true;
    for (std::size_t j = 0; j < selectButtons.size(); ++j) {
        if (MessageButton* button = selectButtons[j].Get()) {
            // Each button is marked, not just the clicked one, so a wrong pick also reveals the
            // right reply. With correctIndex 1 and a click on 0, three buttons get false, true,
            // false and GameOver runs.
            button->SetResult(static_cast<int>(j) == correctIndex);
            button->SetInteractable(false);
        }
    }
    Engine::StartRoutine(*this, index == correctIndex ? GameClear() : GameOver());
}

// Jumps to the state GameStart would have reached, minus the reply buttons: camera 2, overlay
// clear, curtain open, girl dressed and idle at z 0. It then clears the level as a right answer
// would. After a reply it does nothing, since the result is already on its way.
void ShoppingScene::OnGameSkip() {
    if (decided_) {
        return;
    }
    decided_ = true;
    awaiting_ = false;
    HideInGameUI();
    if (director) {
        director->SetEnabled(false);
    }
    if (cameraMgr) {
        cameraMgr->Switch(2);
    }
    SetAlpha(grayOut.Get(), 0.0f);
    if (curtain) {
        TransformExtensions::SetLocalScaleX(*curtain, 0.0f);
    }
    // Running tweens have to go, or their next step would overwrite the end values set here with
    // in-between ones.
    Engine::Tweens::KillAll();
    if (girlCtrl) {
        TransformExtensions::SetLocalPositionZ(girlCtrl->transform(), 0.0f);
        Dress();
        girlCtrl->PlayAnimation("Idle", 0);
    }
    for (const Engine::Ref<MessageButton>& button : selectButtons) {
        if (button) {
            button->SetActive(false);
        }
    }
    // Left running, the intro would go on to replay the walk and bring the reply buttons back up.
    gameStartRoutine.Stop();
    Engine::StartRoutine(*this, GameClear());
}

Routine ShoppingScene::GameClear() {
    HideInGameUI();
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Smile);
        girlCtrl->SetHeartEffect(true, false);
    }
    co_await Engine::WaitForSeconds(ReactionSeconds);
    ShowGameClearUI(1.7f);
}

Routine ShoppingScene::GameOver() {
    HideInGameUI();
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Upset);
        girlCtrl->SetAngryEffect(true);
    }
    co_await Engine::WaitForSeconds(ReactionSeconds);
    ShowGameOverUI();
}

void ShoppingScene::OnResultFinish(bool cleared) {
    // A fail, no outfit, or one already owned leaves nothing to offer, so the outcome is reported
    // at once. Otherwise reporting waits until the player leaves the offer.
    if (!cleared || skinName.empty() || SaveData::IsUnlockedSkin(skinName)) {
        Finish(cleared);
        return;
    }
    for (const Engine::Ref<MessageButton>& button : selectButtons) {
        if (button) {
            button->SetActive(false);
        }
    }
    ClaimOffer::Open(*this, girlCtrl, clothesClaimUI.Get(), noThanksLabel);
}

void ShoppingScene::OnClothesClaimButtonClick() {
    if (claimed_) {
        return;
    }
    // The ad's callback may come after the scene is gone, so it holds a Ref and looks the scene up
    // again instead of capturing this.
    Engine::Ref<ShoppingScene> self = *this;
    AdManager::ShowRewardedAd_Shopping([self](bool rewarded) {
        ShoppingScene* scene = self.Get();
        // claimed_ is tested again here because two clicks can both pass the first test before
        // either ad reports back; only the first reward is applied.
        if (!rewarded || scene == nullptr || scene->claimed_) {
            return;
        }
        scene->claimed_ = true;
        SaveData::UnlockSkin(scene->skinName);
        SaveData::SetGirlSkin(scene->skinName);
        ClaimOffer::Claimed(*scene, scene->girlCtrl, scene->clothesClaimUI.Get(),
                            scene->clothesClaimedUI.Get());
    });
}

void ShoppingScene::Finish(bool cleared) {
    // Several paths lead here, and listeners must get a single outcome per play.
    if (finished_) {
        return;
    }
    finished_ = true;
    onGameFinish_.OnNext(cleared);
}

} // namespace Velmora::Game::Shopping
