#pragma once
// The kiss mini-game's stage table, loaded from the content table "KissStageMaster"
// (data/KissStageMaster.json):
//
//   {"stages": [{"obstacleTemplate": "", "isBigMoveGirl": false},
//               {"obstacleTemplate": "KissObstacles_Pots", "isBigMoveGirl": true}, ...]}
//
//   const StageData& data = stageMaster.Get(stage);   // stage numbers start at 1
//
// Loading checks the shape and that every named obstacle prefab is registered, so the scene's
// content must register its prefabs first; problems throw Engine::ContentError naming the row.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Game::Kiss {

struct StageData {
    // Prefab of this stage's obstacle layout, instantiated at its own placement with no parent;
    // empty: an open shot.
    std::string obstacleTemplate;
    // The girl sways ("HappyIdle") while the kiss flies, so her lips move.
    bool isBigMoveGirl = false;
};

struct StageMaster {
    std::vector<StageData> stages;

    [[nodiscard]] int Max() const { return static_cast<int>(stages.size()); }
    // stages[stage - 1]; throws std::out_of_range outside 1..Max().
    [[nodiscard]] const StageData& Get(int stage) const;

    // Checks and converts a parsed table; `source` names the file in errors.
    [[nodiscard]] static StageMaster FromJson(const nlohmann::json& json, const std::string& source);
    // The content table "KissStageMaster" (read through Engine::Resources, cached there).
    [[nodiscard]] static StageMaster Load();
};

} // namespace Velmora::Game::Kiss
