/*
 * Turns the shopping stage JSON into checked StageData rows and looks stages up by number. Load
 * reads the named content table; FromJson checks each row against the skin catalogue, the
 * localization table and the prefab registry. Those must therefore be filled before loading, and
 * ShoppingScene can then use the rows without repeating the checks.
 */
#include "StageMaster.h"

#include "game/flow/ContentJson.h"
#include "game/room/SkinMaster.h"
#include "game/toolkit/LocalizeTextMaster.h"
#include "game/toolkit/StageTable.h"

namespace Velmora::Game::Shopping {

const StageData& StageMaster::Get(int stage) const {
    return StageAt(stages, stage, "shopping");
}

StageMaster StageMaster::FromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    StageMaster master;
    master.stages =
        ReadStageRows<StageData>(json, check, [&check](const nlohmann::json& r, const std::string& row) {
            const nlohmann::json& item =
                check.Object(r, row, {"skinName", "correctIndex", "messages", "setting"});
            StageData data;
            data.skinName = check.NonEmptyText(item, "skinName", row);
            // Name and kind must match on the same entry: a catalogue skin that is not a girl's is
            // refused like an unknown one.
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
                // A non-string entry becomes an empty key, so both kinds of bad entry meet the
                // same failure below, which prints the raw value.
                const std::string key =
                    messages[m].is_string() ? messages[m].get<std::string>() : std::string();
                if (key.empty() || LocalizeTextMaster::Get(key, Engine::SystemLanguage::English).empty()) {
                    check.Fail(ContentJson::Row(row, "messages", m),
                               "must be a key of the localization table, got " + messages[m].dump());
                }
                // The key is stored, not the English text, which is looked up only to prove that
                // the key exists.
                data.messages.push_back(key);
            }
            // Checked after the replies are read, as it needs their count: with three replies, 0
            // to 2 pass and 3 fails.
            if (static_cast<std::size_t>(data.correctIndex) >= data.messages.size()) {
                check.Fail(row, "\"correctIndex\" " + std::to_string(data.correctIndex) +
                                    " is not one of the " + std::to_string(data.messages.size()) +
                                    " replies");
            }
            if (item.contains("setting")) {
                data.setting = RequirePrefab(check, row, check.NonEmptyText(item, "setting", row));
            }
            return data;
        });
    return master;
}

StageMaster StageMaster::Load() {
    return LoadTable<StageMaster>("ShoppingStageMaster");
}

} // namespace Velmora::Game::Shopping
