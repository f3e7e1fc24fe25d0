/*
 * Builds the list of payment stages from JSON and answers lookups by stage number. FromJson checks
 * each row before keeping it, so code that receives a StageMaster from it can type any stage's
 * code on the keypad.
 */
#include "StageMaster.h"

#include "game/flow/ContentJson.h"
#include "game/toolkit/StageTable.h"

namespace Velmora::Game::MealsPayment {

const StageData& StageMaster::Get(int stage) const {
    return StageAt(stages, stage, "meal payment");
}

std::vector<std::string> StageMaster::Codes() const {
    // Filled in row order, so the code of stage 3 sits at index 2.
    std::vector<std::string> codes;
    for (const StageData& s : stages) {
        codes.push_back(s.code);
    }
    return codes;
}

StageMaster StageMaster::FromJson(const nlohmann::json& json, const std::string& source) {
    const ContentJson check(source);
    StageMaster master;
    master.stages =
        ReadStageRows<StageData>(json, check, [&check](const nlohmann::json& r, const std::string& row) {
            const nlohmann::json& item = check.Object(r, row, {"code", "place"});
            StageData data;
            data.code = check.NonEmptyText(item, "code", row);
            // Both tests are needed: "123" has only allowed digits but is too short, while "1204"
            // has the right length but contains a 0.
            if (data.code.size() != 4 || data.code.find_first_not_of("123456789") != std::string::npos) {
                check.Fail(row, "\"code\" must be four digits from 1 to 9 (the keypad has no 0), got \"" +
                                    data.code + "\"");
            }
            data.place = RequirePrefab(check, row, check.NonEmptyText(item, "place", row));
            return data;
        });
    return master;
}

StageMaster StageMaster::Load() {
    return LoadTable<StageMaster>("MealsPaymentStageMaster");
}

} // namespace Velmora::Game::MealsPayment
