/*
 * Plays the basic couple drama, in which either figure may be absent, and supplies the helpers
 * AnimationStateOf and PlaceConfetti that derived dramas reuse.
 */
#include "RelationDramaController.h"

#include "engine/core/Prefab.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace Velmora::Relation {

std::string RelationDramaController::AnimationStateOf(const std::string& relationName) {
    std::string state = relationName;
    state.erase(std::remove(state.begin(), state.end(), '.'), state.end());
    return state;
}

void RelationDramaController::PlaceConfetti() {
    if (!confettiTemplate.empty()) {
        Engine::Instantiate(Engine::Prefabs::Get(confettiTemplate), &transform());
    }
}

// The name is taken by value because it is read after the wait, when a caller's temporary would be
// gone.
Engine::Routine RelationDramaController::Play(std::string relationName) {
    PlaceConfetti();
    if (boyCtrl) {
        Engine::Tweens::Rotate(boyCtrl->transform(), {0, 0, 0}, 0.5f);
    }
    if (girlCtrl) {
        Engine::Tweens::Rotate(girlCtrl->transform(), {0, 0, 0}, 0.5f);
    }
    // Shorter than the 0.5 s turn, so the stage animation starts while the last 0.2 s of turning
    // still runs.
    co_await Engine::WaitForSeconds(0.3f);
    const std::string state = AnimationStateOf(relationName);
    if (boyCtrl) {
        boyCtrl->PlayAnimation(state, 0.5f);
    }
    if (girlCtrl) {
        girlCtrl->PlayAnimation(state, 0.5f);
        if (girlCtrl->faceCtrl) {
            girlCtrl->SetFace(FaceType::Smile);
        }
    }
}

} // namespace Velmora::Relation
