#pragma once
// A knife enemy: stands until the VIP comes into sight (then walks to her) or a pin near it is
// pulled (then walks to where it was); stabs the VIP when she enters its VIP detector. Dead, it
// moves to the physics layer "Dead", out of the searchers' sight and the bodyguard's way.
//
// States: Idle -> Move -> Idle ...; ends in Attack (stabbed the VIP), Dead or Pause.

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/minigames/pin/Detectors.h"
#include "game/minigames/pin/PinObject.h"
#include "game/minigames/pin/Searcher.h"
#include "game/toolkit/CharacterPhysics.h"

#include <cstdint>

namespace Velmora::Game::Pin {

class EnemyKnife : public IPinObject {
public:
    enum class State : std::int32_t { Idle = 0, Move = 1, Attack = 2, Dead = 3, Pause = 4 };

    static constexpr float DeathRise = 0.1f;
    static constexpr float DeathRiseSeconds = 0.5f;

    // Content.
    Engine::Ref<CharacterPhysics> m_CharacterPhysics;
    Engine::Ref<PinDetector> m_PinDetector;
    Engine::Ref<VipDetector> m_VipDetector;
    Engine::Ref<Searcher> m_Searcher;
    // Its feet: spikes entering it are queued against the knife (without it nothing would ever
    // bring a knife enemy and spikes together). May be empty.
    Engine::Ref<AnyDetector> m_AnyDetector;

    // Run time.
    int m_DeadLayer = -1;
    Engine::Vector3 m_MovePos{0, 0, 0};
    State m_State = State::Idle;

    void Start() override;
    void Update() override;

    [[nodiscard]] ObjectType GetObjectType() const override { return ObjectType::EnemyKnife; }
    // A fallen knife enemy stays fallen.
    void Pause() override {
        if (m_State != State::Dead) {
            ChangeState(State::Pause);
        }
    }
    void ChangeState(State state);
    [[nodiscard]] bool CanDie() const { return m_State == State::Idle || m_State == State::Move; }
    void PlayDie() { ChangeState(State::Dead); }
    void PlayAttack(Engine::Vector3 /*position*/) { ChangeState(State::Attack); }
    void OnPinExit(Engine::Vector3 position);
    void OnVipEnter(VIP& vip);
};

} // namespace Velmora::Game::Pin
