#pragma once
// Every content table in data/, checked before play: at start-up (a fault exits 1) and by
// `velmora check` (exit 0 or 1), so a broken table never reaches a player as a level that never
// ends or a screen that sticks. Each fault names the file, the place and the problem:
//
//   data/RelationMaster.json: relations[5]: no prefab is registered as "RelationDrama_Engagd"
//
// The checks are ONE list, ContentChecks::Tables() in ContentChecks.cpp: a table name and the
// function that loads and checks it. A mini-game's stage table is one line there, which also
// tells `--levels` how many stages the scene has:
//
//   StageTable("Pin", "PinStageMaster", [] { return Pin::StageMaster::Load().Max(); }),
//
// An entry with a scene but no stage count stands for a scene still being made (any stage from 1).
// The content must have registered its scenes and the prefabs the tables name first
// (Content::RegisterAll). A file in data/ that no line names is still parsed (malformed is a
// fault) and noted, so a table added without its line shows up in `velmora check`.

#include "game/flow/LevelMasterPack.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Game {

struct TableCheck {
    std::string table;           // resource name: data/<table>.json (or .tsv)
    std::function<void()> check; // loads and checks the table; throws Engine::ContentError
    std::string scene;           // a mini-game's entry: the scene a level names
    // For a mini-game with a stage table: loads it and answers its number of stages.
    std::function<int()> stages;
};

class ContentChecks {
public:
    // The list, in the order the checks run (a table's references are checked after the table).
    [[nodiscard]] static const std::vector<TableCheck>& Tables();

    struct Report {
        std::vector<std::string> faults; // "file:line: place: problem"; empty when all pass
        std::vector<std::string> notes;  // tables only read, having no check of their own
    };
    // Runs every check, reloading each table from the data root.
    [[nodiscard]] static Report RunAll();

    // Why level (scene, stage) cannot be played, or nullopt when it can: the scene must be a
    // registered mini-game scene and the stage within its stage table (from 1 for a placeholder).
    [[nodiscard]] static std::optional<std::string> LevelProblem(const std::string& scene, int stage);
    // Every level of `pack`; throws ContentError(source, "masters[0].dates[1].levels[2]: ...").
    static void CheckLevels(const LevelMasterPack& pack, const std::string& source);
};

} // namespace Velmora::Game
