#pragma once
// The places of the driving bonus levels (Taxi, Taxi to park): one stage template per row of a
// DriveStageTable, built procedurally from its route, its crossing road and its look (a town by
// day, a bridge, rain at night, the park road, ...), with the traffic emitter on the crossing
// road and the VIP ride's money on the route.
//
//   Game::StageMaster master = Drive::RegisterStages(table, "data/TaxiStageMaster.json", Drive::End::Cafe);
//
// A stage template ("<row name>") holds: "Route" (SmoothPath, way-points at y = 0), "Set" (the
// scenery, with a solid ground for wrecks to land on), "Traffic" (EnemyCarEmitter, its cars
// "DriveTraffic_<kind>_<lane>") and "Money" (MoneyBonusObject pick-ups). Building a template
// also sets the scene's light, ambient and sky for its look.

#include "game/flow/StageMaster.h"
#include "game/minigames/taxi/DriveStageTable.h"

#include <string>
#include <vector>

namespace Velmora::Content::Scenes::Drive {

// What waits at the end of the route.
enum class End { Cafe, ParkGate };

// The looks a stage row may name.
[[nodiscard]] std::vector<std::string> LookNames();

// Checks every row's look and car kinds (Engine::ContentError naming `source` and the row),
// registers the templates (idempotent) and returns the stage table in row order.
Game::StageMaster RegisterStages(const Game::Taxi::DriveStageTable& table, const std::string& source,
                                 End end);

} // namespace Velmora::Content::Scenes::Drive
