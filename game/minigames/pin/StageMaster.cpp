/*
 * Turns the stage table's JSON into a list of prefab names and looks rows up by stage number. Load
 * fetches the resource and its path, and FromJson checks row by row, using the path to say where a
 * problem lies. A table that comes back therefore has at least one row, and its templates are
 * registered and distinct.
 */
#include "StageMaster.h"

#include "engine/core/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/flow/ContentJson.h"

#include <set>
#include <stdexcept>

namespace Velmora::Game::Pin {

const StageData& StageMaster::Get(int stage) const {
    if (stage < 1 || stage > Max()) {
        throw std::out_of_range("pin stage " + std::to_string(stage) + " is not one of the " +
                                std::to_string(Max()) + " stages");
    }
    // Stage numbers start at 1 and the vector at 0: stage 1 reads row 0, and with 12 rows stage 12
    // reads row 11.
    return stages[static_cast<std::size_t>(stage - 1)];
}

StageMaster StageMaster::FromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    check.Object(json, "", {"stages"});
    const nlohmann::json& rows = check.NonEmptyArray(json, "stages", "");
    StageMaster master;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string row = ContentJson::Row("", "stages", i);
        const nlohmann::json& item = check.Object(rows[i], row, {"template"});
        const auto found = item.find("template");
        // The order matters: the missing key is ruled out before the iterator is read, and the
        // type before the string is taken.
        if (found == item.end() || !found->is_string() || found->get<std::string>().empty()) {
            check.Fail(row, "\"template\" must be the name of a stage prefab, got " +
                                (found == item.end() ? std::string("nothing") : found->dump()));
        }
        StageData data{found->get<std::string>()};
        if (!Engine::Prefabs::Has(data.stageTemplate)) {
            check.Fail(row, "no prefab is registered as \"" + data.stageTemplate + "\"");
        }
        // The insert reports false for a name already in the set, so two stages cannot share a
        // prefab.
        if (!seen.insert(data.stageTemplate).second) {
            check.Fail(row, "\"" + data.stageTemplate + "\" is already used by an earlier row");
        }
        master.stages.push_back(std::move(data));
    }
    return master;
}

StageMaster StageMaster::Load() {
    return FromJson(Engine::Resources::Json("PinStageMaster"),
                    Engine::Resources::PathOf("PinStageMaster", "json").string());
}

} // namespace Velmora::Game::Pin
