#pragma once
// The pour-drinks stage table and the numbers of its glass.
//
//   {"stages": [{"background": "PourBackground_Bar", "correctDrink": 1, "correctAmount": 0.6,
//                "drinks": [{"fluidColor": "#F2A33A", "bottleColor": "#7A4A10",
//                            "bottleIconColor": "#F2A33A", "glassLineColor": "#FFFFFF",
//                            "label": "VENDOR_DRINK_ORANGE"}, ...]}, ...]}
//
//   PourDrinks::StageMaster master = PourDrinks::LoadStageMaster("PourDrinksStageMaster");
//
// Colours are "#RRGGBB" or "#RRGGBBAA" (white when left out). `label` names the drink's text,
// shown beside its bottle and in her balloon so the choice never rests on colour alone. A
// missing file, a malformed row, an unknown background prefab, a correctDrink outside the
// drinks or a correctAmount outside 0..1 throws Engine::ContentError naming the file and row.

#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Game::PourDrinks {

struct DrinkData {
    Engine::Color fluidColor = Engine::Color::White;
    Engine::Color bottleColor = Engine::Color::White;     // the bottle's emission
    Engine::Color bottleIconColor = Engine::Color::White; // her balloon's icon
    Engine::Color glassLineColor = Engine::Color::White;
    std::string label;
};

struct StageData {
    std::string background;     // prefab, instantiated once
    int correctDrink = 0;       // index into drinks
    float correctAmount = 0.5f; // target fill ratio: 0 the bottom of the fluid area, 1 its top
    std::vector<DrinkData> drinks;
};

struct StageMaster {
    std::vector<StageData> stages;
    // stages[stage - 1]; throws std::out_of_range outside 1..Max().
    [[nodiscard]] const StageData& Get(int stage) const;
    [[nodiscard]] int Max() const { return static_cast<int>(stages.size()); }
};

// Content numbers of the glass. Heights are local and multiplied by the glass's vertical scale.
struct GlassData {
    float fluidMin = 0.0f;
    float fluidMax = 1.0f;
    float uvMin = 0.0f; // the line shader's range
    float uvMax = 1.0f;
    float lineWidth = 0.01f;
    float faucetY = 0.0f; // read by no logic
    Engine::Vector3 strawPosition{0, 0, 0};
    Engine::Vector3 strawRotation{0, 0, 0};
};

[[nodiscard]] StageMaster StageMasterFromJson(const nlohmann::json& json, const std::string& source);
// The content table `resourceName` (data/<resourceName>.json), checked.
[[nodiscard]] StageMaster LoadStageMaster(const std::string& resourceName);

} // namespace Velmora::Game::PourDrinks
