#pragma once
// PushButton3D: a ready-made push button in the 3D scene (a key of a keypad, a switch).
//
// Put it on an object with a collider. When the pointer presses the collider, the button
// moves its cap (`pushTarget`, if set) by `pushOffset` until release and reports the press,
// once, to its listener and its stream with a message naming the button's object:
//
//   class Keypad : public Component, public IPushButtonListener {
//       void OnPushButton(const PushButtonMessage& m) override { Type(m.button->name); }
//   };
//   key.AddComponent<BoxCollider>();
//   key.AddComponent<PushButton3D>().listener = keypad;

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/rx/Subject.h"
#include "engine/ui/PointerEvents.h"

#include <string>
#include <vector>

namespace Engine {

enum class PushButtonState { Pressed, Released };

struct PushButtonMessage {
    GameObject* button = nullptr; // the pressed button's object; valid for the call
    PushButtonState state = PushButtonState::Pressed;
    // The button's configured actions (content; the receiver may ignore them).
    std::vector<std::string> actions;
};

class IPushButtonListener {
public:
    virtual ~IPushButtonListener() = default;
    virtual void OnPushButton(const PushButtonMessage& message) = 0;
};

class PushButton3D : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // A component implementing IPushButtonListener (others are ignored with a logged error).
    Ref<Component> listener;
    bool interactable = true;
    // Moved by pushOffset (local units of its parent) while held; null moves nothing.
    Ref<Transform> pushTarget;
    Vector3 pushOffset{0.0f, 0.0f, 0.02f};
    // Seconds the cap takes to spring back after release (out-back ease); 0 snaps it back. A
    // tap lasts a frame or two, so a keypad wants a visible return.
    float releaseSeconds = 0.0f;
    std::vector<std::string> actions;

    [[nodiscard]] Observable<PushButtonMessage> OnPressedAsObservable() const {
        return pressed_.AsObservable();
    }
    [[nodiscard]] bool IsHeld() const { return held_; }
    // Reports a press as if the pointer had pressed it (no cap movement).
    void Press();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Release();

    Subject<PushButtonMessage> pressed_;
    bool held_ = false;
    bool returning_ = false; // the cap is springing back to restPosition_
    Vector3 restPosition_{0, 0, 0};
};

} // namespace Engine
