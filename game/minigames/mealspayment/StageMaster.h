#pragma once
// The meal-payment stages, loaded from the content table "MealsPaymentStageMaster"
// (data/MealsPaymentStageMaster.json):
//
//   {"stages": [{"code": "1234", "place": "MealsPlace_Bistro"}, ...]}
//
// `code` is what the terminal asks for: four digits from 1 to 9, since the keypad has no 0 key
// and pads a shorter code with zeros that no key can type. `place` is the prefab of the stage's
// surroundings (restaurant, time of day), instantiated at its own placement. Problems throw
// Engine::ContentError naming the file and the row; the content registers the places first.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Game::MealsPayment {

struct StageData {
    std::string code;
    std::string place;
};

struct StageMaster {
    std::vector<StageData> stages;

    [[nodiscard]] int Max() const { return static_cast<int>(stages.size()); }
    // stages[stage - 1]; throws std::out_of_range outside 1..Max().
    [[nodiscard]] const StageData& Get(int stage) const;
    // Every stage's code in stage order (the scene's `secrets`).
    [[nodiscard]] std::vector<std::string> Codes() const;

    [[nodiscard]] static StageMaster FromJson(const nlohmann::json& json, const std::string& source);
    // Loads and checks "MealsPaymentStageMaster" (the start-up table check calls this too).
    [[nodiscard]] static StageMaster Load();
};

} // namespace Velmora::Game::MealsPayment
