#pragma once
// The ordered stage layouts of one mini-game, as prefab names set by the scene's content; the
// level table's stage numbers (from 1) index it.
//
//   GameObject& layout = Engine::Instantiate(stageMaster.Get(stage), &stageRoot);
//
// Callers pass stage numbers from the level table, which names only existing stages; a number
// outside 1..Max, or a name no prefab is registered under, throws std::out_of_range naming it.

#include "engine/core/Prefab.h"

#include <string>
#include <vector>

namespace Velmora::Game {

struct StageMaster {
    std::vector<std::string> stages;

    [[nodiscard]] int Max() const { return static_cast<int>(stages.size()); }
    [[nodiscard]] const Engine::Prefab& Get(int stage) const;
};

} // namespace Velmora::Game
