#pragma once
// The exit-parking scene ("ExitParking"): the lot of the stage seen from above, the town (or the
// riverside on stage 2) around it.
//
//   SceneManager::Register("ExitParking", [] { Scenes::BuildExitParking(); });
//
// Prefabs registered here (RegisterExitParkingPrefabs, idempotent): "ExitParkingLot_NN" for every
// row of data/ExitParkingStageMaster.json. Object names: "DateCar", "Car_<letter>", "Exit",
// "CarAreaDetector", "PlayCam", "ClearCam", "SwipeHint", "AvoidHint", "OverAll", "Town",
// "Riverside" and those of content/ui/GameUi.h.

namespace Velmora::Content::Scenes {

void RegisterExitParkingPrefabs();
void BuildExitParking();

} // namespace Velmora::Content::Scenes
