/*
 * Reads the three find tables into plain structs and rejects bad rows before a stage is built from
 * them. FromJson walks table by table and row by row, with Number and Pair checking the types of
 * single values. One map of names spans the three tables, so that a stage name stands for a single
 * set of settings. The first problem ends the load with an error that names its row.
 */
#include "FindStageTable.h"

#include "game/flow/ContentJson.h"
#include "game/toolkit/StageTable.h"

#include <map>

namespace Velmora::Game::Find {
namespace {

float Number(const ContentJson& check, const nlohmann::json& value, const std::string& row, const char* key) {
    if (!value.is_number()) {
        check.Fail(row, std::string("\"") + key + "\" must be a number, got " + value.dump());
    }
    return value.get<float>();
}

Engine::Vector2 Pair(const ContentJson& check, const nlohmann::json& item, const char* key,
                     const std::string& row) {
    // The tests run in this order so that size is asked only of an array that exists. The reads
    // below rely on Fail throwing, since found may be the end iterator here.
    const auto found = item.find(key);
    if (found == item.end() || !found->is_array() || found->size() != 2) {
        check.Fail(row, std::string("\"") + key + "\" must be a pair of numbers");
    }
    return {Number(check, (*found)[0], row, key), Number(check, (*found)[1], row, key)};
}

} // namespace

FindStageTables FindStageTables::FromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    check.Object(json, "", {"tables"});
    const nlohmann::json& tables = check.NonEmptyArray(json, "tables", "");
    // The count is fixed because find_test is used as an index into these tables.
    if (tables.size() != 3) {
        check.Fail("tables", "there must be exactly 3 tables (find_test 0, 1 and 2), got " +
                                 std::to_string(tables.size()));
    }
    FindStageTables result;
    std::map<std::string, std::string> places; // a name is one stage template wherever it is used
    for (std::size_t t = 0; t < 3; ++t) {
        const std::string tableRow = ContentJson::Row("", "tables", t);
        check.Object(tables[t], tableRow, {"stages"});
        const nlohmann::json& rows = check.NonEmptyArray(tables[t], "stages", tableRow);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string row = ContentJson::Row(tableRow, "stages", i);
            const nlohmann::json& item = check.Object(
                rows[i], row,
                {"name", "place", "people", "points", "girlAt", "lookAround", "idleTimeRange", "speed"});
            FindStage stage;
            stage.name = check.NonEmptyText(item, "name", row);
            stage.place = check.NonEmptyText(item, "place", row);
            stage.people = check.WholeNumber(item, "people", row, 1);
            stage.points = check.WholeNumber(item, "points", row, 2);
            // Each person holds at most one point, so 8 people need at least 9 points for one to
            // be left over.
            if (stage.points <= stage.people) {
                check.Fail(row, "\"points\" must be more than \"people\" so a free point always exists");
            }
            stage.girlAt = Pair(check, item, "girlAt", row);
            // Optional: a row without the key gets false, and a key that is present must still be
            // a proper flag.
            stage.lookAround = item.contains("lookAround") && check.Flag(item, "lookAround", row);
            stage.idleTimeRange = Pair(check, item, "idleTimeRange", row);
            // Equal ends are allowed and give a pause of fixed length; [3, 1] is refused.
            if (stage.idleTimeRange.x < 0.0f || stage.idleTimeRange.y < stage.idleTimeRange.x) {
                check.Fail(row, "\"idleTimeRange\" must have 0 <= min <= max");
            }
            const auto speed = item.find("speed");
            // A row without "speed" walks at 1 unit per second.
            stage.speed = speed == item.end() ? 1.0f : Number(check, *speed, row, "speed");
            // NpcController divides the distance by this speed, so zero and negative values are
            // refused here.
            if (!(stage.speed > 0.0f)) {
                check.Fail(row, "\"speed\" must be above 0");
            }
            // The row's JSON text serves as its fingerprint. Keys are dumped in sorted order, so
            // their order in the file does not matter, but spelling does: 1 and 1.0 differ, and so
            // do a written default and a key left out.
            const std::string signature = item.dump();
            if (const auto seen = places.find(stage.name);
                seen != places.end() && seen->second != signature) {
                check.Fail(row,
                           "the name \"" + stage.name + "\" is used by another stage with other settings");
            }
            // Has to come before the move below, which empties stage.name.
            places[stage.name] = signature;
            result.tables[t].push_back(std::move(stage));
        }
    }
    return result;
}

FindStageTables FindStageTables::Load() {
    return LoadTable<FindStageTables>("FindStageMaster");
}

} // namespace Velmora::Game::Find
