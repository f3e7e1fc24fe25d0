/*
 * Builds the stage table from JSON and checks it row by row while reading. LoadStageMaster fetches
 * the resource and hands it to StageMasterFromJson, which stops at the first bad value through
 * ContentJson's Fail. Code that uses a loaded table can therefore index drinks with correctDrink
 * and instantiate the background without repeating those checks.
 */
#include "PourStageMaster.h"

#include "engine/core/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/flow/ContentJson.h"

#include <cctype>
#include <stdexcept>

namespace Velmora::Game::PourDrinks {
namespace {

// A missing key means white, but a key that is present with a wrong type or form is an error, so a
// typing mistake in a value does not silently turn white.
Engine::Color ColorOf(const ContentJson& check, const nlohmann::json& row, const char* key,
                      const std::string& at) {
    if (!row.contains(key)) {
        return Engine::Color::White;
    }
    const nlohmann::json& value = row.at(key);
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    // The lengths include the '#': 7 for RRGGBB and 9 with alpha. Checking every digit here
    // matters because std::stoul would accept a partly valid text and stop at the first bad
    // character.
    const bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                     text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) {
        check.Fail(at, std::string("\"") + key + "\" must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " +
                           value.dump());
    }
    const unsigned rgb = static_cast<unsigned>(std::stoul(text.substr(1, 6), nullptr, 16));
    // For "#F2A33A80" the last two digits are 128, giving an alpha of about 0.5; without them the
    // colour is opaque.
    const float alpha =
        text.size() == 9 ? static_cast<float>(std::stoul(text.substr(7, 2), nullptr, 16)) / 255.0f : 1.0f;
    return Engine::Color::Hex(rgb, alpha);
}

} // namespace

// Stages count from 1 while the vector counts from 0. The reference stays valid only as long as
// the vector is not changed.
const StageData& StageMaster::Get(int stage) const {
    if (stage < 1 || stage > Max()) {
        throw std::out_of_range("pour drinks stage " + std::to_string(stage) + " is not in 1.." +
                                std::to_string(Max()));
    }
    return stages[static_cast<std::size_t>(stage - 1)];
}

StageMaster StageMasterFromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    check.Object(json, "", {"stages"});
    const nlohmann::json& rows = check.NonEmptyArray(json, "stages", "");
    StageMaster master;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string row = ContentJson::Row("", "stages", i);
        check.Object(rows[i], row, {"background", "correctDrink", "correctAmount", "drinks"});
        StageData stage;
        stage.background = check.NonEmptyText(rows[i], "background", row);
        // Prefabs must be registered before the table is loaded, or a correct name is refused
        // here.
        if (!Engine::Prefabs::Has(stage.background)) {
            check.Fail(row, "no prefab is registered as \"" + stage.background + "\"");
        }
        const nlohmann::json& drinks = check.NonEmptyArray(rows[i], "drinks", row);
        for (std::size_t d = 0; d < drinks.size(); ++d) {
            const std::string at = ContentJson::Row(row, "drinks", d);
            check.Object(drinks[d], at,
                         {"fluidColor", "bottleColor", "bottleIconColor", "glassLineColor", "label"});
            DrinkData drink;
            drink.fluidColor = ColorOf(check, drinks[d], "fluidColor", at);
            drink.bottleColor = ColorOf(check, drinks[d], "bottleColor", at);
            drink.bottleIconColor = ColorOf(check, drinks[d], "bottleIconColor", at);
            drink.glassLineColor = ColorOf(check, drinks[d], "glassLineColor", at);
            drink.label = check.NonEmptyText(drinks[d], "label", at);
            stage.drinks.push_back(std::move(drink));
        }
        stage.correctDrink = check.WholeNumber(rows[i], "correctDrink", row, 0);
        // Needs the drinks read first, for their count. With two drinks, an index of 2 is already
        // past the end.
        if (stage.correctDrink >= static_cast<int>(stage.drinks.size())) {
            check.Fail(row, "\"correctDrink\" " + std::to_string(stage.correctDrink) + " is past its " +
                                std::to_string(stage.drinks.size()) + " drinks");
        }
        const nlohmann::json* amount =
            rows[i].contains("correctAmount") ? &rows[i].at("correctAmount") : nullptr;
        // The order matters: null and type are ruled out before the value is read. Both 0 and 1
        // are accepted, and leaving the key out is an error despite the default in StageData.
        if (amount == nullptr || !amount->is_number() || amount->get<float>() < 0.0f ||
            amount->get<float>() > 1.0f) {
            check.Fail(row, "\"correctAmount\" must be a number from 0 to 1, got " +
                                (amount != nullptr ? amount->dump() : std::string("nothing")));
        }
        // Relies on Fail throwing, since amount may be null whenever the check above fails.
        stage.correctAmount = amount->get<float>();
        master.stages.push_back(std::move(stage));
    }
    return master;
}

StageMaster LoadStageMaster(const std::string& resourceName) {
    // The path is passed along only so that error messages can name the file.
    return StageMasterFromJson(Engine::Resources::Json(resourceName),
                               Engine::Resources::PathOf(resourceName, "json").string());
}

} // namespace Velmora::Game::PourDrinks
