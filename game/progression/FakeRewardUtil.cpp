/*
 * Decides whether a fake reward is due and which row to offer. The check and the offer both start
 * from DueRow(), and Pick() returns null only for a null due row, so the two agree while the saved
 * data is unchanged.
 */
#include "FakeRewardUtil.h"

#include "game/flow/LevelMasterPack.h"
#include "game/persistence/DataSerializer.h"
#include "game/persistence/SaveData.h"
#include "game/progression/FakeRewardMasterPack.h"

namespace Velmora::Scenes::FakeReward {

namespace {
const FakeRewardData* DueRow() {
    const Game::LevelData* level = Game::LevelMasterPack::Get().Get(SaveData::Level());
    return level == nullptr ? nullptr : FakeRewardMasterPack::Get().Get(level->scene, SaveData::Relation());
}
} // namespace

bool FakeRewardUtil::IsFakeRewardSceneEnable() {
    return DueRow() != nullptr;
}

const FakeRewardData* FakeRewardUtil::Pick(const FakeRewardMaster& table, const FakeRewardData* due,
                                           const std::string& lastOffered) {
    if (due == nullptr || due->modelTemplate != lastOffered || table.data.empty()) {
        return due;
    }
    std::size_t start = 0;
    // Compares addresses, not contents, because two rows may hold equal values.
    while (start < table.data.size() && &table.data[start] != due) {
        ++start;
    }
    if (start == table.data.size()) {
        return due; // not a row of this table: nothing to rotate through
    }
    // Visits every other row once, wrapping past the end. With models A, B, A, C, the third row
    // due and A offered last, step 1 reaches C.
    for (std::size_t step = 1; step < table.data.size(); ++step) {
        const FakeRewardData& row = table.data[(start + step) % table.data.size()];
        if (row.modelTemplate != lastOffered && !row.modelTemplate.empty()) {
            return &row;
        }
    }
    return due; // the table offers nothing else
}

const FakeRewardData* FakeRewardUtil::OfferedRow() {
    return Pick(FakeRewardMasterPack::Get(), DueRow(), SaveData::GetData<std::string>(LastOfferedKey, ""));
}

void FakeRewardUtil::RememberOffered(const FakeRewardData& row) {
    DataSerializer::SetData(LastOfferedKey, DataValue(row.modelTemplate));
}

} // namespace Velmora::Scenes::FakeReward
