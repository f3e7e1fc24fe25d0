/*
 * Passes matching timeline markers to the model controller cached in Awake; without one, cues are
 * dropped.
 */
#include "ModelAnimationMarker.h"

#include "engine/core/GameObject.h"

#include <any>

namespace Velmora::Game::Shopping {

void ModelAnimationMarkerReceiver::Awake() {
    if (auto* ctrl = GetComponent<ModelController>()) {
        modelCtrl = *ctrl;
    }
}

void ModelAnimationMarkerReceiver::OnNotify(const Engine::TimelineMarker& marker) {
    if (marker.name != ModelAnimationMarker::PropertyName || !modelCtrl) {
        return;
    }
    // The pointer form of any_cast yields null on a different payload type instead of throwing.
    if (const auto* cue = std::any_cast<ModelAnimationMarker>(&marker.payload)) {
        modelCtrl->PlayAnimation(cue->animationState, cue->fadeDuration);
    }
}

} // namespace Velmora::Game::Shopping
