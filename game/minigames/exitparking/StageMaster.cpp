#include "StageMaster.h"

#include "engine/resources/Resources.h"
#include "game/flow/ContentJson.h"

#include <stdexcept>

namespace Velmora::Game::ExitParking {

const StageData& StageMaster::ForStage(int stage) const {
    if (stages.empty()) {
        throw std::out_of_range("the exit parking table has no lots");
    }
    const int count = Max();
    return stages[static_cast<std::size_t>(((stage - 1) % count + count) % count)];
}

std::string StageMaster::PrefabName(int stage) {
    return "ExitParkingLot_" + std::string(stage < 10 ? "0" : "") + std::to_string(stage);
}

StageMaster StageMaster::FromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    check.Object(json, "", {"stages"});
    const nlohmann::json& rows = check.NonEmptyArray(json, "stages", "");
    StageMaster master;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string row = ContentJson::Row("", "stages", i);
        const nlohmann::json& item = check.Object(rows[i], row, {"lot", "minMoves"});
        StageData data;
        data.minMoves = check.WholeNumber(item, "minMoves", row, 1);
        const nlohmann::json& grid = check.NonEmptyArray(item, "lot", row);
        std::vector<std::string> lines;
        for (const auto& line : grid) {
            if (!line.is_string()) {
                check.Fail(row, "\"lot\" must be rows of text, got " + line.dump());
            }
            lines.push_back(line.get<std::string>());
        }
        try {
            data.lot = Lot::Parse(lines);
        } catch (const std::invalid_argument& e) {
            check.Fail(row, std::string("\"lot\": ") + e.what());
        }
        data.prefab = PrefabName(static_cast<int>(i) + 1);
        master.stages.push_back(std::move(data));
    }
    return master;
}

void StageMaster::VerifyMinMoves(const std::string& source) const {
    const ContentJson check(source);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const std::string row = ContentJson::Row("", "stages", i);
        const auto solution = stages[i].lot.Solve();
        if (!solution) {
            check.Fail(row, "the date car cannot get out of this lot");
        }
        if (solution->moves != stages[i].minMoves) {
            check.Fail(row, "\"minMoves\" is " + std::to_string(stages[i].minMoves) + " but the lot takes " +
                                std::to_string(solution->moves));
        }
    }
}

StageMaster StageMaster::Load() {
    return FromJson(Engine::Resources::Json("ExitParkingStageMaster"),
                    Engine::Resources::PathOf("ExitParkingStageMaster", "json").string());
}

} // namespace Velmora::Game::ExitParking
