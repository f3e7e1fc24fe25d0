/*
 * Converts the parsed stage table into StageData rows and looks them up by stage number. Load goes
 * through the shared LoadTable helper, while FromJson does the checking row by row, so a bad row
 * is reported when the table is read and not when its stage is played.
 */
#include "StageMaster.h"

#include "game/flow/ContentJson.h"
#include "game/toolkit/StageTable.h"

namespace Velmora::Game::Kiss {

const StageData& StageMaster::Get(int stage) const {
    return StageAt(stages, stage, "kiss");
}

StageMaster StageMaster::FromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    StageMaster master;
    master.stages =
        ReadStageRows<StageData>(json, check, [&check](const nlohmann::json& r, const std::string& row) {
            const nlohmann::json& item = check.Object(r, row, {"obstacleTemplate", "isBigMoveGirl"});
            StageData data;
            // Both keys are optional: a row of {} gives an open shot and a still girl. A key that
            // is present must be a string, so null fails, while "" is accepted and skips the
            // prefab check.
            if (const auto found = item.find("obstacleTemplate"); found != item.end()) {
                if (!found->is_string()) {
                    check.Fail(row,
                               "\"obstacleTemplate\" must be a prefab name or empty, got " + found->dump());
                }
                data.obstacleTemplate = found->get<std::string>();
                if (!data.obstacleTemplate.empty()) {
                    RequirePrefab(check, row, data.obstacleTemplate);
                }
            }
            data.isBigMoveGirl = item.contains("isBigMoveGirl") && check.Flag(item, "isBigMoveGirl", row);
            return data;
        });
    return master;
}

StageMaster StageMaster::Load() {
    return LoadTable<StageMaster>("KissStageMaster");
}

} // namespace Velmora::Game::Kiss
