/*
 * Hands out child transforms as walking targets and keeps the claimed ones in usedList.
 */
#include "WanderingPointManager.h"

#include "engine/math/Random.h"

#include <algorithm>

namespace Velmora::Game::Find {

Engine::Transform* WanderingPointManager::Get() {
    std::vector<Engine::Transform*> free;
    for (Engine::Transform* child : transform().Children()) {
        if (std::find(usedList.begin(), usedList.end(), child) == usedList.end()) {
            free.push_back(child);
        }
    }
    if (free.empty()) {
        return nullptr;
    }
    // The upper bound is left out of the draw: with 3 free points the index is 0, 1 or 2.
    Engine::Transform* point =
        free[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(free.size())))];
    usedList.push_back(point);
    return point;
}

// A point that is not claimed is ignored, so releasing twice does no harm.
void WanderingPointManager::Release(Engine::Transform* point) {
    const auto found = std::find(usedList.begin(), usedList.end(), point);
    if (found != usedList.end()) {
        usedList.erase(found);
    }
}

} // namespace Velmora::Game::Find
