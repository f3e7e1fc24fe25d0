#include "StageTable.h"

#include "engine/core/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/flow/ContentJson.h"

namespace Velmora::Game {

StageMaster StageMasterFromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    check.Object(json, "", {"stages"});
    const nlohmann::json& rows = check.NonEmptyArray(json, "stages", "");
    StageMaster master;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string row = ContentJson::Row("", "stages", i);
        if (!rows[i].is_string() || rows[i].get<std::string>().empty()) {
            check.Fail(row, "must be the name of a stage prefab, got " + rows[i].dump());
        }
        std::string name = rows[i].get<std::string>();
        if (!Engine::Prefabs::Has(name)) {
            check.Fail(row, "no prefab is registered as \"" + name + "\"");
        }
        master.stages.push_back(std::move(name));
    }
    return master;
}

StageMaster LoadStageMaster(const std::string& resourceName) {
    return StageMasterFromJson(Engine::Resources::Json(resourceName),
                               Engine::Resources::PathOf(resourceName, "json").string());
}

} // namespace Velmora::Game
