/*
 * Loads the talk stages and hands them out by stage number. FromJson resolves each row's
 * background and conversation while reading, so a bad row fails at load, not in mid-conversation.
 */
#include "StageMaster.h"

#include "game/flow/ContentJson.h"
#include "game/toolkit/StageTable.h"

namespace Velmora::Game::Talk {

const StageData& StageMaster::Get(int stage) const {
    return StageAt(stages, stage, "talk");
}

StageMaster StageMaster::FromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    StageMaster master;
    master.stages =
        ReadStageRows<StageData>(json, check, [&check](const nlohmann::json& r, const std::string& row) {
            const nlohmann::json& item = check.Object(r, row, {"background", "messages"});
            StageData data;
            // Needs the prefab registered already; the row name goes along for the error message.
            data.background = RequirePrefab(check, row, check.NonEmptyText(item, "background", row));
            data.messages = ReadMessageScript(item, check, row);
            return data;
        });
    return master;
}

StageMaster StageMaster::Load() {
    return LoadTable<StageMaster>("TalkStageMaster");
}

} // namespace Velmora::Game::Talk
