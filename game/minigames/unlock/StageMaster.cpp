/*
 * Reads the unlock stages from JSON, checking each row before it becomes a StageData, and hands
 * them out by stage number.
 */
#include "StageMaster.h"

#include "game/flow/ContentJson.h"
#include "game/toolkit/StageTable.h"

namespace Velmora::UnLock {

const StageData& StageMaster::Get(int stage) const {
    return Game::StageAt(stages, stage, "unlock");
}

std::vector<std::string> StageMaster::Passes() const {
    // One entry per stage in row order, with duplicates kept, so an index here matches the index
    // in `stages`.
    std::vector<std::string> passes;
    for (const StageData& s : stages) {
        passes.push_back(s.pass);
    }
    return passes;
}

StageMaster StageMaster::FromJson(const nlohmann::json& json, const std::string& source) {
    const Game::ContentJson check(source);
    StageMaster master;
    master.stages = Game::ReadStageRows<StageData>(
        json, check, [&check](const nlohmann::json& r, const std::string& row) {
            const nlohmann::json& item = check.Object(r, row, {"pass", "place"});
            StageData data;
            data.pass = check.NonEmptyText(item, "pass", row);
            // The pass stays text, so leading zeros survive: "0042" is not the same as "42".
            // Signs, spaces and letters are refused; in "12a4" the search stops at index 2.
            if (data.pass.size() > MaxDigits ||
                data.pass.find_first_not_of("0123456789") != std::string::npos) {
                check.Fail(row, "\"pass\" must be 1 to " + std::to_string(MaxDigits) + " digits, got \"" +
                                    data.pass + "\"");
            }
            // The text is checked first, then that it names a prefab, so both errors carry the
            // row.
            data.place = Game::RequirePrefab(check, row, check.NonEmptyText(item, "place", row));
            return data;
        });
    return master;
}

StageMaster StageMaster::Load() {
    return Game::LoadTable<StageMaster>("UnLockStageMaster");
}

} // namespace Velmora::UnLock
