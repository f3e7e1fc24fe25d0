#pragma once
// The stage rows of the driving bonus levels (data/TaxiStageMaster.json and
// data/TaxiToParkStageMaster.json): what the content builds each stage template from.
//
//   {"stages": [{"name": "TaxiStage_Downtown", "look": "downtown",
//                "route": [[0, 0], [0, 40], [3, 60]],               // way-points (x, z)
//                "crossing": {"z": 22, "from": "left", "lanes": [-1.8, 1.8]},
//                "cars": ["sedan", "van"], "intervalRange": [2.2, 3.2],
//                "speedRange": [0.06, 0.075], "money": 6, "onPlayStart": false}, ...]}
//
// One crossing road per stage: traffic comes from the left (-X) or the right (+X), one car at a
// time in a random lane (offsets along the route, in units). Speeds are units per frame,
// intervals seconds. Loading checks the shape, the numbers and that names are unique; the
// content then checks that looks and car kinds are ones it builds. Problems throw
// Engine::ContentError naming the file and the row.

#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Game::Taxi {

struct DriveStage {
    std::string name;
    std::string look;
    std::vector<Engine::Vector2> route; // (x, z) way-points, at least two, heading along +Z
    float crossingZ = 0.0f;
    bool fromLeft = true;
    std::vector<float> lanes;
    std::vector<std::string> cars;
    Engine::Vector2 intervalRange{2.0f, 3.0f};
    Engine::Vector2 speedRange{0.06f, 0.08f};
    int money = 0;
    bool onPlayStart = false;
};

struct DriveStageTable {
    std::vector<DriveStage> stages;

    // Checks and converts a parsed table; `source` names the file in errors.
    [[nodiscard]] static DriveStageTable FromJson(const nlohmann::json& json, const std::string& source);
    // A content table by resource name ("TaxiStageMaster").
    [[nodiscard]] static DriveStageTable Load(const std::string& resource);
};

} // namespace Velmora::Game::Taxi
