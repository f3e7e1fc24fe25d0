#pragma once
// Stage tables read from content tables, and the pieces every mini-game's own table shares.
//
// The generic one (StageMaster: one prefab name per stage):
//
//   {"stages": ["BeeStage_Meadow", "BeeStage_Terrace", ...]}
//
//   Game::StageMaster master = Game::LoadStageMaster("BeeStageMaster"); // data/BeeStageMaster.json
//
// A mini-game with rows of its own reads them with ReadStageRows and checks names with the
// Require... helpers, so every table reports problems the same way:
//
//   master.stages = ReadStageRows<StageData>(json, check, [&](const nlohmann::json& r, const std::string&
//   row) {
//       const nlohmann::json& item = check.Object(r, row, {"place"});
//       return StageData{RequirePrefab(check, row, check.NonEmptyText(item, "place", row))};
//   });
//   return LoadTable<StageMaster>("MealsPaymentStageMaster");
//
// Every name must be a registered prefab, so the scene's content registers its stage prefabs
// first; a missing file, a malformed row or an unknown name throws Engine::ContentError naming
// the file and the row.

#include "engine/resources/Resources.h"
#include "game/flow/ContentJson.h"
#include "game/flow/StageMaster.h"
#include "game/toolkit/MessageData.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace Velmora::Game {

// Checks and converts a parsed table; `source` names the file in errors.
[[nodiscard]] StageMaster StageMasterFromJson(const nlohmann::json& json, const std::string& source);
// The content table `resourceName` (read through Engine::Resources, cached there).
[[nodiscard]] StageMaster LoadStageMaster(const std::string& resourceName);

// Table::FromJson on the content table `resourceName`, with its file named in errors.
template <class Table> [[nodiscard]] Table LoadTable(const std::string& resourceName);

// The top level {"stages": [...]} (no other key, at least one row); `readRow(row, path)` turns
// each row, in order, into a Data ("stages[i]" is the path to name in errors).
template <class Data, class ReadRow>
[[nodiscard]] std::vector<Data> ReadStageRows(const nlohmann::json& json, const ContentJson& check,
                                              ReadRow&& readRow);

// stages[stage - 1]; throws std::out_of_range "<what> stage N is not one of the M stages" outside
// 1..size.
template <class Data>
[[nodiscard]] const Data& StageAt(const std::vector<Data>& stages, int stage, const char* what);

// `name`, once it is checked to be a registered prefab.
std::string RequirePrefab(const ContentJson& check, const std::string& row, std::string name);
// `key`, once it is checked to be a key of the localization table.
std::string RequireTextKey(const ContentJson& check, const std::string& row, std::string key);
// A conversation under "messages" in `item`: entries whose texts are localization keys or the
// "CLEAR"/"MISS" markers, every path through it ending in one of them.
[[nodiscard]] std::vector<MessageData> ReadMessageScript(const nlohmann::json& item, const ContentJson& check,
                                                         const std::string& row);

// ---- Implementation ----------------------------------------------------------------------------

template <class Table> Table LoadTable(const std::string& resourceName) {
    return Table::FromJson(Engine::Resources::Json(resourceName),
                           Engine::Resources::PathOf(resourceName, "json").string());
}

template <class Data, class ReadRow>
std::vector<Data> ReadStageRows(const nlohmann::json& json, const ContentJson& check, ReadRow&& readRow) {
    check.Object(json, "", {"stages"});
    const nlohmann::json& rows = check.NonEmptyArray(json, "stages", "");
    std::vector<Data> stages;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        stages.push_back(readRow(rows[i], ContentJson::Row("", "stages", i)));
    }
    return stages;
}

template <class Data> const Data& StageAt(const std::vector<Data>& stages, int stage, const char* what) {
    const int max = static_cast<int>(stages.size());
    if (stage < 1 || stage > max) {
        throw std::out_of_range(std::string(what) + " stage " + std::to_string(stage) +
                                " is not one of the " + std::to_string(max) + " stages");
    }
    return stages[static_cast<std::size_t>(stage - 1)];
}

} // namespace Velmora::Game
