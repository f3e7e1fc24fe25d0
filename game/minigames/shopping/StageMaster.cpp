#include "StageMaster.h"

#include "engine/core/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/flow/ContentJson.h"
#include "game/room/SkinMaster.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <stdexcept>

namespace Velmora::Game::Shopping {

const StageData& StageMaster::Get(int stage) const {
    if (stage < 1 || stage > Max()) {
        throw std::out_of_range("shopping stage " + std::to_string(stage) + " is not one of the " +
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
        const nlohmann::json& item =
            check.Object(rows[i], row, {"skinName", "correctIndex", "messages", "setting"});
        StageData data;
        data.skinName = check.NonEmptyText(item, "skinName", row);
        bool known = false;
        for (const SkinData& skin : SkinMasterPack::Get().All()) {
            known = known || (skin.name == data.skinName && skin.IsGirl());
        }
        if (!known) {
            check.Fail(row, "\"" + data.skinName + "\" is not a girl skin of the catalogue");
        }
        data.correctIndex = check.WholeNumber(item, "correctIndex", row, 0);
        const nlohmann::json& messages = check.NonEmptyArray(item, "messages", row);
        for (std::size_t m = 0; m < messages.size(); ++m) {
            const std::string key = messages[m].is_string() ? messages[m].get<std::string>() : std::string();
            if (key.empty() || LocalizeTextMaster::Get(key, Engine::SystemLanguage::English).empty()) {
                check.Fail(ContentJson::Row(row, "messages", m),
                           "must be a key of the localization table, got " + messages[m].dump());
            }
            data.messages.push_back(key);
        }
        if (static_cast<std::size_t>(data.correctIndex) >= data.messages.size()) {
            check.Fail(row, "\"correctIndex\" " + std::to_string(data.correctIndex) + " is not one of the " +
                                std::to_string(data.messages.size()) + " replies");
        }
        if (item.contains("setting")) {
            data.setting = check.NonEmptyText(item, "setting", row);
            if (!Engine::Prefabs::Has(data.setting)) {
                check.Fail(row, "no prefab is registered as \"" + data.setting + "\"");
            }
        }
        master.stages.push_back(std::move(data));
    }
    return master;
}

StageMaster StageMaster::Load() {
    return FromJson(Engine::Resources::Json("ShoppingStageMaster"),
                    Engine::Resources::PathOf("ShoppingStageMaster", "json").string());
}

} // namespace Velmora::Game::Shopping
