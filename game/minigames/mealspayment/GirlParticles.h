#pragma once
// The girl's two reaction effects at the dinner table: hearts, or an angry puff.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Velmora::Game::MealsPayment::Scripts {

class GirlParticles : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> heart; // content
    Engine::Ref<Engine::GameObject> angry; // content; its particle system plays when shown

    void SetHappy();
    void SetAngry();
};

} // namespace Velmora::Game::MealsPayment::Scripts
