#include "StageMaster.h"

#include "engine/core/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/flow/ContentJson.h"

#include <stdexcept>

namespace Velmora::Game::Kiss {

const StageData& StageMaster::Get(int stage) const {
    if (stage < 1 || stage > Max()) {
        throw std::out_of_range("kiss stage " + std::to_string(stage) + " is not one of the " +
                                std::to_string(Max()) + " stages");
    }
    return stages[static_cast<std::size_t>(stage - 1)];
}

StageMaster StageMaster::FromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    check.Object(json, "", {"stages"});
    const nlohmann::json& rows = check.NonEmptyArray(json, "stages", "");
    StageMaster master;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string row = ContentJson::Row("", "stages", i);
        const nlohmann::json& item = check.Object(rows[i], row, {"obstacleTemplate", "isBigMoveGirl"});
        StageData data;
        if (const auto found = item.find("obstacleTemplate"); found != item.end()) {
            if (!found->is_string()) {
                check.Fail(row, "\"obstacleTemplate\" must be a prefab name or empty, got " + found->dump());
            }
            data.obstacleTemplate = found->get<std::string>();
            if (!data.obstacleTemplate.empty() && !Engine::Prefabs::Has(data.obstacleTemplate)) {
                check.Fail(row, "no prefab is registered as \"" + data.obstacleTemplate + "\"");
            }
        }
        data.isBigMoveGirl = item.contains("isBigMoveGirl") && check.Flag(item, "isBigMoveGirl", row);
        master.stages.push_back(std::move(data));
    }
    return master;
}

StageMaster StageMaster::Load() {
    return FromJson(Engine::Resources::Json("KissStageMaster"),
                    Engine::Resources::PathOf("KissStageMaster", "json").string());
}

} // namespace Velmora::Game::Kiss
