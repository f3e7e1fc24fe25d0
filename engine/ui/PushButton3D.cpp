/*
 * Turns pointer down and up into one press report and a cap that stays displaced while held. held_
 * pairs the two events: a second down during a hold is ignored, and Release, reached from pointer
 * up or from disabling, does nothing without a hold.
 */
#include "PushButton3D.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

void PushButton3D::Press() {
    if (!interactable) {
        return;
    }
    PushButtonMessage message{&gameObject(), PushButtonState::Pressed, actions};
    if (Component* c = listener.Get()) {
        if (auto* l = ComponentCast<IPushButtonListener>(c)) {
            l->OnPushButton(message);
        } else {
            Log::Error("PushButton3D on \"" + gameObject().name + "\": listener on \"" +
                       c->gameObject().name + "\" is not a push button listener");
        }
    }
    // Subscribers hear the press even when the listener is missing or of the wrong type.
    pressed_.OnNext(message);
}

void PushButton3D::OnPointerDown(PointerEventData& /*eventData*/) {
    if (!interactable || held_) {
        return;
    }
    held_ = true;
    if (Transform* cap = pushTarget.Get()) {
        // A press during the spring-back starts from where the cap rests, not where it is.
        if (!returning_) {
            restPosition_ = cap->LocalPosition();
        }
        // A return tween still running would go on moving the cap away from the position set
        // below.
        Tweens::Kill(*cap);
        returning_ = false;
        cap->SetLocalPosition(restPosition_ + pushOffset);
    }
    Press();
}

void PushButton3D::OnPointerUp(PointerEventData& /*eventData*/) {
    Release();
}

void PushButton3D::Release() {
    // interactable is not tested here, so a button switched off during a hold still gets its cap
    // back.
    if (!held_) {
        return;
    }
    held_ = false;
    if (Transform* cap = pushTarget.Get()) {
        if (releaseSeconds > 0.0f && IsActiveAndEnabled()) {
            returning_ = true;
            // The tween may outlive the button, so the callback checks a Ref before it touches the
            // flag.
            Ref<PushButton3D> self = *this;
            Tweens::LocalMove(*cap, restPosition_, releaseSeconds).SetEase(Ease::OutBack).OnComplete([self] {
                if (self) {
                    self->returning_ = false;
                }
            });
        } else {
            cap->SetLocalPosition(restPosition_);
        }
    }
}

void PushButton3D::OnEnable() {
    EventSystem::Ensure();
}

void PushButton3D::OnDisable() {
    Release();
}

} // namespace Engine
