/*
 * Turns one JSON row into a MessageData, reporting a bad flag or text through ContentJson with the
 * row it belongs to.
 */
#include "MessageData.h"

#include "game/flow/ContentJson.h"

namespace Velmora::Game {

MessageData MessageData::FromJson(const nlohmann::json& json, const ContentJson& check,
                                  const std::string& row) {
    const nlohmann::json& item = check.Object(json, row, {"player", "messages"});
    if (!item.contains("player")) {
        check.Fail(row, "\"player\" is missing");
    }
    MessageData data;
    data.player = check.Flag(item, "player", row);
    const nlohmann::json& texts = check.NonEmptyArray(item, "messages", row);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The type is tested first because get<std::string>() on a non-string throws the JSON
        // library's own type error, which would not name the row.
        if (!texts[i].is_string() || texts[i].get<std::string>().empty()) {
            check.Fail(ContentJson::Row(row, "messages", i), "must be a text key, got " + texts[i].dump());
        }
        data.messages.push_back(texts[i].get<std::string>());
    }
    return data;
}

} // namespace Velmora::Game
