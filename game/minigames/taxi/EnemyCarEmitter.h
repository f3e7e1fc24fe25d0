#pragma once
// The source of traffic: a random interval from intervalRange, then one car picked at random
// from enemyTemplates (prefab names) as a child of the emitter at the template's own local
// placement, with a speed from speedRange; again and again for as long as the emitter exists.
// While the emitter is switched off the draws go on but nothing is emitted.
//
//   auto& emitter = lane.AddComponent<EnemyCarEmitter>();
//   emitter.intervalRange = {1.5f, 2.5f}; emitter.speedRange = {0.07f, 0.09f};
//   emitter.enemyTemplates = {"TaxiTraffic_Sedan_0", "TaxiTraffic_Van_1"};
//
// onPlayStart is the park road's difference (its levels start with traffic on the road): when
// set, the first car comes as soon as the emitter starts, already PlayStartAhead units down the
// road; the town's emitters leave it false and their first car comes after one interval.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace Velmora::Game::Taxi {

class EnemyCarController;

class EnemyCarEmitter : public Engine::Component {
public:
    static constexpr float PlayStartAhead = 15.0f;

    Engine::Vector2 intervalRange{1.5f, 2.5f}; // seconds (min, max)
    Engine::Vector2 speedRange{0.06f, 0.08f};  // local units per frame (min, max)
    std::vector<std::string> enemyTemplates;
    bool onPlayStart = false;

    void Start() override;
    // The new car, or null when no template is registered.
    EnemyCarController* Emit();
};

} // namespace Velmora::Game::Taxi
