/*
 * Turns the content table into playable lots and looks one up per stage. FromJson checks each row,
 * parses its grid and gives it a prefab name; ForStage then maps a stage number onto a row.
 * VerifyMinMoves is a separate, costlier pass that solves the lots, and Load does not call it
 * itself.
 */
#include "StageMaster.h"

#include "game/flow/ContentJson.h"
#include "game/toolkit/StageTable.h"

#include <stdexcept>

namespace Velmora::Game::ExitParking {

const StageData& StageMaster::ForStage(int stage) const {
    if (stages.empty()) {
        throw std::out_of_range("the exit parking table has no lots");
    }
    const int count = Max();
    // The second modulo keeps the index in range for stages below 1, where % alone gives a
    // negative result. With 3 lots, stage 4 gives 3 % 3 = 0, the first lot; stage 0 gives -1, then
    // 2, the last one.
    return stages[static_cast<std::size_t>(((stage - 1) % count + count) % count)];
}

// Pads to two digits, so stage 7 ends in "_07" and stage 12 in "_12".
std::string StageMaster::PrefabName(int stage) {
    return "ExitParkingLot_" + std::string(stage < 10 ? "0" : "") + std::to_string(stage);
}

StageMaster StageMaster::FromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    StageMaster master;
    int rowNumber = 0;
    master.stages =
        ReadStageRows<StageData>(json, check, [&](const nlohmann::json& r, const std::string& row) {
            const nlohmann::json& item = check.Object(r, row, {"lot", "minMoves"});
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
                // Parse knows nothing of the table, so its error is caught here and reported again
                // with the row it came from.
                data.lot = Lot::Parse(lines);
            } catch (const std::invalid_argument& e) {
                check.Fail(row, std::string("\"lot\": ") + e.what());
            }
            // Counted up before use, so the first row read is named for stage 1.
            data.prefab = PrefabName(++rowNumber);
            return data;
        });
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
    return LoadTable<StageMaster>("ExitParkingStageMaster");
}

} // namespace Velmora::Game::ExitParking
