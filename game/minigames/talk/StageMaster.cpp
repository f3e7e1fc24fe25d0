#include "StageMaster.h"

#include "engine/core/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/flow/ContentJson.h"
#include "game/toolkit/LocalizeTextMaster.h"
#include "game/toolkit/MessageScript.h"

#include <stdexcept>

namespace Velmora::Game::Talk {

const StageData& StageMaster::Get(int stage) const {
    if (stage < 1 || stage > Max()) {
        throw std::out_of_range("talk stage " + std::to_string(stage) + " is not one of the " +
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
        const nlohmann::json& item = check.Object(rows[i], row, {"background", "messages"});
        StageData data;
        data.background = check.NonEmptyText(item, "background", row);
        if (!Engine::Prefabs::Has(data.background)) {
            check.Fail(row, "no prefab is registered as \"" + data.background + "\"");
        }
        const nlohmann::json& script = check.NonEmptyArray(item, "messages", row);
        for (std::size_t m = 0; m < script.size(); ++m) {
            const std::string entryRow = ContentJson::Row(row, "messages", m);
            MessageData entry = MessageData::FromJson(script[m], check, entryRow);
            for (const std::string& text : entry.messages) {
                if (!MessageScript::IsMarker(text) &&
                    LocalizeTextMaster::Get(text, Engine::SystemLanguage::English).empty()) {
                    check.Fail(entryRow, "\"" + text + "\" is not a key of the localization table");
                }
            }
            data.messages.push_back(std::move(entry));
        }
        MessageScript::CheckEnds(data.messages, check, row);
        master.stages.push_back(std::move(data));
    }
    return master;
}

StageMaster StageMaster::Load() {
    return FromJson(Engine::Resources::Json("TalkStageMaster"),
                    Engine::Resources::PathOf("TalkStageMaster", "json").string());
}

} // namespace Velmora::Game::Talk
