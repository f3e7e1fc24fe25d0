/*
 * Builds a pin stage, offers its bonus version, and decides how the level ends. Characters only
 * queue encounters; each frame in the Game state the scene takes pairs from the battle queue,
 * applies the rule for their two types and then checks for a death. Hits mostly land through
 * delayed calls, so a fight and its result can fall in different frames. Once the level is decided
 * the state becomes None, which stops both the battles and the pin clicks.
 */
#include "PinScene.h"

#include "engine/async/Routines.h"
#include "engine/core/Prefab.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerTrigger.h"
#include "game/minigames/pin/EnemyGun.h"
#include "game/minigames/pin/EnemyKnife.h"
#include "game/result/ResultUIController.h"
#include "game/services/AdManager.h"
#include "game/services/RemoteConfigManager.h"

#include <cmath>

namespace Velmora::Game::Pin {
namespace {

using Guard = Bodyguard::State;
using Knife = EnemyKnife::State;
using Gun = EnemyGun::State;

// Accepts an empty Ref, so callers need not test optional content first.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void PinScene::Init(int stageNumber) {
    const StageData& data = stageMaster.Get(stageNumber);
    Engine::GameObject& instance = Engine::Instantiate(Engine::Prefabs::Get(data.stageTemplate));
    stage = instance.GetComponent<Stage>();
    // Everything below relies on the Stage component, so a wrong template stops here with its name
    // in the error.
    if (!stage) {
        throw std::runtime_error("pin stage template \"" + data.stageTemplate +
                                 "\" has no Stage on its root");
    }
    stage->Setup([this](Pin& pin) { OnPinClick(pin); });
    bodyguard = stage->GetBodyguard();
    vip = stage->GetVIP();
    // EnqueVsBodyguard and EnqueVsVip name only the attacker, so the queue must know these two
    // before the first encounter.
    BattleQueue::Instance().Setup(bodyguard.Get(), vip.Get());

    // A stage without a bonus version offers none.
    isBonus = RemoteConfigManager::bonus_in_pin() == 1 && stage->HasBonusVariant();
    if (isBonus) {
        if (bonusRewardButton) {
            bonusRewardButton->OnClickAsObservable()
                .Subscribe([this] {
                    AdManager::ShowRewardedAd_BonusLevelReward(
                        [this](bool result) { OnCloseBonusReward(result); });
                })
                .AddTo(*this);
        }
        if (bonusNoThanksButton) {
            Engine::GameObject& label = bonusNoThanksButton->gameObject();
            auto* trigger = label.GetComponent<Engine::PointerTrigger>();
            if (trigger == nullptr) {
                trigger = &label.AddComponent<Engine::PointerTrigger>();
            }
            trigger->OnPointerClickAsObservable()
                .Subscribe([this](const Engine::PointerEventData&) {
                    // A second tap must not switch the stage again.
                    if (declined_) {
                        return;
                    }
                    declined_ = true;
                    // Cleared so that an ad result arriving after the refusal cannot bring the
                    // bonus back: OnCloseBonusReward passes this flag on.
                    isBonus = false;
                    StartGameWithBonusState(false);
                })
                .AddTo(*this);
        }
        SetShown(bonusRoot, true);
        SetShown(bonusBase, true);
    } else {
        SetShown(bonusRoot, false);
        SetShown(bonusBase, false);
    }
    stage->ToggleIsBonus(isBonus);
    SetCameraPosition(stage->GetMinPos(), stage->GetMaxPos());
    // Pin clicks and battles work from here on, even while the bonus offer is still showing.
    state = State::Game;

