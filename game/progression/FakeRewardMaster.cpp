/*
 * Finds a reward row by scanning the table in order for an equal scene name and matching parity;
 * the first match wins.
 */
#include "FakeRewardMaster.h"

namespace Velmora::Scenes::FakeReward {

const FakeRewardData* FakeRewardMaster::Get(const std::string& scene, int round) const {
    const bool odd = round % 2 != 0; // also for negative rounds
    for (const FakeRewardData& row : data) {
        if (row.scene == scene && row.oddRound == odd) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace Velmora::Scenes::FakeReward
