#pragma once
// The generic stage table (StageMaster: one prefab name per stage) read from a content table:
//
//   {"stages": ["BeeStage_Meadow", "BeeStage_Terrace", ...]}
//
//   Game::StageMaster master = Game::LoadStageMaster("BeeStageMaster"); // data/BeeStageMaster.json
//
// Every name must be a registered prefab, so the scene's content registers its stage prefabs
// first; a missing file, a malformed row or an unknown name throws Engine::ContentError naming
// the file and the row.

#include "game/flow/StageMaster.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Velmora::Game {

// Checks and converts a parsed table; `source` names the file in errors.
[[nodiscard]] StageMaster StageMasterFromJson(const nlohmann::json& json, const std::string& source);
// The content table `resourceName` (read through Engine::Resources, cached there).
[[nodiscard]] StageMaster LoadStageMaster(const std::string& resourceName);

} // namespace Velmora::Game
