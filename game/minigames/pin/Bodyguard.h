#pragma once
// The bodyguard (the boy): walks along the floors, turns back at walls, falls through openings
// and heads for the VIP as soon as he sees her. With m_bWaitPin he stands still until a pin near
// him is pulled, then walks towards where it was. He only queues what he touches (the VIP,
// spikes, enemies) in the battle queue; the scene applies the battle rules and calls back into
// ChangeState.
//
// States: Idle -> Move <-> Fall -> Attack (0.5 s) -> Move; ends in Dance, Dead or Pause.

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/minigames/pin/Detectors.h"
#include "game/minigames/pin/PinObject.h"
#include "game/minigames/pin/Searcher.h"
#include "game/minigames/pin/SkinController.h"
#include "game/toolkit/CharacterPhysics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Game::Pin {

class Bodyguard : public IPinObject {
public:
    enum class State : std::int32_t {
        Idle = 0,
        Move = 1,
        Fall = 2,
        Dance = 3,
        Dead = 4,
        Attack = 5,
        Pause = 6
    };
    using Direction = CharacterPhysics::Direction;

    static constexpr float AttackSeconds = 0.5f;
    static constexpr float DanceTurnSeconds = 0.5f;

    // Content.
    Engine::Ref<CharacterPhysics> m_CharacterPhysics;
    Engine::Ref<Engine::Transform> m_SkinParent;
    std::shared_ptr<const Engine::AnimatorController> m_RuntimeAnimatorController;
    std::vector<Engine::Ref<Engine::GameObject>> m_BaseSkins;
    Engine::Ref<PinDetector> m_PinDetector;
    Engine::Ref<AnyDetector> m_AnyDetector;
    Engine::Ref<Searcher> m_Searcher;
    bool m_bWaitPin = false;
    std::string m_SkinTemplate; // prefab holding a SkinController
    Direction m_Direction = Direction::Right;
    // How hard the fall throws him when he dies (units per second), away from where he faced.
    Engine::Vector3 deathPush{-1.2f, 1.5f, 0.0f};

    // Run time.
    Engine::Ref<Ragdoll> m_Ragdoll;
    Engine::Ref<SkinController> m_SkinController;
    State m_State = State::Idle;

    void Awake() override;
    void Start() override;
    void Update() override;

    [[nodiscard]] ObjectType GetObjectType() const override { return ObjectType::Bodyguard; }
    void Pause() override { ChangeState(State::Pause); }
    void ChangeState(State state);
    void PlayAttack() { ChangeState(State::Attack); }
    void PlayDie() { ChangeState(State::Dead); }
    void PlayDance() { ChangeState(State::Dance); }
    [[nodiscard]] bool CanDie() const {
        return m_State == State::Idle || m_State == State::Move || m_State == State::Fall;
    }
    [[nodiscard]] bool IsDead() const { return m_State == State::Dead; }
    void SetRagdollEnabled(bool enabled);
    void OnPinExit(Engine::Vector3 position);
    void OnAnyEnter(Engine::Collider& collider);

private:
    void Face(float x);
    void SetAnimation(CharacterPhysics::AnimatorState state);
    bool animatorHandedOver_ = false;
};

} // namespace Velmora::Game::Pin
