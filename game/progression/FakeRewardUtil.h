#pragma once
// Whether the "FakeReward" scene is due before the current level: the chosen fake reward table
// has a row for the current level's scene and the parity of the relationship stage. After a
// clear the current level is already the next one.
//
// What it offers is that row's item, except when the item is the one offered last time and the
// table has others: then the next row in table order with a different item is offered, so the
// same reward never shows on two offers in a row while there is another to show.

#include "game/progression/FakeRewardMaster.h"

#include <string>

namespace Velmora::Scenes::FakeReward {

class FakeRewardUtil {
public:
    // The saved key of the model last offered.
    static constexpr const char* LastOfferedKey = "FakeRewardLastOffered";

    [[nodiscard]] static bool IsFakeRewardSceneEnable();
    // The row to show now (nullptr when the scene is not due). Valid as long as the table is.
    [[nodiscard]] static const FakeRewardData* OfferedRow();
    // Of `table`, the row to offer for `due` (one of its rows) when `lastOffered` was the model
    // offered before.
    [[nodiscard]] static const FakeRewardData* Pick(const FakeRewardMaster& table, const FakeRewardData* due,
                                                    const std::string& lastOffered);
    // Saves `row` as the last offered.
    static void RememberOffered(const FakeRewardData& row);
};

} // namespace Velmora::Scenes::FakeReward
