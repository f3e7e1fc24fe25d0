#pragma once
// Whether the "FakeReward" scene is due before the current level: the chosen fake reward table
// has a row for the current level's scene and the parity of the relationship stage. After a
// clear the current level is already the next one.

namespace Velmora::Scenes::FakeReward {

class FakeRewardUtil {
public:
    [[nodiscard]] static bool IsFakeRewardSceneEnable();
};

} // namespace Velmora::Scenes::FakeReward
