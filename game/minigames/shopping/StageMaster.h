#pragma once
// The shopping stages, loaded from the content table "ShoppingStageMaster"
// (data/ShoppingStageMaster.json):
//
//   {"stages": [{"skinName": "girl_02", "correctIndex": 1,
//                "messages": ["SHOPPING_1_A", "SHOPPING_1_B", "SHOPPING_1_C"]}]}
//
// Loading checks that the skin is a girl skin of the catalogue, that correctIndex names one of
// the replies and that every reply is in the localization table; problems throw
// Engine::ContentError naming the file and the row.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Game::Shopping {

struct StageData {
    std::string skinName;
    int correctIndex = 0;
    std::vector<std::string> messages;
};

struct StageMaster {
    std::vector<StageData> stages;

    [[nodiscard]] const std::vector<StageData>& All() const { return stages; }
    [[nodiscard]] int Max() const { return static_cast<int>(stages.size()); }
    [[nodiscard]] const StageData& Get(int stage) const;

    [[nodiscard]] static StageMaster FromJson(const nlohmann::json& json, const std::string& source);
    // The content table "ShoppingStageMaster", loaded and checked.
    [[nodiscard]] static StageMaster Load();
};

} // namespace Velmora::Game::Shopping
