/*
 * Runs one attempt from the tap to the result screen. Awake wires the events, Init picks the
 * stage's content and starts GameStart, and GameStart launches the kiss and then ends. After that
 * the level is finished by a hit or miss event from bulletCtrl or by a rewarded skip video. These
 * endings share decided_: the first to set it starts GameClear or GameOver, and the others return.
 * They arrive through the subscriptions made in Awake, so those must be in place before the kiss
 * flies.
 */
#include "KissScene.h"

#include "engine/audio/Audio.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/rx/FrameSources.h"
#include "engine/rx/ScopedSubscription.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/persistence/SaveData.h"
#include "game/services/HapticManager.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <cctype>

namespace Velmora::Game::Kiss {
namespace {

using Engine::Routine;

// The lip icon turns this deep red when the kiss lands, hit or miss.
constexpr Engine::Color LipLandedColor{214.0f / 255.0f, 0.0f, 44.0f / 255.0f, 200.0f / 255.0f};
// How long React holds up GameClear or GameOver before the view returns to the couple.
constexpr float ReactionSeconds = 2.0f;
// Given to ShowGameClearUI after a landed kiss and after a rewarded skip alike.
constexpr float ResultDelaySeconds = 1.7f;
// From the girl's punch to the boy falling.
constexpr float PunchLandsSeconds = 0.55f;

// Takes a raw pointer so that an unset Ref can be passed through Get() and is simply skipped.
void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

} // namespace

void KissScene::Awake() {
    if (girlCtrl) {
        girlCtrl->StopAnimation();
        // Not limited by Take(1): a later skin load also restarts the idle and gives the new model
        // its own lip target.
        girlCtrl->OnSkinLoadedAsObservable()
            .Subscribe([this] {
                if (!girlCtrl) {
                    return;
                }
                girlCtrl->PlayAnimation("Idle", 0);
                Engine::StartRoutine(*this, AttachLip());
            })
            .AddTo(*this);
    }
    if (bulletCtrl) {
        bulletCtrl->OnHitAsObservable()
            .Take(1)
            .Subscribe([this](Engine::Collider* const&) {
                // Hit and miss each have their own Take(1), so both could still arrive once. If
                // the kiss touches the lips and then an obstacle, the hit sets decided_ and the
                // miss returns here.
                if (decided_) {
                    return;
                }
                decided_ = true;
                Engine::StartRoutine(*this, GameClear(false));
            })
            .AddTo(*this);
        bulletCtrl->OnMissAsObservable()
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
    OnSkipButtonClickAsObservable().Subscribe([this] { isRewardTap = true; }).AddTo(*this);
    OnClearRewardAsObservable().Subscribe([this](bool rewarded) { OnResult(rewarded); }).AddTo(*this);
    // The kiss halts in the air while the skip video is open and flies on after one without reward.
    Engine::EveryValueChanged(*this, [this] { return isRewardTap; })
        .Subscribe([this](bool rewardTap) {
            if (bulletCtrl) {
                // Only the component is switched off, not its object, so the kiss hangs in place
                // instead of vanishing.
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
        // The click only sets a flag that GameStart waits on. Nothing here resets it, so an early
        // tap still counts.
        button->OnClickAsObservable().Subscribe([this] { tapped_ = true; }).AddTo(*this);
    }
}

void KissScene::Init(int stage) {
    isFirstPlay = stage == 1 && SaveData::StartLevel() < SaveData::Level();
    const StageData& data = stageMaster.Get(stage);
    if (!data.obstacleTemplate.empty()) {
        obstacles = Engine::Instantiate(Engine::Prefabs::Get(data.obstacleTemplate));
    }
    isBigMoveGirl = data.isBigMoveGirl;
    const std::string layout = data.obstacleTemplate;
    if (!layout.empty() && !SaveData::IsKissHintSeen(layout)) {
        const std::string text = LocalizeTextMaster::Get(ObstacleHintKey(layout));
        // hintLayout_ is set only when there is a text and a label to show it. It doubles as
        // GameStart's signal to show the card and mark it seen, so a layout without a hint text is
        // not recorded as seen.
        if (!text.empty() && obstacleHintText) {
            obstacleHintText->SetText(text);
            hintLayout_ = layout;
        }
    }
    // Started last because GameStart reads isBigMoveGirl and hintLayout_, which are set above.
    start_ = Engine::StartRoutine(*this, GameStart());
}

std::string KissScene::ObstacleHintKey(const std::string& layout) {
    // Without a '_' find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept:
    // "Pots" gives "KISS_HINT_POTS".
    std::string name = layout.substr(layout.find_last_of('_') + 1);
    for (char& c : name) {
        // toupper is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast through unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return "KISS_HINT_" + name;
}

void KissScene::HideInGameUI() {
    GameSceneBase::HideInGameUI();
    if (tapToStartUI) {
        tapToStartUI->gameObject().SetActive(false);
    }
    SetShown(swipeUI.Get(), false);
    SetShown(obstacleHintUI.Get(), false);
}

void KissScene::OnResult(bool result) {
    if (result) {
        GameClearWithRewardSkip();
    } else {
        // Clearing the flag is what sets the kiss moving again, through the watcher in Awake.
        // After a reward it stays set, so the kiss remains halted.
        isRewardTap = false;
    }
}

void KissScene::GameClearWithRewardSkip() {
    // A kiss that landed in the same moment already started its own sequence.
    if (decided_) {
        return;
    }
    // Whatever the kiss touches from now on no longer counts.
    decided_ = true;
    // The skip can come while GameStart still waits for the tap or the boy's release. Left
    // running, it would later switch to camera 2, hide the boy and launch the kiss during the
    // celebration.
    start_.Stop();
    if (bulletCtrl) {
        bulletCtrl->gameObject().SetActive(false);
    }
    HideLipIcon();
    Engine::StartRoutine(*this, GameClear(true));
}

void KissScene::PlayLipMotion() {
    if (!lipIcon) {
        return;
    }
    Engine::Tweens::PunchScale(lipIcon->transform(), {0.1f, 0.1f, 0.0f}, 0.4f, 10, 1.0f);
    lipIcon->color = LipLandedColor;
}

void KissScene::ShowEmoEffect(const std::string& prefab) {
    if (prefab.empty() || !Engine::Prefabs::Has(prefab)) {
        return;
    }
    Engine::GameObject& effect = Engine::Instantiate(Engine::Prefabs::Get(prefab));
    effect.SetActive(true);
    // Uses the kiss's own pose as the landing point, so this must run while the kiss is still
    // where it touched. Without a bulletCtrl the effect keeps the prefab's placement.
    if (bulletCtrl) {
        effect.transform().SetPositionAndRotation(bulletCtrl->transform().Position(),
                                                  bulletCtrl->transform().Rotation());
    }
}

Routine KissScene::AttachLip() {
    // The model's bones are in place one frame after it appeared.
    co_await Engine::WaitNextFrame();
    // Checked after the wait, since the girl may have gone during that frame.
    if (!girlCtrl || girlLip.empty() || !Engine::Prefabs::Has(girlLip)) {
        co_return;
    }
    Engine::Transform* head = girlCtrl->transform().FindDeep("Head");
    if (head == nullptr) {
        co_return;
    }
    // A target left from an earlier skin is removed first, so that lip_ refers to the only one.
    if (lip_) {
        Engine::World::Destroy(*lip_);
    }
    // Authored relative to the head, so it sits on the lips of every skin and follows every
    // movement of her head.
    Engine::GameObject& lip = Engine::Instantiate(Engine::Prefabs::Get(girlLip), head, false);
    lip.SetActive(true);
    lip_ = lip;
}

Routine KissScene::GameStart() {
    if (tapToStartUI) {
        tapToStartUI->gameObject().SetActive(true);
        auto tapped = [this] {
            return tapped_;
        };
        SetShown(obstacleHintUI.Get(), !hintLayout_.empty());
        co_await Engine::WaitUntil(tapped);
        tapToStartUI->gameObject().SetActive(false);
        SetShown(obstacleHintUI.Get(), false);
        if (!hintLayout_.empty()) {
            SaveData::SetKissHintSeen(hintLayout_); // read before the start: not shown again
        }
    }
    // Lives in the coroutine frame, so the lambdas' references stay valid across the wait. The
    // subscription sits in the inner block and ends before this variable does.
    bool released = false;
    if (boyCtrl) {
        Engine::ScopedSubscription release =
            boyCtrl->OnReleaseAsObservable().Take(1).Subscribe([&released] { released = true; });
        // Played after subscribing, so that a release early in the clip cannot be missed.
        boyCtrl->PlayAnimation("Talking", 0);
        auto blown = [&released] {
            return released;
        };
        co_await Engine::WaitUntil(blown);
        Engine::Audio::Play("kiss_whoosh");
    }

    if (cameraManager) {
        cameraManager->Switch(2);
    }
    SetShown(swipeUI.Get(), isFirstPlay);
    if (boyCtrl) {
        // Hidden while the kiss flies; BackToTheCouple shows him again.
        boyCtrl->gameObject().SetActive(false);
    }
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Kiss);
        if (isBigMoveGirl) {
            girlCtrl->PlayAnimation("HappyIdle", 0);
        }
    }
    if (bulletCtrl) {
        bulletCtrl->gameObject().SetActive(true);
    }
    if (lipIcon) {
        lipIcon->gameObject().SetActive(true);
    }
}

// The effect name is taken by value because the coroutine frame must own it across the wait.
Routine KissScene::React(std::string effect) {
    PlayLipMotion();
    ShowEmoEffect(effect);
    if (girlCtrl) {
        girlCtrl->StopAnimation(); // her pose freezes where the kiss found her
    }
    HapticManager::ImpactMedium();
    co_await Engine::WaitForSeconds(ReactionSeconds);
}

// Undoes the flight view that GameStart set up. It is also reached by a skip before launch, where
// the boy was never hidden and showing him changes nothing.
void KissScene::BackToTheCouple() {
    if (obstacles) {
        Engine::World::Destroy(*obstacles);
    }
    if (cameraManager) {
        cameraManager->Switch(1);
    }
    if (boyCtrl) {
        boyCtrl->gameObject().SetActive(true);
    }
}

void KissScene::HideLipIcon() {
    if (lipIcon) {
        lipIcon->gameObject().SetActive(false);
    }
}

// With skip set no kiss has landed, so the sound and the reaction are left out and the celebration
// starts at once.
Routine KissScene::GameClear(bool skip) {
    HideInGameUI();
    if (!skip) {
        Engine::Audio::Play("kiss_land"); // before React's haptic, whose sound gives way to it
        Routine reaction = React(heartEffect);
        co_await std::move(reaction);
    }
    BackToTheCouple();
    if (boyCtrl) {
        boyCtrl->PlayAnimation("FistPump", 0);
    }
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Smile);
        girlCtrl->SetHeartEffect(true, false);
        girlCtrl->PlayAnimation("Kiss", 0);
        Engine::Audio::Play("heart_pop");
    }
    ShowGameClearUI(ResultDelaySeconds);
    HideLipIcon();
}

// Differs from GameClear in that the game-over screen is requested before the boy falls, so the
// punch plays out after that call.
Routine KissScene::GameOver() {
    HideInGameUI();
    Routine reaction = React(angryEffect);
    co_await std::move(reaction);
    BackToTheCouple();
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Upset);
        girlCtrl->SetAngryEffect(true);
        girlCtrl->PlayAnimation("CrossPunch", 0);
    }
    ShowGameOverUI();
    HideLipIcon();
    // Counted from the start of "CrossPunch": the boy falls about 2.0 + 0.55 = 2.55 s after the
    // kiss landed.
    co_await Engine::WaitForSeconds(PunchLandsSeconds);
    Engine::Audio::Play("punch");
    if (boyCtrl) {
        boyCtrl->PlayAnimation("KnockedDown", 0);
    }
}

} // namespace Velmora::Game::Kiss
