#pragma once
// The pin puzzle's stage table, loaded from the content table "PinStageMaster"
// (data/PinStageMaster.json):
//
//   {"stages": [{"template": "PinStage_FirstPin"}, {"template": "PinStage_Garden"}, ...]}
//
//   const StageData& data = stageMaster.Get(stage);   // stage numbers start at 1
//
// Each template is a prefab whose root carries a Stage. Loading checks the shape and that every
// named template is registered, so the scene's content must register its prefabs first;
// problems throw Engine::ContentError naming the file and the row.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Game::Pin {

struct StageData {
    std::string stageTemplate; // prefab instantiated at its own placement
};

struct StageMaster {
    std::vector<StageData> stages;

    [[nodiscard]] int Max() const { return static_cast<int>(stages.size()); }
    // stages[stage - 1]; throws std::out_of_range outside 1..Max().
    [[nodiscard]] const StageData& Get(int stage) const;

    [[nodiscard]] static StageMaster FromJson(const nlohmann::json& json, const std::string& source);
    // Loads and checks "PinStageMaster" (the templates must be registered).
    [[nodiscard]] static StageMaster Load();
};

} // namespace Velmora::Game::Pin
