/*
 * Reads the taxi drive stages from JSON and refuses bad data with a message that names the row.
 * FromJson builds the stages in file order, using small helpers that fetch a required field, a
 * number or a [min, max] pair. The order of checks matters: the route is validated first, because
 * the crossing is then tested against its two ends. The code relies on Fail throwing, as it reads
 * each value straight after its check.
 */
#include "DriveStageTable.h"

#include "game/flow/ContentJson.h"
#include "game/toolkit/StageTable.h"

#include <set>

namespace Velmora::Game::Taxi {
namespace {

// The caller passes the key as what, since an array element has no name of its own to show in the
// message.
float Number(const ContentJson& check, const nlohmann::json& value, const std::string& row,
             const char* what) {
    if (!value.is_number()) {
        check.Fail(row, std::string("\"") + what + "\" must be a number, got " + value.dump());
    }
    return value.get<float>();
}

const nlohmann::json& Field(const ContentJson& check, const nlohmann::json& object, const char* key,
                            const std::string& row) {
    const auto found = object.find(key);
    if (found == object.end()) {
        // Fail must not return here, or the line below would dereference end().
        check.Fail(row, std::string("\"") + key + "\" is missing");
    }
    return *found;
}

Engine::Vector2 Range(const ContentJson& check, const nlohmann::json& object, const char* key,
                      const std::string& row) {
    const nlohmann::json& value = Field(check, object, key, row);
    if (!value.is_array() || value.size() != 2) {
        check.Fail(row, std::string("\"") + key + "\" must be [min, max], got " + value.dump());
    }
    const Engine::Vector2 range{Number(check, value[0], row, key), Number(check, value[1], row, key)};
    // Equal ends are allowed: [2, 2] gives a fixed value, while [0, 3] and [3, 2] are refused.
    // Writing the first test as a negation also turns away NaN.
    if (!(range.x > 0.0f) || range.y < range.x) {
        check.Fail(row, std::string("\"") + key + "\" must have 0 < min <= max, got " + value.dump());
    }
    return range;
}

} // namespace

DriveStageTable DriveStageTable::FromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    check.Object(json, "", {"stages"});
    const nlohmann::json& rows = check.NonEmptyArray(json, "stages", "");
    DriveStageTable table;
    std::set<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string row = ContentJson::Row("", "stages", i);
        const nlohmann::json& item = check.Object(rows[i], row,
                                                  {"name", "look", "route", "crossing", "cars",
                                                   "intervalRange", "speedRange", "money", "onPlayStart"});
        DriveStage stage;
        stage.name = check.NonEmptyText(item, "name", row);
        // insert reports false in second when the name is already in the set, which catches
        // duplicates across the whole table.
        if (!names.insert(stage.name).second) {
            check.Fail(row, "the name \"" + stage.name + "\" is used by an earlier stage");
        }
        stage.look = check.NonEmptyText(item, "look", row);

        const nlohmann::json& route = check.NonEmptyArray(item, "route", row);
        for (const nlohmann::json& point : route) {
            if (!point.is_array() || point.size() != 2) {
                check.Fail(row, "\"route\" way-points must be [x, z], got " + point.dump());
            }
            // A ground point in a Vector2: its y holds the world z, here and in the route checks
            // below.
            const Engine::Vector2 p{Number(check, point[0], row, "route"),
                                    Number(check, point[1], row, "route")};
            // z must grow strictly: after [0, 0] and [1, 5], the point [2, 5] is refused. The
            // first point has nothing to compare with.
            if (!stage.route.empty() && p.y <= stage.route.back().y) {
                check.Fail(row, "\"route\" must head along +Z: way-point " + point.dump() +
                                    " is not beyond the one before it");
            }
            stage.route.push_back(p);
        }
        if (stage.route.size() < 2) {
            check.Fail(row, "\"route\" needs at least two way-points");
        }

        const nlohmann::json& crossing = Field(check, item, "crossing", row);
        // Extends the row name so that errors inside the nested object point to it.
        const std::string crossingRow = row + ".crossing";
        check.Object(crossing, crossingRow, {"z", "from", "lanes"});
        stage.crossingZ = Number(check, Field(check, crossing, "z", crossingRow), crossingRow, "z");
        // The route is in rising z order, so front and back are its lowest and highest z. On a
        // route from 0 to 40, a crossing at 0 or 40 is refused; it has to be strictly between.
        if (stage.crossingZ <= stage.route.front().y || stage.crossingZ >= stage.route.back().y) {
            check.Fail(crossingRow, "\"z\" must lie between the route's first and last way-points");
        }
        const std::string from = check.NonEmptyText(crossing, "from", crossingRow);
        if (from != "left" && from != "right") {
            check.Fail(crossingRow, "\"from\" must be \"left\" or \"right\", got \"" + from + "\"");
        }
        // Only two words passed the check above, so false means "right".
        stage.fromLeft = from == "left";
        for (const nlohmann::json& lane : check.NonEmptyArray(crossing, "lanes", crossingRow)) {
            stage.lanes.push_back(Number(check, lane, crossingRow, "lanes"));
        }

        for (const nlohmann::json& car : check.NonEmptyArray(item, "cars", row)) {
            if (!car.is_string() || car.get<std::string>().empty()) {
                check.Fail(row, "\"cars\" must name car kinds, got " + car.dump());
            }
            stage.cars.push_back(car.get<std::string>());
        }
        stage.intervalRange = Range(check, item, "intervalRange", row);
        stage.speedRange = Range(check, item, "speedRange", row);
        // Optional; a stage without it pays 0.
        stage.money = item.contains("money") ? check.WholeNumber(item, "money", row, 0) : 0;
        // The key is tested first, so Flag runs only when it is present; a missing key means
        // false.
        stage.onPlayStart = item.contains("onPlayStart") && check.Flag(item, "onPlayStart", row);
        // Moving is fine as stage is made anew for each row and not used after this.
        table.stages.push_back(std::move(stage));
    }
    return table;
}

DriveStageTable DriveStageTable::Load(const std::string& resource) {
    return LoadTable<DriveStageTable>(resource);
}

} // namespace Velmora::Game::Taxi
