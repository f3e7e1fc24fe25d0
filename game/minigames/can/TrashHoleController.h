#pragma once
// The trash hole of a can stage: a can that reaches it tips over the rim and drops in (0.4 s),
// then is gone. Its collider is tagged "ShootTarget", so the flying can counts touching it as a
// hit.

#include "engine/core/Component.h"
#include "game/toolkit/Shooting.h"

namespace Velmora::Game::Can {

class TrashHoleController : public Engine::Component, public IBulletTarget {
public:
    static constexpr float TipSeconds = 0.2f;
    static constexpr float DropSeconds = 0.2f;

    void Hit(Engine::Transform& bulletModel) override;
};

} // namespace Velmora::Game::Can
