/*
 * Converts JSON level tables into a pack, checking each row on the way, and keeps one pack for the
 * whole process. The pack is read from the content table on first use unless UseFile or
 * SetInstance has filled it before. The tuning value is read on every Get rather than at load, so
 * a changed value switches tables without reading anything again.
 */
#include "LevelMasterPack.h"

#include "engine/resources/Resources.h"
#include "engine/time/FrameLoop.h"
#include "game/flow/ContentJson.h"
#include "game/services/RemoteConfigManager.h"

#include <algorithm>
#include <optional>

namespace Velmora::Game {
namespace {

using nlohmann::json;

constexpr const char* ResourceName = "LevelMasterPack";

struct State {
    std::optional<LevelMasterPack> pack;
};

State& S() {
    static State state;
    static const bool registered = [] {
        Engine::FrameLoop::RegisterReset([] { LevelMasterPack::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

LevelData ReadLevel(const ContentJson& check, const json& value, const std::string& row) {
    check.Object(value, row, {"scene", "stage"});
    return LevelData{check.NonEmptyText(value, "scene", row), check.WholeNumber(value, "stage", row, 1)};
}

} // namespace

LevelMasterPack LevelMasterPack::FromJson(const json& root, const std::string& source) {
    const ContentJson check(source);
    check.Object(root, "", {"masters"});
    LevelMasterPack pack;
    // The non-empty checks on all three levels guarantee that each table has a level 1, which
    // GameManager::StartLevel falls back to.
    const json& masters = check.NonEmptyArray(root, "masters", "");
    for (std::size_t m = 0; m < masters.size(); ++m) {
        const std::string masterRow = ContentJson::Row("", "masters", m);
        check.Object(masters[m], masterRow, {"dates"});
        // The reference stays valid while the dates are filled in, because masters grows again
        // only in the next round of the loop.
        LevelMaster& master = pack.masters.emplace_back();
        const json& dates = check.NonEmptyArray(masters[m], "dates", masterRow);
        for (std::size_t d = 0; d < dates.size(); ++d) {
            const std::string dateRow = ContentJson::Row(masterRow, "dates", d);
            check.Object(dates[d], dateRow, {"levels"});
            DateData& date = master.dates.emplace_back();
            const json& levels = check.NonEmptyArray(dates[d], "levels", dateRow);
            for (std::size_t l = 0; l < levels.size(); ++l) {
                date.levels.push_back(ReadLevel(check, levels[l], ContentJson::Row(dateRow, "levels", l)));
            }
        }
    }
    return pack;
}

LevelMasterPack LevelMasterPack::LoadFile(const std::filesystem::path& file) {
    return FromJson(ContentJson::ParseFile(file), file.string());
}

// The reference points into the stored pack. UseFile, SetInstance and Reset replace or destroy
// that pack, so tables and LevelData pointers taken earlier must not be kept across them.
const LevelMasterPack& LevelMasterPack::Instance() {
    State& state = S();
    if (!state.pack) {
        // If reading or checking throws, nothing is stored, and the next call tries again.
        state.pack = FromJson(Engine::Resources::Json(ResourceName),
                              Engine::Resources::PathOf(ResourceName, "json").string());
    }
    return *state.pack;
}

const LevelMaster& LevelMasterPack::Get() {
    return Instance().GetMaster(RemoteConfigManager::level_master());
}

const LevelMaster& LevelMasterPack::GetMaster(int index) const {
    // With 3 tables, index 7 gives table 2 and index -1 gives table 0. In an empty pack last is
    // -1; std::max keeps the upper bound from dropping below the lower one, which std::clamp does
    // not allow, and at() then throws std::out_of_range.
    const int last = static_cast<int>(masters.size()) - 1;
    return masters.at(static_cast<std::size_t>(std::clamp(index, 0, std::max(last, 0))));
}

void LevelMasterPack::UseFile(const std::filesystem::path& file) {
    // The file is fully read and checked before the assignment, so a bad one throws and leaves the
    // current pack in place.
    S().pack = LoadFile(file);
}

void LevelMasterPack::SetInstance(LevelMasterPack pack) {
    S().pack = std::move(pack);
}

bool LevelMasterPack::IsLoaded() {
    return S().pack.has_value();
}

void LevelMasterPack::Reset() {
    S().pack.reset();
}

} // namespace Velmora::Game
