#include "StageMaster.h"

#include "engine/core/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/flow/ContentJson.h"

#include <stdexcept>

namespace Velmora::UnLock {

const StageData& StageMaster::Get(int stage) const {
    if (stage < 1 || stage > Max()) {
        throw std::out_of_range("unlock stage " + std::to_string(stage) + " is not one of the " +
                                std::to_string(Max()) + " stages");
    }
    return stages[static_cast<std::size_t>(stage - 1)];
}

std::vector<std::string> StageMaster::Passes() const {
    std::vector<std::string> passes;
    for (const StageData& s : stages) {
        passes.push_back(s.pass);
    }
    return passes;
}

StageMaster StageMaster::FromJson(const nlohmann::json& json, const std::string& source) {
    const Game::ContentJson check(source);
    check.Object(json, "", {"stages"});
    const nlohmann::json& rows = check.NonEmptyArray(json, "stages", "");
    StageMaster master;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string row = Game::ContentJson::Row("", "stages", i);
        const nlohmann::json& item = check.Object(rows[i], row, {"pass", "place"});
        StageData data;
        data.pass = check.NonEmptyText(item, "pass", row);
        if (data.pass.size() > MaxDigits || data.pass.find_first_not_of("0123456789") != std::string::npos) {
            check.Fail(row, "\"pass\" must be 1 to " + std::to_string(MaxDigits) + " digits, got \"" +
                                data.pass + "\"");
        }
        data.place = check.NonEmptyText(item, "place", row);
        if (!Engine::Prefabs::Has(data.place)) {
            check.Fail(row, "no prefab is registered as \"" + data.place + "\"");
        }
        master.stages.push_back(std::move(data));
    }
    return master;
}

StageMaster StageMaster::Load() {
    return FromJson(Engine::Resources::Json("UnLockStageMaster"),
                    Engine::Resources::PathOf("UnLockStageMaster", "json").string());
}

} // namespace Velmora::UnLock
