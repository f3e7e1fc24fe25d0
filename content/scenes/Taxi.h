#pragma once
// The driving bonus levels' scenes, "Taxi" (through town to a café) and "TaxiToPark" (along the
// park road to the park gate): one builder with the level's own scene type, stage table and
// texts.
//
//   SceneManager::Register("Taxi", [] { Scenes::BuildTaxi(); });
//
// Object names: "PlayerCar" (tag "Player"; "TaxiCab" and "BonusLimo" under it), "TrafficCar"
// (each traffic car, tag "Enemy"), "Money" (a pick-up), "TaxiTutorial", the bonus offer's names
// (content/ui/BonusOffer.h) and those of content/ui/GameUi.h.

#include "game/flow/StageMaster.h"

namespace Velmora::Content::Scenes {

// Loads data/TaxiStageMaster.json (or TaxiToParkStageMaster.json), checks every row and
// registers its stage templates; throws Engine::ContentError naming the file and the row.
Game::StageMaster LoadTaxiStageMaster();
Game::StageMaster LoadTaxiToParkStageMaster();

void BuildTaxi();
void BuildTaxiToPark();

} // namespace Velmora::Content::Scenes
