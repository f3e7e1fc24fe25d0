#include "CanRotateController.h"

#include "engine/core/World.h"
#include "game/minigames/can/TrashHoleController.h"

namespace Velmora::Game::Can {

void CanRotateController::Start() {
    startEuler_ = transform().LocalEulerAngles();
}

void CanRotateController::Update() {
    // The flying can is part of the scene and the hole part of the stage, so a can built
    // before its stage finds the hole once the stage is there.
    if (!hole) {
        if (auto* found = Engine::World::FindObjectOfType<TrashHoleController>()) {
            hole = found->transform();
        }
    }
    if (!hole || !startEuler_) {
        return;
    }
    const float z = hole->InverseTransformPoint(transform().Position()).z;
    transform().SetLocalEulerAngles(*startEuler_ + speed * z);
}

} // namespace Velmora::Game::Can
