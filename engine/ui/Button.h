#pragma once
// Button: a clickable element with a colour tint for its states.
//
//   auto& button = go.AddComponent<Button>();          // tints the Graphic on its object
//   button.OnClickAsObservable().Subscribe([this] { Claim(); }).AddTo(*this);
//
// A click is a press and release over the button without dragging beyond the threshold (see
// EventSystem). While not interactable (or under a CanvasGroup that is not interactable) it
// emits nothing and shows disabledColor; while held it shows pressedColor. The tint goes to
// the target graphic's `tint`, so content keeps owning its `color`.

#include "engine/core/Ref.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"

#include <string>

namespace Engine {

class Button : public UiBehaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    bool interactable = true;
    // Null: the Graphic on this object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The cue a click plays (Audio::Play); empty: the cue every button shares (Audio::SetButtonCue).
    std::string clickCue;

    [[nodiscard]] Observable<Unit> OnClickAsObservable() const { return clicked_.AsObservable(); }
    // interactable, and every CanvasGroup above lets the pointer interact.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnInterfacePass(bool groupsInteractable) override { ApplyTint(interactable && groupsInteractable); }

private:
    void ApplyTint(bool interactableNow);

    Subject<Unit> clicked_;
    bool pressed_ = false;
};

// Whether every CanvasGroup from `object` up lets the pointer interact.
[[nodiscard]] bool GroupsAllowInteraction(const GameObject& object);

} // namespace Engine
