#pragma once
// The exit-parking lots, loaded from the content table "ExitParkingStageMaster"
// (data/ExitParkingStageMaster.json):
//
//   {"stages": [{"minMoves": 1, "lot": ["######", "#....#", "#DD..E", ...]}, ...]}
//
// `lot` is the grid of Lot (Lot.h); `minMoves` the fewest moves that get the date car out, so the
// table's ramp can be read off it. Load checks every grid's shape and rules; VerifyMinMoves also
// solves every lot and compares. Problems throw Engine::ContentError naming the file and the row.

#include "game/minigames/exitparking/Lot.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Game::ExitParking {

struct StageData {
    Lot lot;
    int minMoves = 1;
    // The prefab the content registers for this lot: "ExitParkingLot_<stage>".
    std::string prefab;
};

struct StageMaster {
    std::vector<StageData> stages;

    [[nodiscard]] int Max() const { return static_cast<int>(stages.size()); }
    // Stage n plays stages[(n - 1) mod Max()]: the lots come round again after the last.
    [[nodiscard]] const StageData& ForStage(int stage) const;

    [[nodiscard]] static StageMaster FromJson(const nlohmann::json& json, const std::string& source);
    // Loads and checks "ExitParkingStageMaster" (the start-up table check calls this too).
    [[nodiscard]] static StageMaster Load();
    // Solves every lot: throws Engine::ContentError naming the row of a lot that cannot be
    // solved or whose minMoves is not its fewest moves.
    void VerifyMinMoves(const std::string& source) const;
    [[nodiscard]] static std::string PrefabName(int stage);
};

} // namespace Velmora::Game::ExitParking
