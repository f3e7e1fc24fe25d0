#pragma once
// A floor tile of the parking lot. While a car stands on it the tile is on the ignore-raycast
// layer (2), so drag rays pass through it; once the car has gone it is back on layer 0.

#include "engine/core/Component.h"

namespace Velmora::Scenes::Game::ExitParking {

class FloorObject : public Engine::Component {
public:
    void FixedUpdate() override;
};

} // namespace Velmora::Scenes::Game::ExitParking
