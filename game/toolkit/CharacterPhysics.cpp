/*
 * Runs a character's state machine from FixedUpdate. Each physics step probes the ground first and
 * then acts on the current state, so a step never decides on an old probe. The obstacle detector
 * only raises m_bForwardHit, which is read by the next step spent in Move. ChangeState records the
 * previous state and applies the animation, facing or stop that goes with the new one.
 */
#include "CharacterPhysics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace Velmora::Game {

Engine::Vector3 CharacterPhysics::DirectionEuler(Direction direction) {
    return direction == Direction::Right ? Engine::Vector3{0, -90, 0} : Engine::Vector3{0, 90, 0};
}

void CharacterPhysics::Awake() {
    if (m_ObstacleDetector) {
        m_ObstacleDetector->SetCallback([this] { OnObstacleEnter(); });
    }
    ChangeState(State::Idle);
}

void CharacterPhysics::Setup(Engine::Animator* animator) {
    // Only stores the animator. Its "state" integer is first written by the next state change or
    // SetAnimationState call.
    m_Animator = animator;
}

void CharacterPhysics::ChangeState(State state) {
    if (m_State == State::Dead) {
        return;
    }
    m_StateBefore = m_State;
    m_State = state;
    switch (state) {
    case State::Idle:
    case State::Pause:
        SetAutoAnimation(AnimatorState::Idle);
        break;
    case State::Move:
        SetAutoAnimation(AnimatorState::Move);
        Rotate(m_Direction);
        break;
    case State::Fall:
        SetAutoAnimation(AnimatorState::Fall);
        break;
    case State::Freeze:
        // Speeds are cleared once, on entry, and the animation integer keeps its last value.
        // FixedUpdate does nothing further in this state.
        if (m_Rigidbody) {
            m_Rigidbody->SetVelocity(Engine::Math::Zero);
            m_Rigidbody->SetAngularVelocity(Engine::Math::Zero);
        }
        break;
    case State::Dead:
        break;
    }
}

void CharacterPhysics::Rotate(Direction direction) {
    m_Direction = direction;
    // Turns the rigid body's transform if there is one, otherwise this object's own, the same
    // choice FixedUpdate makes when it moves the character.
    Engine::Transform& body = m_Rigidbody ? m_Rigidbody->transform() : transform();
    body.SetRotation(Engine::Math::Euler(DirectionEuler(direction)));
}

void CharacterPhysics::MoveToTheEnd(Direction direction) {
    // Must be set before ChangeState, whose Move branch turns the body towards m_Direction.
    m_Direction = direction;
    ChangeState(State::Move);
}

void CharacterPhysics::SetAnimationState(AnimatorState state) {
    if (m_Animator) {
        m_Animator->SetInteger("state", static_cast<int>(state));
    }
}

void CharacterPhysics::SetAutoAnimation(AnimatorState state) {
    if (m_bAutoAnimation) {
        SetAnimationState(state);
    }
}

bool CharacterPhysics::CheckGrounded() const {
    // The sphere's centre travels from 0.3 above the position down to the position itself. With
    // radius 0.2 its lowest point starts 0.1 above the position and ends 0.2 below it, so a floor
    // level with the position lies inside the sweep.
    const Engine::Vector3 origin = transform().Position() + Engine::Vector3{0, GroundProbeHeight, 0};
    Engine::RaycastHit hit;
    // Triggers (detectors, pick-ups, grab areas) are no ground to stand on.
    return Engine::Physics::SphereCast({origin, Engine::Math::Down}, GroundProbeRadius, hit,
                                       GroundProbeDistance, Engine::Physics::DefaultRaycastLayers,
                                       Engine::QueryTriggerInteraction::Ignore);
}

void CharacterPhysics::SetAnimationEnabled(bool enabled) {
    if (m_Animator) {
        m_Animator->SetEnabled(enabled);
    }
}

void CharacterPhysics::SetKinematic(bool kinematic) {
    if (m_Rigidbody) {
        m_Rigidbody->isKinematic = kinematic;
    }
}

void CharacterPhysics::FixedUpdate() {
    m_bGrounded = CheckGrounded();
    switch (m_State) {
    case State::Idle:
        if (!m_bGrounded) {
            ChangeState(State::Fall);
        }
        break;
    case State::Move:
        // On the ground a hit ends the walk and is used up. In the air the flag is kept: the
        // character falls, lands back in Move, and the following step then stops it.
        if (m_bForwardHit) {
            if (m_bGrounded) {
                m_bForwardHit = false;
                ChangeState(State::Idle);
            } else {
                ChangeState(State::Fall);
            }
        } else if (m_bGrounded) {
            // With a fixed step of 0.02 s this is 2.0 * 0.02 = 0.04 units.
            const float step = MOVE_SPEED * Engine::Time::FixedDeltaTime();
            Engine::Transform& body = m_Rigidbody ? m_Rigidbody->transform() : transform();
            body.SetPosition(body.Position() +
                             Engine::Vector3{m_Direction == Direction::Left ? -step : step, 0, 0});
        } else {
            ChangeState(State::Fall);
        }
        break;
    case State::Fall:
        if (m_bGrounded) {
            // Resumes what the fall interrupted: going from Move to Fall leaves Move in
            // m_StateBefore, so a walker that dropped off a ledge walks on after landing.
            ChangeState(m_StateBefore);
        }
        break;
    case State::Freeze:
    case State::Dead:
    case State::Pause:
        break;
    }
}

} // namespace Velmora::Game
