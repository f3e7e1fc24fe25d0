/*
 * Drives a knife enemy that waits, walks towards a position it saw or was told about, and queues
 * its meetings with the VIP and with spikes. Start wires the detectors, so nothing is reported
 * before it has run. Idle and Move alternate here, while Attack and Dead come from the scene once
 * it has taken a queued pair.
 */
#include "EnemyKnife.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/pin/BattleQueue.h"
#include "game/toolkit/TagName.h"

namespace Velmora::Game::Pin {

using Animation = CharacterPhysics::AnimatorState;

void EnemyKnife::Start() {
    if (m_PinDetector) {
        m_PinDetector->SetCallback([this](Engine::Vector3 p) { OnPinExit(p); });
    }
    if (m_VipDetector) {
        m_VipDetector->SetCallback([this](VIP& vip) { OnVipEnter(vip); });
    }
    if (m_AnyDetector) {
        m_AnyDetector->SetCallback([this](Engine::Collider& c) {
            if (c.gameObject().CompareTag(TagName::Thorn)) {
                if (IPinObject* thorn = PinObjectOf(c)) {
                    BattleQueue::Instance().Enque(*this, *thorn);
                }
            }
        });
    }
    m_DeadLayer = Engine::Layers::NameToLayer("Dead");
    ChangeState(State::Idle);
}

void EnemyKnife::ChangeState(State state) {
    m_State = state;
    CharacterPhysics* physics = m_CharacterPhysics.Get();
    switch (state) {
    case State::Idle:
        if (physics != nullptr) {
            physics->SetAnimationState(Animation::Idle);
        }
        break;
    case State::Move:
        if (physics != nullptr) {
            // m_MovePos picks only the side, and the distance is not passed on. From x 5 a goal at
            // x 2 means left; an equal x means right.
            physics->MoveToTheEnd(m_MovePos.x < transform().Position().x
                                      ? CharacterPhysics::Direction::Left
                                      : CharacterPhysics::Direction::Right);
        }
        break;
    case State::Attack:
        if (physics != nullptr) {
            physics->StopMove();
            physics->SetAnimationState(Animation::Attack);
        }
        Engine::Audio::Play("knife_slash");
        break;
    case State::Dead:
        // A project without a "Dead" layer yields a negative index; the object then keeps its
        // layer.
        if (m_DeadLayer >= 0) {
            gameObject().SetLayer(m_DeadLayer);
        }
        if (physics != nullptr) {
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

void EnemyKnife::Update() {
    CharacterPhysics* physics = m_CharacterPhysics.Get();
    if (physics == nullptr) {
        return;
    }
    if (m_State == State::Idle) {
        Engine::Vector3 vip;
        // She is looked for only from Idle, so the goal is fixed at first sight and does not
        // follow her during the walk.
        if (physics->IsGrounded() && m_Searcher && m_Searcher->Search(vip, TagName::Vip)) {
            m_MovePos = vip;
            ChangeState(State::Move);
        }
    } else if (m_State == State::Move && !physics->IsMoving()) {
        // Back in Idle, the next Update searches again, so a VIP still in view starts a new walk.
        ChangeState(State::Idle);
    }
}

void EnemyKnife::OnPinExit(Engine::Vector3 position) {
    // A walk under way keeps its goal, and a dead enemy must not get up for a pulled pin.
    if (m_State == State::Move || m_State == State::Dead) {
        return;
    }
    m_MovePos = position;
    ChangeState(State::Move);
}

void EnemyKnife::OnVipEnter(VIP& /*vip*/) {
    // The attacker is enough here: the queue is given the VIP when the scene sets it up.
    BattleQueue::Instance().EnqueVsVip(*this);
}

} // namespace Velmora::Game::Pin
