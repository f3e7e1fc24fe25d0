#pragma once
// The pin puzzle's hand-made stages, one prefab each ("PinStage_<Name>"), in the order of the
// stage table data/PinStageMaster.json. Each builds its root with a Stage, the house cut open
// in its place and time of day, the pins, the cast and the camera corners.

#include "content/scenes/PinSet.h"

#include <string>
#include <vector>

namespace Velmora::Content::Scenes::Pin {

struct StageDef {
    std::string prefab;
    Place place;
};

// Every stage, easiest first.
[[nodiscard]] const std::vector<StageDef>& Stages();
// Registers every stage prefab (idempotent).
void RegisterStagePrefabs();

} // namespace Velmora::Content::Scenes::Pin
