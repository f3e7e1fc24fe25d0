#pragma once
// The find level's three alternative stage tables (data/FindStageMaster.json; the remote switch
// find_test picks one), each a list of crowds the content builds stage templates from:
//
//   {"tables": [{"stages": [{"name": "FindStage_Square", "place": "square", "people": 8,
//                            "points": 14, "girlAt": [1.2, 2.0], "lookAround": true,
//                            "idleTimeRange": [1.0, 3.0], "speed": 1.0}, ...]},
//               {"stages": [...]}, {"stages": [...]}]}
//
// "people" strolling people walk between "points" wandering points (more points than people,
// so a free one always exists); the girl waits at "girlAt" (x, z). Loading checks the shape,
// the numbers and unique names; the content then checks places and positions. Problems throw
// Engine::ContentError naming the file and the row.

#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace Velmora::Game::Find {

struct FindStage {
    std::string name;
    std::string place;
    int people = 0;
    int points = 0;
    Engine::Vector2 girlAt{0, 0};
    bool lookAround = false;
    Engine::Vector2 idleTimeRange{1.0f, 3.0f};
    float speed = 1.0f;
};

struct FindStageTables {
    std::array<std::vector<FindStage>, 3> tables;

    [[nodiscard]] static FindStageTables FromJson(const nlohmann::json& json, const std::string& source);
    // The content table "FindStageMaster".
    [[nodiscard]] static FindStageTables Load();
};

} // namespace Velmora::Game::Find
