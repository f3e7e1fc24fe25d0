/*
 * Moves one stroller through an endless loop: Idle waits a random time and calls Walk, and Walk
 * claims a point, tweens to it and calls Idle on arrival. The claim is held through the walk and
 * the pause after it, and is given up at the next Walk or on destruction.
 */
#include "NpcController.h"

#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace Velmora::Game::Find {

void NpcController::Start() {
    if (auto* own = gameObject().GetComponent<Engine::Animator>()) {
        animator = *own;
    }
    if (auto* manager = Engine::World::FindObjectOfType<WanderingPointManager>()) {
        wanderingPointMgr = *manager;
    }
    Idle();
}

// Gives the point back, so that a person removed in mid-walk does not keep it from the others.
void NpcController::OnDestroy() {
    if (target != nullptr && wanderingPointMgr) {
        wanderingPointMgr->Release(target);
        target = nullptr;
    }
}

void NpcController::SetWalk(bool walk) {
    walking_ = walk;
    if (animator) {
        animator->SetBool("walk", walk);
    }
}

void NpcController::Idle() {
    SetWalk(false);
    const float pause = Engine::Random::Range(idleTimeRange.x, idleTimeRange.y);
    // Owned by the person: the pending walk goes with them.
    Engine::Routines::DelayCallRealtime(*this, pause, [this] { Walk(); });
}

void NpcController::Walk() {
    // Released before the stop check, so a stopped person keeps no claim. The freed point can also
    // be drawn again straight away.
    if (target != nullptr && wanderingPointMgr) {
        wanderingPointMgr->Release(target);
        target = nullptr;
    }
    if (isStopped || !wanderingPointMgr) {
        return; // stays idle for good
    }
    Engine::Transform* point = wanderingPointMgr->Get();
    if (point == nullptr) {
        Idle(); // every point taken for now: wait and look again
        return;
    }
    target = point;
    SetWalk(true);
    Engine::Transform& self = transform();
    const Engine::Vector3 to = point->Position();
    Engine::Vector3 flat = to - self.Position();
    flat.y = 0;
    // The direction is zero when the drawn point is the one they stand on; the old facing is then
    // kept, as no rotation can be made from it.
    if (Engine::Math::Normalized(flat) != Engine::Vector3{0, 0, 0}) {
        self.SetRotation(Engine::Math::LookRotation(Engine::Math::Normalized(flat)));
    }
    // Measured on the ground only: 3 along x and 4 along z make 5 units, which at speed 1.25 takes
    // 4 seconds.
    const float distance = std::sqrt(flat.x * flat.x + flat.z * flat.z);
    const float seconds = speed > 0.0f ? distance / speed : 0.0f;
    // Keeps the walker's own height, whatever the height of the point.
    Engine::Tweens::Move(self, {to.x, self.Position().y, to.z}, seconds)
        .SetEase(Engine::Ease::Linear)
        .SetLink(gameObject())
        .OnComplete([ref = Engine::Ref<NpcController>(*this)] {
            if (ref) {
                ref->Idle();
            }
        });
}

} // namespace Velmora::Game::Find