    OnClearRewardAsObservable()
        .Subscribe([this](bool rewarded) {
            if (!rewarded) {
                return;
            }
            // The clear is decided: nothing the characters do afterwards may end the level again.
            state = State::None;
            ShowGameClearUI(SkipClearDelaySeconds);
        })
        .AddTo(*this);
}

void PinScene::Update() {
    if (state == State::Game) {
        UpdateGame();
    }
}

void PinScene::OnPinClick(Pin& pin) {
    if (state == State::Game) {
        pin.PullPin();
    }
}

void PinScene::OnCloseBonusReward(bool result) {
    if (!result) {
        return; // the offer stays open
    }
    if (resultUIController) {
        resultUIController->SetIsVip();
    }
    StartGameWithBonusState(isBonus);
}

void PinScene::StartGameWithBonusState(bool bonus) {
    SetShown(bonusBase, false);
    SetShown(bonusRoot, false);
    if (stage) {
        stage->ToggleIsBonus(bonus);
    }
}

// Centres the camera on the stage and backs it off until the tighter axis fits. A 10 by 10 stage
// on a 1080 by 1920 screen is limited by its width: at aspect 0.5625 the view must be 17.8 units
// high, and with a 60 degree field of view the distance is 8.89 / 0.577, about 15.4.
void PinScene::SetCameraPosition(Engine::Vector3 min, Engine::Vector3 max) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const Engine::Vector3 center = (min + max) * 0.5f;
    const float width = max.x - min.x;
    const float height = max.y - min.y;
    // A screen size of zero would otherwise divide by zero below.
    const float screenWidth = static_cast<float>(std::max(1, Engine::Screen::Width()));
    const float screenHeight = static_cast<float>(std::max(1, Engine::Screen::Height()));
    const float shown = width / screenWidth > height / screenHeight ? width / camera->Aspect() : height;
    const float distance = 0.5f * shown / std::tan(camera->fieldOfView * 0.5f * Engine::Math::Deg2Rad);
    camera->transform().SetPosition({center.x, center.y, -distance});
}

void PinScene::ShowHeartEffect() {
    if (!heartEffect || !bodyguard || !vip) {
        return;
    }
    const Engine::Vector3 a = bodyguard->transform().Position();
    const Engine::Vector3 b = vip->transform().Position();
    // The effect sits midway between the two in x and z but at a fixed height, whatever floor they
    // meet on.
    heartEffect->transform().SetPosition({(a.x + b.x) * 0.5f, HeartHeight, (a.z + b.z) * 0.5f});
    heartEffect->SetActive(true);
}

// Applies the rule for one attacker and target pair. States are checked again here because they
// may have changed since the pair was queued. Acted means a state was changed or an attack begun,
// Discarded means the pair had no effect, and Success ends the level. The static casts rely on
// GetObjectType matching the real class.
PinScene::Outcome PinScene::Resolve(IPinObject& attacker, IPinObject& target) {
    const ObjectType a = attacker.GetObjectType();
    const ObjectType t = target.GetObjectType();
    // The delayed hits capture this Ref rather than the reference, so a target destroyed before
    // the hit reads as null and is skipped.
    Engine::Ref<IPinObject> targetRef = target;
    if (a == ObjectType::Bodyguard && t == ObjectType::Vip) {
        auto& guard = static_cast<Bodyguard&>(attacker);
        auto& girl = static_cast<VIP&>(target);
        girl.HideMessage();
        girl.PlayDance();
        guard.ChangeState(Guard::Dance);
        // This is the scene's own ChangeState: it pauses the enemies and shows the clear screen.
        ChangeState(State::Success);
        return Outcome::Success;
    }
    if (a == ObjectType::EnemyKnife && t == ObjectType::Vip) {
        auto& knife = static_cast<EnemyKnife&>(attacker);
        auto& girl = static_cast<VIP&>(target);
        // CanDie also means free to act: a knife that is already stabbing, dead or paused starts
        // no second stab.
        if (!knife.CanDie() || girl.IsDead()) {
            return Outcome::Discarded;
        }
        knife.ChangeState(Knife::Attack);
        // The VIP dies only after the delay, so it is a later UpdateGame that sees it and fails
        // the level.
        Engine::Routines::DelayCall(*this, HitDelaySeconds, [targetRef] {
            if (auto* victim = dynamic_cast<VIP*>(targetRef.Get())) {
                victim->PlayDie();
            }
        });
        return Outcome::Acted;
    }
    if (a == ObjectType::EnemyGun && t == ObjectType::Bodyguard) {
        auto& gun = static_cast<EnemyGun&>(attacker);
        auto& guard = static_cast<Bodyguard&>(target);
        if (gun.m_State != Gun::Idle || !guard.CanDie()) {
            return Outcome::Discarded;
        }
        // Halfway is enough, since the gun uses only the direction: gun at x 2 and guard at x 6
        // give 4, still to the right.
        gun.m_AttackPos = (guard.transform().Position() + gun.transform().Position()) * 0.5f;
        gun.ChangeState(Gun::Attack);
        Engine::Routines::DelayCall(*this, HitDelaySeconds, [targetRef] {
            if (auto* victim = dynamic_cast<Bodyguard*>(targetRef.Get())) {
                victim->ChangeState(Guard::Dead);
            }
        });
        return Outcome::Acted;
    }
    if (a == ObjectType::EnemyGun && t == ObjectType::EnemyKnife) {
        auto& gun = static_cast<EnemyGun&>(attacker);
        auto& knife = static_cast<EnemyKnife&>(target);
        if (gun.m_State != Gun::Idle || !knife.CanDie()) {
            return Outcome::Discarded;
        }
        gun.m_AttackPos = knife.transform().Position();
        gun.ChangeState(Gun::Attack);
        Engine::Routines::DelayCall(*this, HitDelaySeconds, [targetRef] {
            if (auto* victim = dynamic_cast<EnemyKnife*>(targetRef.Get())) {
                victim->ChangeState(Knife::Dead);
            }
        });
        return Outcome::Acted;
    }
    if (a == ObjectType::Bodyguard && t == ObjectType::EnemyKnife) {
        auto& guard = static_cast<Bodyguard&>(attacker);
        auto& knife = static_cast<EnemyKnife&>(target);
        // A guard in Attack fails CanDie, so he finishes one enemy before a queued pair can start
        // the next.
        if (!guard.CanDie() || !knife.CanDie()) {
            return Outcome::Discarded;
        }
        guard.ChangeState(Guard::Attack);
        Engine::Routines::DelayCall(*this, HitDelaySeconds, [targetRef] {
            if (auto* victim = dynamic_cast<EnemyKnife*>(targetRef.Get())) {
                victim->ChangeState(Knife::Dead);
            }
        });
        return Outcome::Acted;
    }
    // For spikes the character is the attacker and the spikes are the target, as the detectors
    // queue them.
    if (t == ObjectType::Thorn) {
        if (a == ObjectType::Bodyguard) {
            auto& guard = static_cast<Bodyguard&>(attacker);
            if (!guard.CanDie()) {
                return Outcome::Discarded;
            }
            // No delay here, so the check at the end of UpdateGame finds him dead in the same
            // frame.
            guard.ChangeState(Guard::Dead);
            return Outcome::Acted;
        }
        if (a == ObjectType::EnemyGun) {
            auto& gun = static_cast<EnemyGun&>(attacker);
            if (gun.m_State != Gun::Idle) {
                return Outcome::Discarded;
            }
            gun.ChangeState(Gun::Dead);
            return Outcome::Acted;
        }
        if (a == ObjectType::EnemyKnife) {
            auto& knife = static_cast<EnemyKnife&>(attacker);
            if (!knife.CanDie()) {
                return Outcome::Discarded;
            }
            knife.ChangeState(Knife::Dead);
            return Outcome::Acted;
        }
    }
    return Outcome::Discarded;
}

