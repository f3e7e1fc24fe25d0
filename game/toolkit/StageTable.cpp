/*
 * Turns parsed JSON into checked stage data, so that a bad name is reported at load time and not
 * when a stage is opened. The loader fetches the JSON and its path, the parser walks the rows, and
 * the two Require helpers hand back the name they were given, which lets a row reader check and
 * store it in one expression.
 */
#include "StageTable.h"

#include "engine/core/Prefab.h"
#include "game/toolkit/LocalizeTextMaster.h"
#include "game/toolkit/MessageScript.h"

namespace Velmora::Game {

StageMaster StageMasterFromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    StageMaster master;
    master.stages =
        ReadStageRows<std::string>(json, check, [&check](const nlohmann::json& item, const std::string& row) {
            // The type test must come first: get<std::string>() on a number or object would throw
            // the JSON library's own error, which names neither file nor row.
            if (!item.is_string() || item.get<std::string>().empty()) {
                check.Fail(row, "must be the name of a stage prefab, got " + item.dump());
            }
            return RequirePrefab(check, row, item.get<std::string>());
        });
    return master;
}

StageMaster LoadStageMaster(const std::string& resourceName) {
    return StageMasterFromJson(Engine::Resources::Json(resourceName),
                               Engine::Resources::PathOf(resourceName, "json").string());
}

std::string RequirePrefab(const ContentJson& check, const std::string& row, std::string name) {
    if (!Engine::Prefabs::Has(name)) {
        check.Fail(row, "no prefab is registered as \"" + name + "\"");
    }
    return name;
}

std::string RequireTextKey(const ContentJson& check, const std::string& row, std::string key) {
    // An empty English text counts as a missing key, so a key that exists without English wording
    // is rejected too.
    if (LocalizeTextMaster::Get(key, Engine::SystemLanguage::English).empty()) {
        check.Fail(row, "\"" + key + "\" is not a key of the localization table");
    }
    return key;
}

std::vector<MessageData> ReadMessageScript(const nlohmann::json& item, const ContentJson& check,
                                           const std::string& row) {
    const nlohmann::json& script = check.NonEmptyArray(item, "messages", row);
    std::vector<MessageData> messages;
    for (std::size_t m = 0; m < script.size(); ++m) {
        const std::string entryRow = ContentJson::Row(row, "messages", m);
        MessageData entry = MessageData::FromJson(script[m], check, entryRow);
        for (const std::string& text : entry.messages) {
            if (!MessageScript::IsMarker(text)) {
                RequireTextKey(check, entryRow, text);
            }
        }
        messages.push_back(std::move(entry));
    }
    // Runs on the finished list, since how a conversation ends can't be judged entry by entry.
    MessageScript::CheckEnds(messages, check, row);
    return messages;
}

} // namespace Velmora::Game
