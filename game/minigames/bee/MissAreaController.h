#pragma once
// Everything around the bee that the fork can touch instead: the fork flies on through it and
// out of view (1 s, 10 units along its forward), then is gone. Its colliders are not tagged
// "ShootTarget", so touching one is a miss.

#include "engine/core/Component.h"
#include "game/toolkit/Shooting.h"

namespace Velmora::Game::Bee {

class MissAreaController : public Engine::Component, public IBulletTarget {
public:
    static constexpr float FlyOnDistance = 10.0f;
    static constexpr float FlyOnSeconds = 1.0f;

    void Hit(Engine::Transform& bulletModel) override;
};

} // namespace Velmora::Game::Bee
