#pragma once
// The pick-the-flower stages, loaded from the content table "PickFlowerStageMaster"
// (data/PickFlowerStageMaster.json):
//
//   {"stages": [{"message": "PICK_FLOWER_1", "setting": "PickFlowerSet_Garden",
//                "flowers": [{"template": "Flower_Tulip_Pink", "correct": true},
//                            {"template": "Flower_Daisy_White"}]}]}
//
// `message` is what she says in the balloon (a localization key); `setting` an optional prefab
// around the planter; `flowers` the planter's row, left to right, exactly one of them correct
// (that instance is tagged "CorrectFlower"). Loading checks all of it, prefabs included (so the
// scene's content registers them first); problems throw Engine::ContentError naming the row.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Game::PickFlower {

struct FlowerSlot {
    std::string flowerTemplate;
    bool correct = false;
};

struct StageData {
    std::string message;
    std::string setting;
    std::vector<FlowerSlot> flowers;
};

struct StageMaster {
    std::vector<StageData> stages;

    [[nodiscard]] int Max() const { return static_cast<int>(stages.size()); }
    [[nodiscard]] const StageData& Get(int stage) const;

    [[nodiscard]] static StageMaster FromJson(const nlohmann::json& json, const std::string& source);
    // The content table "PickFlowerStageMaster", loaded and checked.
    [[nodiscard]] static StageMaster Load();
};

} // namespace Velmora::Game::PickFlower
