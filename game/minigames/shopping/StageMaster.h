#pragma once
// The shopping stages, loaded from the content table "ShoppingStageMaster"
// (data/ShoppingStageMaster.json):
//
//   {"stages": [{"skinName": "girl_02", "correctIndex": 1, "setting": "ShoppingSet_Spring",
//                "messages": ["SHOPPING_1_A", "SHOPPING_1_B", "SHOPPING_1_C"]}]}
//
// Loading checks that the skin is a girl skin of the catalogue, that correctIndex names one of
// the replies, that every reply is in the localization table and that the optional setting (the
// shop's decoration and light for the stage) is a registered prefab; problems throw
// Engine::ContentError naming the file and the row.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Game::Shopping {

struct StageData {
    std::string skinName;
    int correctIndex = 0;
    std::vector<std::string> messages;
    std::string setting; // prefab instantiated once at its own placement; empty: none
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
