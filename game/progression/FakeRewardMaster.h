#pragma once
// One fake reward table: rows that say before which level scene the "FakeReward" scene shows,
// and what it shows. A row applies on odd relationship stages (oddRound) or on even ones.

#include <string>
#include <vector>

namespace Velmora::Scenes::FakeReward {

struct FakeRewardData {
    std::string scene;         // the level scene the row belongs to
    std::string modelTemplate; // prefab of the model shown spinning
    std::string localizeKey;   // localisation key of the model's name
    bool oddRound = false;     // true: odd relationship stages, false: even ones
};

class FakeRewardMaster {
public:
    std::vector<FakeRewardData> data;

    // The first row for `scene` whose parity matches `round`; nullptr when none. Valid as long as
    // the table is.
    [[nodiscard]] const FakeRewardData* Get(const std::string& scene, int round) const;
};

} // namespace Velmora::Scenes::FakeReward
