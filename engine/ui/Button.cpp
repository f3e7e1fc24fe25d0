/*
 * Shows a button's state as a tint and turns clicks into a cue and an event. Enabling, pressing
 * and releasing each recompute the tint from pressed_ and the current interactability; the
 * interface pass does the same through OnInterfacePass, so a group switched off above shows up
 * without a pointer event.
 */
#include "Button.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

// The walk starts at the object itself, so a group beside the button counts too. A disabled group
// blocks nothing.
bool GroupsAllowInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
        for (auto* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (group->IsActiveAndEnabled() && !group->interactable) {
                return false;
            }
        }
    }
    return true;
}

bool Button::IsInteractable() const {
    return interactable && GroupsAllowInteraction(gameObject());
}

void Button::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Button::OnEnable() {
    EventSystem::Ensure();
    ApplyTint(IsInteractable());
}

void Button::OnDisable() {
    // Pointer events skip disabled components, so a release in the meantime would never clear
    // this.
    pressed_ = false;
    if (Graphic* g = targetGraphic.Get()) {
        g->tint = normalColor;
    }
}

void Button::OnPointerDown(PointerEventData& /*eventData*/) {
    // A press that begins while blocked stays unpressed, even if the button becomes interactable
    // before the release.
    pressed_ = IsInteractable();
    ApplyTint(pressed_);
}

void Button::OnPointerUp(PointerEventData& /*eventData*/) {
    pressed_ = false;
    ApplyTint(IsInteractable());
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) {
        // First, so feedback of the click's handlers can give way to it.
        if (clickCue.empty()) {
            Audio::PlayButtonCue();
        } else {
            Audio::Play(clickCue);
        }
        clicked_.OnNext(Unit{});
    }
}

void Button::ApplyTint(bool interactableNow) {
    if (Graphic* g = targetGraphic.Get()) {
        g->tint = !interactableNow ? disabledColor : pressed_ ? pressedColor : normalColor;
    }
}

} // namespace Engine