// Takes pairs until one has an effect. If the first of three is discarded and the second acts, the
// third waits for the next frame and is judged against the states changed by then.
void PinScene::UpdateGame() {
    while (auto pair = BattleQueue::Instance().Deque()) {
        IPinObject* attacker = pair->first.Get();
        IPinObject* target = pair->second.Get();
        // Either side may have been destroyed while the pair was waiting.
        if (attacker == nullptr || target == nullptr) {
            continue;
        }
        const Outcome outcome = Resolve(*attacker, *target);
        // The level is already decided; going on to the death check could replace the success with
        // a failure.
        if (outcome == Outcome::Success) {
            return;
        }
        if (outcome == Outcome::Acted) {
            break;
        }
    }
    // Checked every frame, even with an empty queue, because delayed hits kill outside this loop.
    if ((bodyguard && bodyguard->IsDead()) || (vip && vip->IsDead())) {
        ChangeState(State::Fail);
    }
}

// Fail and Success are only passed through: their work runs once and the state ends as None. None
// and Game return early and so keep the value they set.
void PinScene::ChangeState(State next) {
    state = next;
    switch (next) {
    case State::None:
    case State::Game:
        return;
    case State::Fail:
        if (bodyguard) {
            bodyguard->ChangeState(Guard::Pause);
        }
        ShowGameOverUI();
        break;
    case State::Success:
        // Without a stage the loop runs over an empty list, and enemies already destroyed are
        // skipped.
        for (const auto& enemy : stage ? stage->GetEnemies() : std::vector<Engine::Ref<IPinObject>>{}) {
            if (enemy) {
                enemy->Pause();
            }
        }
        ShowGameClearUI(ClearDelaySeconds);
        ShowHeartEffect();
        break;
    }
    // Leaving Game stops UpdateGame, so a later death cannot open a second result screen.
    state = State::None;
}

} // namespace Velmora::Game::Pin
