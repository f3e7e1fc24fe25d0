#pragma once
// One strolling person of the find level: stands for a random pause, walks in a straight line to
// a free wandering point, stands again, and so on. Stop() lets a walking person finish the walk
// and then stay where they are for good.
//
//   auto& npc = person.AddComponent<NpcController>();   // on the object with the Animator
//   npc.idleTimeRange = {1.0f, 3.0f}; npc.speed = 1.1f;
//
// The animator's bool "walk" is true while walking.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "game/minigames/find/WanderingPointManager.h"

namespace Velmora::Game::Find {

class NpcController : public Engine::Component {
public:
    Engine::Vector2 idleTimeRange{1.0f, 3.0f}; // seconds of a pause (min, max), real time
    float speed = 1.0f;                        // world units per second

    // Run time.
    Engine::Ref<Engine::Animator> animator;
    bool isStopped = false;
    Engine::Transform* target = nullptr; // the claimed point, or null
    Engine::Ref<WanderingPointManager> wanderingPointMgr;

    void Start() override;
    void OnDestroy() override;

    void Idle();
    void Walk();
    void Stop() { isStopped = true; }

    [[nodiscard]] bool Walking() const { return walking_; }

private:
    void SetWalk(bool walk);

    bool walking_ = false;
};

} // namespace Velmora::Game::Find
