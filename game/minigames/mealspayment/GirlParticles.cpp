/*
 * Switches on the object of the requested reaction, doing nothing if it is unset; the angry one's
 * particle system, if present, is played after activation.
 */
#include "GirlParticles.h"

#include "engine/particles/ParticleSystem.h"

namespace Velmora::Game::MealsPayment::Scripts {

void GirlParticles::SetHappy() {
    if (heart) {
        heart->SetActive(true);
    }
}

void GirlParticles::SetAngry() {
    if (!angry) {
        return;
    }
    angry->SetActive(true);
    if (auto* particles = angry->GetComponent<Engine::ParticleSystem>()) {
        particles->Play();
    }
}

} // namespace Velmora::Game::MealsPayment::Scripts
