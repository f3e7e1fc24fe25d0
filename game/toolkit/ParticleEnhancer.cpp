/*
 * Multiplies a linked particle system's emission rate; an empty handle is ignored.
 */
#include "ParticleEnhancer.h"

namespace Velmora::Game {

void ParticleEnhancer::EnhanceParticle(float power) {
    if (Engine::ParticleSystem* system = emission.Get()) {
        system->emission.rateOverTime *= power;
    }
}

} // namespace Velmora::Game
