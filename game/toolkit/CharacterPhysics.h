#pragma once
// The movement controller of a side-view character on a rigid body: it walks along x at a fixed
// speed while grounded, falls by gravity where the floor ends, stops when its obstacle detector
// touches a wall or a pin, and writes the animation state to the animator's integer "state".
//
//   auto& physics = guard.AddComponent<CharacterPhysics>();
//   physics.m_Rigidbody = body;                 // dynamic; x and z frozen: only this moves it
//   physics.m_ObstacleDetector = front;         // optional
//   physics.Setup(animator);                    // once the skin's animator exists
//   physics.MoveToTheEnd(CharacterPhysics::Direction::Left);
//
// The body is moved by position each fixed step; its x is frozen for the solver so that
// contacts (a pin sliding out under the feet, a neighbour) never push it sideways. Once Dead,
// no state change is accepted any more.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/toolkit/ObstacleDetector.h"

#include <cstdint>

namespace Velmora::Game {

class CharacterPhysics : public Engine::Component {
public:
    enum class State : std::int32_t { Idle = 0, Move = 1, Fall = 2, Freeze = 3, Dead = 4, Pause = 5 };
    enum class Direction : std::int32_t { Right = 0, Left = 1 };
    enum class AnimatorState : std::int32_t { Idle = 0, Move = 1, Attack = 2, Dead = 3, Fall = 4, Dance = 5 };

    // Walking speed, units per second.
    static constexpr float MOVE_SPEED = 2.0f;
    // The ground probe: a sphere of this radius cast down from this height over this distance.
    static constexpr float GroundProbeRadius = 0.2f;
    static constexpr float GroundProbeHeight = 0.3f;
    static constexpr float GroundProbeDistance = 0.3f;

    // DIRECTION_MAP: the body's Euler angles for a walking direction.
    [[nodiscard]] static Engine::Vector3 DirectionEuler(Direction direction);

    // Content.
    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    Engine::Ref<ObstacleDetector> m_ObstacleDetector;

    // Run time.
    Engine::Ref<Engine::Animator> m_Animator;
    bool m_bAutoAnimation = true;
    bool m_bForwardHit = false;
    bool m_bGrounded = false;
    Direction m_Direction = Direction::Right;
    State m_State = State::Idle;
    State m_StateBefore = State::Idle;

    void Awake() override;
    void FixedUpdate() override;

    void Setup(Engine::Animator* animator);
    void ChangeState(State state);
    void Rotate(Direction direction);
    void MoveToTheEnd(Direction direction);
    void SetAnimationState(AnimatorState state);
    [[nodiscard]] bool IsMoving() const { return m_State == State::Move; }
    [[nodiscard]] bool IsGrounded() const { return m_bGrounded; }
    // Probes now (the stored result is the last physics step's).
    [[nodiscard]] bool CheckGrounded() const;
    void OnObstacleEnter() { m_bForwardHit = true; }
    void SetAnimationEnabled(bool enabled);
    void SetAutoAnimationEnabled(bool enabled) { m_bAutoAnimation = enabled; }
    void StopMove() { ChangeState(State::Idle); }
    void Freeze() { ChangeState(State::Freeze); }
    void Pause() { ChangeState(State::Pause); }
    void SetKinematic(bool kinematic);
    // Dead at once, without any of ChangeState's side effects.
    void Die() { m_State = State::Dead; }
    void ResetForwardHit() { m_bForwardHit = false; }

private:
    void SetAutoAnimation(AnimatorState state);
};

} // namespace Velmora::Game
