#pragma once
// The exit-parking set: the lots (one prefab per stage row, "ExitParkingLot_NN", built from the
// row's grid: asphalt cells with painted bays, kerb walls, striped side barriers, the exit gate
// and the road beyond it, the cars and the couple's convertible) and the two surroundings.
//
// Cells are 2.5 units; the lot's centre is the world origin, rows run from +Z (far) to -Z.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "game/minigames/exitparking/Lot.h"

namespace Velmora::Content::Scenes::ExitParkingSet {

inline constexpr float Cell = 2.5f;

[[nodiscard]] Engine::Vector3 CellCentre(const Game::ExitParking::Lot& lot, int col, int row);
// Where camera 2 stands to frame the whole lot in a portrait screen, and camera 3 to watch the
// date car leave.
void PlaceCameras(const Game::ExitParking::Lot& lot, Engine::Transform& playCam, Engine::Transform& clearCam);

Engine::GameObject& BuildLot(const Game::ExitParking::Lot& lot, const std::string& name,
                             Engine::Transform* parent);
// envs[0]: the town (every stage but 2); envs[1]: the riverside in the evening (stage 2).
Engine::GameObject& BuildTown(Engine::Transform& parent);
Engine::GameObject& BuildRiverside(Engine::Transform& parent);

} // namespace Velmora::Content::Scenes::ExitParkingSet
