#pragma once
// A money pick-up of the bonus rides and puzzles: collected, it bursts and goes.
//
//   auto& pickUp = coin.AddComponent<Velmora::Bonus::Scripts::MoneyBonusObject>();
//   pickUp.particle = burst;      // an inactive child with the burst effect
//   pickUp.renderer = coinMesh;   // what the player sees before collecting it
//   pickUp.OnMoneyGot();          // from the player's trigger (PinBonusPlayer, the rides)

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace Velmora::Bonus::Scripts {

class MoneyBonusObject : public Engine::Component {
public:
    // How long the burst plays before the pick-up's object is destroyed, in seconds of game time.
    static constexpr float BurstSeconds = 1.0f;

    Engine::Ref<Engine::GameObject> particle;
    Engine::Ref<Engine::MeshRenderer> renderer;

    // Shows the burst, hides the pick-up at once and destroys its object BurstSeconds later.
    void OnMoneyGot();
};

} // namespace Velmora::Bonus::Scripts
