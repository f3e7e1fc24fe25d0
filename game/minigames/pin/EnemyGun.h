#pragma once
// A gun enemy: stands and shoots the first thing in its line, left or right: the bodyguard or a
// knife enemy, but never while the VIP is the first thing it sees on either side. Spikes that
// reach its any-detector kill it. The bullet is only what the player sees; the hit is the
// battle rule's delayed action.
//
// States: Idle <-> Attack (1 s); ends in Dead.

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "game/minigames/pin/Detectors.h"
#include "game/minigames/pin/PinObject.h"
#include "game/minigames/pin/Searcher.h"
#include "game/toolkit/CharacterPhysics.h"

#include <cstdint>
#include <string>

namespace Velmora::Game::Pin {

class EnemyGun : public IPinObject {
public:
    enum class State : std::int32_t { Idle = 0, Attack = 1, Dead = 2, Pause = 3 };

    static constexpr float FireDelaySeconds = 0.25f;
    static constexpr float AttackSeconds = 1.0f;
    static constexpr float BulletReach = 20.0f;
    static constexpr float BulletSeconds = 2.0f;
    static constexpr float DeathRise = 0.1f;
    static constexpr float DeathRiseSeconds = 0.5f;

    // Content.
    Engine::Ref<CharacterPhysics> m_CharacterPhysics;
    Engine::Ref<Searcher> m_Searcher;
    Engine::Ref<AnyDetector> m_AnyDetector;
    Engine::Ref<Engine::Collider> m_Collider;
    std::string m_BulletTemplate; // prefab
    Engine::Ref<Engine::Transform> m_FirePosition;

    // Run time.
    Engine::Vector3 m_AttackPos{0, 0, 0};
    State m_State = State::Idle;

    void Start() override;
    void Update() override;

    [[nodiscard]] ObjectType GetObjectType() const override { return ObjectType::EnemyGun; }
    void Pause() override { ChangeState(State::Pause); }
    void ChangeState(State state);
    [[nodiscard]] bool CanDie() const { return m_State == State::Idle; }
    void PlayDie() { ChangeState(State::Dead); }
    void PlayAttack(Engine::Vector3 position) {
        m_AttackPos = position;
        ChangeState(State::Attack);
    }
    void OnAnyDetected(Engine::Collider& collider);

private:
    [[nodiscard]] Engine::Vector3 Muzzle() const;
    void Fire();
};

} // namespace Velmora::Game::Pin
