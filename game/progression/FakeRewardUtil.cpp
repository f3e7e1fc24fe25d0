#include "FakeRewardUtil.h"

#include "game/flow/LevelMasterPack.h"
#include "game/persistence/SaveData.h"
#include "game/progression/FakeRewardMasterPack.h"

namespace Velmora::Scenes::FakeReward {

bool FakeRewardUtil::IsFakeRewardSceneEnable() {
    const Game::LevelData* level = Game::LevelMasterPack::Get().Get(SaveData::Level());
    return level != nullptr && FakeRewardMasterPack::Get().Get(level->scene, SaveData::Relation()) != nullptr;
}

} // namespace Velmora::Scenes::FakeReward
