#include "StageMaster.h"

#include "engine/core/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/flow/ContentJson.h"

#include <stdexcept>

namespace Velmora::Game::MealsPayment {

const StageData& StageMaster::Get(int stage) const {
    if (stage < 1 || stage > Max()) {
        throw std::out_of_range("meal payment stage " + std::to_string(stage) + " is not one of the " +
                                std::to_string(Max()) + " stages");
    }
    return stages[static_cast<std::size_t>(stage - 1)];
}

std::vector<std::string> StageMaster::Codes() const {
    std::vector<std::string> codes;
    for (const StageData& s : stages) {
        codes.push_back(s.code);
    }
    return codes;
}

StageMaster StageMaster::FromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    check.Object(json, "", {"stages"});
    const nlohmann::json& rows = check.NonEmptyArray(json, "stages", "");
    StageMaster master;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string row = ContentJson::Row("", "stages", i);
        const nlohmann::json& item = check.Object(rows[i], row, {"code", "place"});
        StageData data;
        data.code = check.NonEmptyText(item, "code", row);
        if (data.code.size() != 4 || data.code.find_first_not_of("123456789") != std::string::npos) {
            check.Fail(row, "\"code\" must be four digits from 1 to 9 (the keypad has no 0), got \"" +
                                data.code + "\"");
        }
        data.place = check.NonEmptyText(item, "place", row);
        if (!Engine::Prefabs::Has(data.place)) {
            check.Fail(row, "no prefab is registered as \"" + data.place + "\"");
        }
        master.stages.push_back(std::move(data));
    }
    return master;
}

StageMaster StageMaster::Load() {
    return FromJson(Engine::Resources::Json("MealsPaymentStageMaster"),
                    Engine::Resources::PathOf("MealsPaymentStageMaster", "json").string());
}

} // namespace Velmora::Game::MealsPayment
