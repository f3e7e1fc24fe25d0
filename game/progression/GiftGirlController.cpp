#include "GiftGirlController.h"

#include "engine/async/First.h"
#include "game/toolkit/TransformExtensions.h"

namespace Velmora {

void GiftGirlController::Start() {
    Engine::StartRoutine(*this, HoldGiftBox());
    GirlController::Start();
}

Engine::Routine GiftGirlController::HoldGiftBox() {
    auto loaded = Engine::First(OnSkinLoadedAsObservable());
    const auto notice = co_await loaded;
    if (!notice) {
        co_return;
    }
    PlayAnimation("Idle", 0.0f);
    co_await Engine::WaitNextFrame();
    // The pose holds the box out; the model must not walk off with the clips' root tracks.
    applyRootMotion = false;
    if (Engine::Animator* modelAnimator = animator()) {
        modelAnimator->applyRootMotion = false;
    }
    if (!giftBox) {
        co_return;
    }
    const auto hands = TransformExtensions::FindRecursively(transform(), "^Hand_L$");
    if (!hands.empty()) {
        giftBox->transform().SetParent(hands.front(), false);
    }
}

} // namespace Velmora
