#pragma once
// Strengthens a particle effect by scaling its emission rate (a VIP clear shows more hearts).
//
//   hearts.AddComponent<ParticleEnhancer>().emission = heartParticles;
//   hearts.GetComponent<ParticleEnhancer>()->EnhanceParticle(2);   // twice as many per second

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace Velmora::Game {

class ParticleEnhancer : public Engine::Component {
public:
    // Content: the effect whose emission is scaled.
    Engine::Ref<Engine::ParticleSystem> emission;

    // Multiplies the current rate over time by `power`; each call compounds on the last.
    void EnhanceParticle(float power);
};

} // namespace Velmora::Game
