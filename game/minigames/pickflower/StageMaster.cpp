#include "StageMaster.h"

#include "engine/core/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/flow/ContentJson.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <stdexcept>

namespace Velmora::Game::PickFlower {

const StageData& StageMaster::Get(int stage) const {
    if (stage < 1 || stage > Max()) {
        throw std::out_of_range("pick-the-flower stage " + std::to_string(stage) + " is not one of the " +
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
        const nlohmann::json& item = check.Object(rows[i], row, {"message", "setting", "flowers"});
        StageData data;
        data.message = check.NonEmptyText(item, "message", row);
        if (LocalizeTextMaster::Get(data.message, Engine::SystemLanguage::English).empty()) {
            check.Fail(row, "\"" + data.message + "\" is not a key of the localization table");
        }
        if (item.contains("setting")) {
            data.setting = check.NonEmptyText(item, "setting", row);
            if (!Engine::Prefabs::Has(data.setting)) {
                check.Fail(row, "no prefab is registered as \"" + data.setting + "\"");
            }
        }
        const nlohmann::json& flowers = check.NonEmptyArray(item, "flowers", row);
        int correct = 0;
        for (std::size_t f = 0; f < flowers.size(); ++f) {
            const std::string flowerRow = ContentJson::Row(row, "flowers", f);
            const nlohmann::json& flower = check.Object(flowers[f], flowerRow, {"template", "correct"});
            FlowerSlot slot;
            slot.flowerTemplate = check.NonEmptyText(flower, "template", flowerRow);
            if (!Engine::Prefabs::Has(slot.flowerTemplate)) {
                check.Fail(flowerRow, "no prefab is registered as \"" + slot.flowerTemplate + "\"");
            }
            slot.correct = flower.contains("correct") && check.Flag(flower, "correct", flowerRow);
            correct += slot.correct ? 1 : 0;
            data.flowers.push_back(std::move(slot));
        }
        if (correct != 1) {
            check.Fail(row, "exactly one flower must be \"correct\", got " + std::to_string(correct));
        }
        master.stages.push_back(std::move(data));
    }
    return master;
}

StageMaster StageMaster::Load() {
    return FromJson(Engine::Resources::Json("PickFlowerStageMaster"),
                    Engine::Resources::PathOf("PickFlowerStageMaster", "json").string());
}

} // namespace Velmora::Game::PickFlower
