/*
 * Loads the fake reward tables from JSON, keeps them in one cached pack and picks the table that
 * remote config asks for. Get() goes through Instance(), which parses on first use, and then
 * through GetMaster(), which clamps the index. References handed out point into the cache, so
 * SetInstance() and Reset() make them invalid.
 */
#include "FakeRewardMasterPack.h"

#include "engine/resources/Resources.h"
#include "engine/time/FrameLoop.h"
#include "game/flow/ContentJson.h"
#include "game/services/RemoteConfigManager.h"

#include <algorithm>
#include <optional>

namespace Velmora::Scenes::FakeReward {
namespace {

constexpr const char* ResourceName = "FakeRewardMasterPack";

std::optional<FakeRewardMasterPack>& Cached() {
    static std::optional<FakeRewardMasterPack> instance;
    // The static flag makes the reset hook register once, on the first access, however often
    // Cached() is called.
    static const bool registered = [] {
        Engine::FrameLoop::RegisterReset([] { FakeRewardMasterPack::Reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}

} // namespace

const FakeRewardMasterPack& FakeRewardMasterPack::Instance() {
    auto& instance = Cached();
    if (!instance) {
        instance = FromJson(Engine::Resources::Json(ResourceName),
                            Engine::Resources::PathOf(ResourceName, "json").string());
    }
    return *instance;
}

const FakeRewardMaster& FakeRewardMasterPack::Get() {
    return Instance().GetMaster(RemoteConfigManager::fake_reward_master());
}

const FakeRewardMaster& FakeRewardMasterPack::GetMaster(int index) const {
    // With 3 tables last is 2, so index 7 gives table 2 and index -1 gives table 0. The max keeps
    // last at 0 for an empty pack, where at() then throws.
    const int last = std::max(static_cast<int>(masters.size()) - 1, 0);
    return masters.at(static_cast<std::size_t>(std::clamp(index, 0, last)));
}

FakeRewardMasterPack FakeRewardMasterPack::FromJson(const nlohmann::json& json, const std::string& source) {
    const Game::ContentJson check(source);
    check.Object(json, "", {"masters"});
    FakeRewardMasterPack pack;
    const auto& masters = check.NonEmptyArray(json, "masters", "");
    for (std::size_t m = 0; m < masters.size(); ++m) {
        const std::string masterRow = Game::ContentJson::Row("", "masters", m);
        check.Object(masters[m], masterRow, {"data"});
        FakeRewardMaster& master = pack.masters.emplace_back();
        const auto rows = masters[m].find("data");
        // Checked by hand because an empty "data" array is allowed, unlike "masters", which must
        // have an element. The loop below relies on Fail not returning.
        if (rows == masters[m].end() || !rows->is_array()) {
            check.Fail(masterRow, "\"data\" must be an array");
        }
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const std::string row = Game::ContentJson::Row(masterRow, "data", i);
            const auto& value = (*rows)[i];
            check.Object(value, row, {"scene", "modelTemplate", "localizeKey", "oddRound"});
            master.data.push_back(
                {check.NonEmptyText(value, "scene", row), check.NonEmptyText(value, "modelTemplate", row),
                 check.NonEmptyText(value, "localizeKey", row), check.Flag(value, "oddRound", row)});
        }
    }
    return pack;
}

void FakeRewardMasterPack::SetInstance(FakeRewardMasterPack pack) {
    Cached() = std::move(pack);
}

void FakeRewardMasterPack::Reset() {
    Cached().reset();
}

} // namespace Velmora::Scenes::FakeReward
