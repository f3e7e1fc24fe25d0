#pragma once
// Reads the lot of the loaded exit-parking scene back from what stands in it (walls, floor, exit,
// cars), the way a player sees it, into a Lot grid: for the bot's planning and for tests.

#include "game/minigames/exitparking/Lot.h"

#include <optional>
#include <vector>

namespace Velmora::Game::ExitParking {

class Car;

struct LotView {
    Lot lot;
    std::vector<Car*> cars; // the scene's car for each of lot.cars; valid this frame
};

// Nothing while the scene has no lot or a car stands between cells.
[[nodiscard]] std::optional<LotView> ReadLot(float cell = 2.5f);

} // namespace Velmora::Game::ExitParking
