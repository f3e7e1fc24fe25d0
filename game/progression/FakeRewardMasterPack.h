#pragma once
// The alternative fake reward tables, loaded once from the content table "FakeRewardMasterPack"
// (data/FakeRewardMasterPack.json):
//
//   {"masters": [{"data": [{"scene": "Pin", "modelTemplate": "FakeRewardRing",
//                           "localizeKey": "FAKE_REWARD_RING", "oddRound": true}, ...]}, ...]}
//
// A table may be empty (the scene is then never shown); the pack holds at least one.

#include "game/progression/FakeRewardMaster.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Scenes::FakeReward {

class FakeRewardMasterPack {
public:
    std::vector<FakeRewardMaster> masters;

    // Loaded on first use; throws Engine::ContentError when missing or malformed.
    [[nodiscard]] static const FakeRewardMasterPack& Instance();
    // The table at RemoteConfigManager::fake_reward_master, clamped to the pack.
    [[nodiscard]] static const FakeRewardMaster& Get();
    // The table at `index` clamped to [0, masters - 1].
    [[nodiscard]] const FakeRewardMaster& GetMaster(int index) const;

    [[nodiscard]] static FakeRewardMasterPack FromJson(const nlohmann::json& json, const std::string& source);
    static void SetInstance(FakeRewardMasterPack pack);
    static void Reset();
};

} // namespace Velmora::Scenes::FakeReward
