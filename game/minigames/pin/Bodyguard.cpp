/*
 * Drives the bodyguard as a state machine on top of CharacterPhysics. Start picks the first state,
 * Update watches the ground, his movement and the line of sight, and the pin detector can set him
 * walking; they all go through ChangeState, which starts the matching movement and animation.
 * Contacts with other characters are not resolved here but queued for the scene. The model's
 * animator may arrive later than Awake, so Update hands it to the physics once it exists.
 */
#include "Bodyguard.h"

#include "engine/audio/Audio.h"
#include "engine/async/Routines.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/pin/BattleQueue.h"
#include "game/toolkit/TagName.h"

namespace Velmora::Game::Pin {

using Animation = CharacterPhysics::AnimatorState;
using Motion = CharacterPhysics::State;

void Bodyguard::Awake() {
    for (const auto& base : m_BaseSkins) {
        if (base) {
            base->SetActive(false);
        }
    }
    if (!m_SkinTemplate.empty() && Engine::Prefabs::Has(m_SkinTemplate)) {
        Engine::GameObject& skin = Engine::Instantiate(Engine::Prefabs::Get(m_SkinTemplate));
        // A skin without a SkinController is neither attached nor remembered here. The later code
        // checks both handles before using them, so he still moves without a model.
        if (auto* controller = skin.GetComponent<SkinController>()) {
            controller->Init(m_SkinParent.Get(), m_RuntimeAnimatorController,
                             Engine::Layers::NameToLayer(TagName::Player));
            skin.transform().Rotate({0, 180, 0});
            m_SkinController = controller;
            m_Ragdoll = controller->ragdoll;
        }
    }
    // Has to come after the skin is set up, since the ragdoll to switch off is the one taken from
    // it.
    SetRagdollEnabled(false);
    if (m_PinDetector) {
        m_PinDetector->SetCallback([this](Engine::Vector3 p) { OnPinExit(p); });
    }
    if (m_AnyDetector) {
        m_AnyDetector->SetCallback([this](Engine::Collider& c) { OnAnyEnter(c); });
    }
}

void Bodyguard::Start() {
    // With m_bWaitPin set he stands until a pin is pulled or he sees her; otherwise he walks from
    // the start.
    ChangeState(m_bWaitPin ? State::Idle : State::Move);
}

void Bodyguard::Face(float x) {
    // An x equal to his own counts as right.
    m_Direction = x < transform().Position().x ? Direction::Left : Direction::Right;
}

void Bodyguard::SetAnimation(Animation state) {
    if (m_CharacterPhysics) {
        m_CharacterPhysics->SetAnimationState(state);
    }
}

void Bodyguard::ChangeState(State state) {
    // Like his movement controller, he never leaves Dead (the failed level's pause included).
    if (m_State == State::Dead) {
        return;
    }
    Engine::Vector3 vip;
    if (m_State == State::Fall && m_Searcher && m_Searcher->Search(vip, TagName::Vip)) {
        // Landing in sight of her: whatever was asked, he goes to her.
        Face(vip.x);
        // The state is written here and the method returns, so the requested state cannot replace
        // the walk towards her. Face comes first because MoveToTheEnd takes the direction it sets.
        m_State = State::Move;
        if (m_CharacterPhysics) {
            m_CharacterPhysics->ResetForwardHit();
            m_CharacterPhysics->MoveToTheEnd(m_Direction);
        }
        return;
    }
    m_State = state;
    CharacterPhysics* physics = m_CharacterPhysics.Get();
    switch (state) {
    case State::Idle:
        SetAnimation(Animation::Idle);
        break;
    // Asking for Move while already in Move is meaningful: it issues the walk again with the
    // current m_Direction, which is how Update turns him around.
    case State::Move:
        if (physics != nullptr) {
            physics->MoveToTheEnd(m_Direction);
        }
        break;
    // Nothing is started here; the state is recorded so that Update waits for the ground.
    case State::Fall:
        break;
    case State::Dance:
        if (physics != nullptr) {
            physics->StopMove();
        }
        Engine::Tweens::Rotate(transform(), {0, 0, 0}, DanceTurnSeconds).SetLink(gameObject());
        SetAnimation(Animation::Dance);
        break;
    case State::Dead: {
        SetAnimation(Animation::Dead);
        if (physics != nullptr) {
            physics->Die();
        }
        // He topples away from where he was heading.
        const float away = m_Direction == Direction::Right ? 1.0f : -1.0f;
        // deathPush is written for a bodyguard heading right and mirrored for left: an x of -3
        // stays -3 when he heads right and becomes 3 when he heads left.
        if (m_Ragdoll) {
            m_Ragdoll->Enable({deathPush.x * away, deathPush.y, deathPush.z});
        }
        break;
    }
    case State::Attack:
        if (physics != nullptr) {
            physics->Freeze();
        }
        SetAnimation(Animation::Attack);
        Engine::Audio::Play("punch");
        // Back to walking unless the level ended meanwhile (he dances, died or was paused).
        Engine::Routines::DelayCall(*this, AttackSeconds, [this] {
            // Without this check the delayed call would pull him out of a dance or a pause and set
            // him walking.
            if (m_State == State::Attack) {
                ChangeState(State::Move);
            }
        });
        break;
    // Update has no case for this state, so it starts no transition while he is paused.
    case State::Pause:
        if (physics != nullptr) {
            physics->Pause();
        }
        break;
    }
}

void Bodyguard::Update() {
    CharacterPhysics* physics = m_CharacterPhysics.Get();
    if (physics == nullptr) {
        return;
    }
    // Asked again each frame until the skin has an animator, then never again. States entered
    // before that may have had no model to show them, hence the replay below.
    if (!animatorHandedOver_ && m_SkinController) {
        if (Engine::Animator* animator = m_SkinController->GetAnimator()) {
            physics->Setup(animator);
            animatorHandedOver_ = true;
            // The state he is in already, now that there is a model to show it.
            switch (m_State) {
            case State::Move:
                SetAnimation(Animation::Move);
                break;
            case State::Fall:
                SetAnimation(Animation::Fall);
                break;
            case State::Dance:
                SetAnimation(Animation::Dance);
                break;
            case State::Dead:
                SetAnimation(Animation::Dead);
                break;
            case State::Attack:
                SetAnimation(Animation::Attack);
                break;
            // Covers Idle and also Pause, which has no animation of its own.
            default:
                SetAnimation(Animation::Idle);
                break;
            }
        }
    }
    const bool grounded = physics->IsGrounded();
    Engine::Vector3 vip;
    switch (m_State) {
    case State::Idle:
        // Sight alone is enough to start him, even while he is still waiting for a pin, but only
        // with ground under his feet.
        if (grounded && m_Searcher && m_Searcher->Search(vip, TagName::Vip)) {
            Face(vip.x);
            ChangeState(State::Move);
        } else if (!grounded) {
            ChangeState(State::Fall);
        }
        break;
    case State::Move:
        // On the ground but no longer moving means the walk has ended, so he turns and walks the
        // other way.
        if (grounded && !physics->IsMoving()) {
            m_Direction = m_Direction == Direction::Right ? Direction::Left : Direction::Right;
            ChangeState(State::Move);
        } else if (!grounded) {
            ChangeState(State::Fall);
        }
        break;
    case State::Fall:
        if (grounded) {
            // The movement controller's own state tells whether he was walking when he fell.
            // m_State is still Fall during this call, so ChangeState can overrule either choice if
            // he lands in sight of her.
            ChangeState(physics->m_State == Motion::Move ? State::Move : State::Idle);
        }
        break;
    default:
        break;
    }
}

void Bodyguard::SetRagdollEnabled(bool enabled) {
    if (!m_Ragdoll) {
        return;
    }
    if (enabled) {
        m_Ragdoll->Enable(Engine::Math::Zero);
    } else {
        m_Ragdoll->Disable();
    }
}

void Bodyguard::OnPinExit(Engine::Vector3 position) {
    // Only the first pin that leaves while he stands on the ground releases him. One pulled while
    // he is in the air is ignored and keeps m_bWaitPin set, so a later pin can still do it.
    if (!m_CharacterPhysics || !m_CharacterPhysics->IsGrounded() || !m_bWaitPin) {
        return;
    }
    // The direction must be set before the state change, because entering Move reads it.
    Face(position.x);
    ChangeState(State::Move);
    m_bWaitPin = false;
}

void Bodyguard::OnAnyEnter(Engine::Collider& collider) {
    const Engine::GameObject& other = collider.gameObject();
    // The tag is checked on the object that was touched, while PinObjectOf may find the character
    // on its rigidbody's object. A tagged object with no pin object behind it is ignored.
    if (!other.CompareTag(TagName::Vip) && !other.CompareTag(TagName::Thorn) &&
        !other.CompareTag(TagName::Enemy)) {
        return;
    }
    if (IPinObject* target = PinObjectOf(collider)) {
        // He is queued as the attacker whatever he touched; the outcome is left to whoever takes
        // the pair.
        BattleQueue::Instance().Enque(*this, *target);
    }
}

} // namespace Velmora::Game::Pin
