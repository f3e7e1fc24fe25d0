/*
 * Reads the chat stages from JSON into typed rows, checking each field as it is read, so a table
 * that loads can be played without further checks of its keys. Load goes through the shared table
 * loader.
 */
#include "StageMaster.h"

#include "game/flow/ContentJson.h"
#include "game/toolkit/StageTable.h"

namespace Velmora::Game::Chat {

const StageData& StageMaster::Get(int stage) const {
    return StageAt(stages, stage, "chat");
}

StageMaster StageMaster::FromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    StageMaster master;
    master.stages =
        ReadStageRows<StageData>(json, check, [&check](const nlohmann::json& r, const std::string& row) {
            const nlohmann::json& item = check.Object(r, row, {"title", "wallpaper", "messages"});
            StageData data;
            data.title = RequireTextKey(check, row, check.NonEmptyText(item, "title", row));
            // An absent wallpaper leaves the name empty, which ChatScene::Init takes as nothing to
            // instantiate.
            if (item.contains("wallpaper")) {
                data.wallpaper = RequirePrefab(check, row, check.NonEmptyText(item, "wallpaper", row));
            }
            data.messages = ReadMessageScript(item, check, row);
            return data;
        });
    return master;
}

StageMaster StageMaster::Load() {
    return LoadTable<StageMaster>("ChatStageMaster");
}

} // namespace Velmora::Game::Chat
