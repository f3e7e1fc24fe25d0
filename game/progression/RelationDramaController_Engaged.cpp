/*
 * Stages the engagement with two separate routines: HoldRingBox, begun in Start, puts the box into
 * the boy's hand once his model is there, and Play runs the timed scene. They share only the
 * content references, and neither waits for the other.
 */
#include "RelationDramaController_Engaged.h"

#include "engine/async/First.h"
#include "engine/tween/Tweens.h"
#include "game/toolkit/TransformExtensions.h"

namespace Velmora::Relation {

void RelationDramaController_Engaged::Start() {
    Engine::StartRoutine(*this, HoldRingBox());
}

Engine::Routine RelationDramaController_Engaged::HoldRingBox() {
    if (!boyCtrl) {
        co_return;
    }
    auto loaded = Engine::First(boyCtrl->OnSkinLoadedAsObservable());
    const auto notice = co_await loaded;
    // The boy is tested again after each wait in this routine, since he may have been destroyed
    // meanwhile.
    if (!notice || !boyCtrl) {
        co_return;
    }
    boyCtrl->PlayAnimation("Idle", 0.0f);
    co_await Engine::WaitNextFrame();
    if (!boyCtrl || !ringBoxAnimator) {
        co_return;
    }
    const auto hands = TransformExtensions::FindRecursively(boyCtrl->transform(), "^RightHand$");
    if (!hands.empty()) {
        ringBoxAnimator->transform().SetParent(hands.front(), false);
    }
}

Engine::Routine RelationDramaController_Engaged::Play(std::string relationName) {
    // Both figures are required here, unlike in the base drama, which goes on with one.
    if (!boyCtrl || !girlCtrl) {
        co_return;
    }
    Engine::Tweens::Rotate(boyCtrl->transform(), {0, -45, 0}, 0.5f);
    Engine::Tweens::Rotate(girlCtrl->transform(), {0, 45, 0}, 0.5f);
    co_await Engine::WaitForSeconds(0.3f);

    const std::string state = AnimationStateOf(relationName);
    // The walk runs at even speed from 0.3 s to 2.3 s; the girl already reacts at 1.5 s and raises
    // her arm at 3.5 s.
    Engine::Tweens::Move(boyCtrl->transform(), {1, 0, -0.5f}, 2.0f).SetEase(Engine::Ease::Linear);
    boyCtrl->PlayAnimation(state, 0.5f);
    co_await Engine::WaitForSeconds(1.2f);

    girlCtrl->PlayAnimation(state, 0.5f);
    if (girlCtrl->faceCtrl) {
        girlCtrl->SetFace(FaceType::Smile);
    }
    if (ringBoxAnimator) {
        ringBoxAnimator->Play("Open");
    }
    co_await Engine::WaitForSeconds(2.0f);

    girlCtrl->PlayAnimation("LeftArmUp", 0.5f);
    girlCtrl->SetHeartEffect(true, false);
    co_await Engine::WaitForSeconds(1.0f);

    // Confetti closes this drama, at about 4.5 s, where the base one opens with it.
    PlaceConfetti();
}

} // namespace Velmora::Relation
