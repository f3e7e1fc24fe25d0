#pragma once
// The alternative level tables, loaded once from the content table "LevelMasterPack"
// (data/LevelMasterPack.json) or from the file given with UseFile (the --levels option):
//
//   {"masters": [{"dates": [{"levels": [{"scene": "Kiss", "stage": 1}, ...]}, ...]}, ...]}
//
// Every table has at least one date and every date at least one level; a scene name is any
// non-empty text (a name that is no scene makes that level's load fail, not the table). Loading
// checks the shape and throws Engine::ContentError naming the file, the row
// ("masters[0].dates[2].levels[1]") and what is wrong.
//
//   const LevelMaster& table = LevelMasterPack::Get(); // the table the tuning value chooses

#include "game/flow/LevelMaster.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Velmora::Game {

class LevelMasterPack {
public:
    std::vector<LevelMaster> masters;

    // The pack, loaded on first use. Throws ContentError when the table is missing or malformed.
    [[nodiscard]] static const LevelMasterPack& Instance();
    // The table at RemoteConfigManager::level_master, clamped to the pack.
    [[nodiscard]] static const LevelMaster& Get();
    // The table at `index` clamped to [0, masters - 1].
    [[nodiscard]] const LevelMaster& GetMaster(int index) const;

    // Loads `file` now (so a bad file is reported before the game starts) and serves it from then
    // on in place of the content table. Throws ContentError.
    static void UseFile(const std::filesystem::path& file);
    // Serves `pack` from now on (tests and tools).
    static void SetInstance(LevelMasterPack pack);
    // An instance is built or set (Instance() would not read the table).
    [[nodiscard]] static bool IsLoaded();

    // Checks and converts a parsed pack; `source` names the file in errors.
    [[nodiscard]] static LevelMasterPack FromJson(const nlohmann::json& json, const std::string& source);
    // Reads, parses and checks a pack file.
    [[nodiscard]] static LevelMasterPack LoadFile(const std::filesystem::path& file);

    // Forgets the loaded pack and any file or instance given.
    static void Reset();
};

} // namespace Velmora::Game
