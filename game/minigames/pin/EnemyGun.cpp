/*
 * Runs a gunman who scans for targets while idle and puts what he finds in the battle queue. The
 * scene later answers with a target position and the Attack state, which turns him and starts two
 * timers: one for the visible bullet, one for the way back to Idle. Spikes take the same route
 * through the queue, whichever way he faces.
 */
#include "EnemyGun.h"

#include "engine/audio/Audio.h"
#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/pin/BattleQueue.h"
#include "game/toolkit/TagName.h"

namespace Velmora::Game::Pin {

using Animation = CharacterPhysics::AnimatorState;

void EnemyGun::Start() {
    if (m_AnyDetector) {
        m_AnyDetector->SetCallback([this](Engine::Collider& c) { OnAnyDetected(c); });
    }
    ChangeState(State::Idle);
}

Engine::Vector3 EnemyGun::Muzzle() const {
    return m_FirePosition ? m_FirePosition->Position() : transform().Position();
}

void EnemyGun::ChangeState(State state) {
    m_State = state;
    CharacterPhysics* physics = m_CharacterPhysics.Get();
    switch (state) {
    case State::Idle:
        if (physics != nullptr) {
            physics->SetAnimationState(Animation::Idle);
        }
        break;
    case State::Attack: {
        // Only the sign of x picks the side: muzzle at x 5 and target at x 2 give -3, so he turns
        // left. A target straight above or below counts as right.
        const Engine::Vector3 aim = m_AttackPos - Muzzle();
        if (physics != nullptr) {
            physics->Rotate(aim.x < 0 ? CharacterPhysics::Direction::Left
                                      : CharacterPhysics::Direction::Right);
            physics->StopMove();
            physics->SetAnimationState(Animation::Attack);
        }
        // Both delays count from now: the shot leaves at 0.25 s and the state falls back to Idle
        // at 1 s, which lets Update scan again.
        Engine::Routines::DelayCall(*this, FireDelaySeconds, [this] { Fire(); });
        Engine::Routines::DelayCall(*this, AttackSeconds, [this] {
            // A gunman killed or paused meanwhile stays so.
            if (m_State == State::Attack) {
                ChangeState(State::Idle);
            }
        });
        break;
    }
    case State::Dead:
        if (m_Collider) {
            m_Collider->SetEnabled(false);
        }
        // With its collider off, the floor no longer holds the body, so it goes kinematic before
        // the tween lifts it.
        if (physics != nullptr) {
            physics->SetKinematic(true);
            physics->StopMove();
            physics->SetAutoAnimationEnabled(false);
            physics->SetAnimationState(Animation::Dead);
        }
        Engine::Tweens::MoveY(transform(), transform().Position().y + DeathRise, DeathRiseSeconds)
            .SetLink(gameObject());
        break;
    case State::Pause:
        if (physics != nullptr) {
            physics->Pause();
        }
        break;
    }
}

void EnemyGun::Fire() {
    Engine::Vector3 aim = m_AttackPos - Muzzle();
    // The bullet flies level whatever the height difference. If nothing is left after dropping y,
    // there is no direction to normalize and no bullet appears.
    aim.y = 0;
    if (glm::length(aim) < Engine::Math::Epsilon || m_BulletTemplate.empty() ||
        !Engine::Prefabs::Has(m_BulletTemplate)) {
        return;
    }
    const Engine::Vector3 from = Muzzle();
    // m_AttackPos gives only the direction. From x 1 towards the right the bullet ends at x 21,
    // covering 20 units in 2 s, so 10 units per second.
    const Engine::Vector3 target = from + Engine::Math::Normalized(aim) * BulletReach;
    Engine::GameObject& bullet = Engine::Instantiate(Engine::Prefabs::Get(m_BulletTemplate));
    bullet.transform().SetPosition(from);
    bullet.transform().LookAt(target);
    bullet.SetActive(true);
    Engine::Audio::Play("gun_shot");
    Engine::Ref<Engine::GameObject> shot = bullet;
    Engine::Tweens::Move(bullet.transform(), target, BulletSeconds)
        .SetEase(Engine::Ease::Linear)
        .SetLink(bullet)
        .OnComplete([shot] {
            // The bullet may have been destroyed elsewhere before the tween ends; the Ref then
            // reads as null.
            if (shot) {
                Engine::World::Destroy(*shot);
            }
        });
}

void EnemyGun::Update() {
    CharacterPhysics* physics = m_CharacterPhysics.Get();
    if (m_State != State::Idle || physics == nullptr || !physics->IsGrounded() || !m_Searcher) {
        return;
    }
    IPinObject* seen = nullptr;
    if (m_Searcher->Search(seen, TagName::Vip)) {
        return; // never a shot that could pass her
    }
    // The bodyguard comes before a knife enemy, so at most one pair is queued per frame. While he
    // stays idle with a target in view, the pair is offered again every frame.
    if (m_Searcher->Search(seen, TagName::Player)) {
        BattleQueue::Instance().EnqueVsBodyguard(*this);
    } else if (m_Searcher->Search(seen, TagName::Enemy) && seen != nullptr) {
        BattleQueue::Instance().Enque(*this, *seen);
    }
}

void EnemyGun::OnAnyDetected(Engine::Collider& collider) {
    if (!collider.gameObject().CompareTag(TagName::Thorn)) {
        return;
    }
    if (IPinObject* thorn = PinObjectOf(collider)) {
        BattleQueue::Instance().Enque(*this, *thorn);
    }
}

} // namespace Velmora::Game::Pin
