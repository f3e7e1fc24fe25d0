#pragma once
// The places the strolling people of the find level walk to: the manager's direct children.
// A person claims a free point with Get() and frees it with Release() when leaving it, so no
// two people head for the same point at once. There must be more points than people.
//
//   Engine::Transform* point = manager.Get();   // null only when every point is claimed
//   manager.Release(point);

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <vector>

namespace Velmora::Game::Find {

class WanderingPointManager : public Engine::Component {
public:
    std::vector<Engine::Transform*> usedList; // valid while the children live

    // A free point picked uniformly at random, now claimed; null when none is free.
    Engine::Transform* Get();
    void Release(Engine::Transform* point);
};

} // namespace Velmora::Game::Find
