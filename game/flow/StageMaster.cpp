/*
 * Turns a stage number counted from 1 into its prefab.
 */
#include "StageMaster.h"

#include <stdexcept>

namespace Velmora::Game {

const Engine::Prefab& StageMaster::Get(int stage) const {
    // Checked before the cast, where stage 0 would become a huge index; an empty list rejects
    // every number.
    if (stage < 1 || stage > Max()) {
        throw std::out_of_range("stage " + std::to_string(stage) + " is not one of the " +
                                std::to_string(Max()) + " stages");
    }
    return Engine::Prefabs::Get(stages[static_cast<std::size_t>(stage - 1)]);
}

} // namespace Velmora::Game
