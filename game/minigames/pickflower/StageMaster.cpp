/*
 * Reads the flower stages from JSON and checks each row while copying it. The scene relies on
 * these checks: it keeps a single correctFlower and plants that one on a skip, so a row must name
 * exactly one.
 */
#include "StageMaster.h"

#include "game/flow/ContentJson.h"
#include "game/toolkit/StageTable.h"

namespace Velmora::Game::PickFlower {

const StageData& StageMaster::Get(int stage) const {
    return StageAt(stages, stage, "pick-the-flower");
}

StageMaster StageMaster::FromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    StageMaster master;
    master.stages =
        ReadStageRows<StageData>(json, check, [&check](const nlohmann::json& r, const std::string& row) {
            const nlohmann::json& item = check.Object(r, row, {"message", "setting", "flowers"});
            StageData data;
            data.message = RequireTextKey(check, row, check.NonEmptyText(item, "message", row));
            // Without this key data.setting stays empty, which the scene reads as no surroundings
            // to create.
            if (item.contains("setting")) {
                data.setting = RequirePrefab(check, row, check.NonEmptyText(item, "setting", row));
            }
            const nlohmann::json& flowers = check.NonEmptyArray(item, "flowers", row);
            int correct = 0;
            for (std::size_t f = 0; f < flowers.size(); ++f) {
                // Each flower gets its own row name, so a problem points at the flower and not
                // just at its stage.
                const std::string flowerRow = ContentJson::Row(row, "flowers", f);
                const nlohmann::json& flower = check.Object(flowers[f], flowerRow, {"template", "correct"});
                FlowerSlot slot;
                slot.flowerTemplate =
                    RequirePrefab(check, flowerRow, check.NonEmptyText(flower, "template", flowerRow));
                // The key is looked for first, so a flower that leaves it out counts as wrong
                // without being reported.
                slot.correct = flower.contains("correct") && check.Flag(flower, "correct", flowerRow);
                correct += slot.correct ? 1 : 0;
                data.flowers.push_back(std::move(slot));
            }
            // Tested after the whole row is read, so that no correct flower and two correct
            // flowers are both rejected, with the number in the message.
            if (correct != 1) {
                check.Fail(row, "exactly one flower must be \"correct\", got " + std::to_string(correct));
            }
            return data;
        });
    return master;
}

StageMaster StageMaster::Load() {
    return LoadTable<StageMaster>("PickFlowerStageMaster");
}

} // namespace Velmora::Game::PickFlower
