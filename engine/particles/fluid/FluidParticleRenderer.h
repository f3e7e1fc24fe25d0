#pragma once
// FluidParticleRenderer: how the particles of the fluid emitter on the same object look. The
// render backend draws every particle of a solver as a sphere imposter (or metaball) of the
// solver's particle radius times radiusScale, tinted by this colour; changing the colour
// recolours the particles already poured, as a dye would.
//
//   emitterObject.AddComponent<FluidParticleRenderer>().color = Color::Hex(0xF2A33A);

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

class FluidParticleRenderer : public Component {
public:
    Color color = Color::White;
    float radiusScale = 1.0f;
};

} // namespace Engine
