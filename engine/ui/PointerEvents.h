#pragma once
// Pointer events: interfaces a component inherits (beside Component) to hear the pointer.
//
//   class Tile : public Component, public IPointerClickHandler {
//       void OnPointerClick(PointerEventData& e) override { Select(); }
//   };
//
// The EventSystem finds the object under the pointer (interface graphics first, topmost wins,
// then 3D colliders through the main camera) and delivers each event to the nearest object up
// the parent chain, starting at the hit object, that has an enabled component implementing the
// interface; every such component of that object is called. Order for one press:
//   down → (begin drag → drag ... → end drag) → up → click
// A click follows only when the pointer goes up over the object that took the press and never
// moved beyond the drag threshold. When a drag begins on an object other than the one that
// took the press (a button inside a scroll view), the pressed object gets its up at once.

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace Engine {

class Collider;
class Graphic;

// What the pointer is over.
struct PointerHit {
    GameObject* gameObject = nullptr; // valid until the end of the frame
    Graphic* graphic = nullptr;       // interface hits
    Collider* collider = nullptr;     // 3D hits
    Vector3 worldPosition{0, 0, 0};   // 3D hits: the point on the collider
    float distance = 0.0f;            // 3D hits: along the camera ray

    [[nodiscard]] bool IsValid() const { return gameObject != nullptr; }
};

// Event data; objects in it are valid for the duration of the call.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};             // screen pixels, origin bottom-left
    Vector2 delta{0, 0};                // movement since the previous frame
    Vector2 pressPosition{0, 0};        // where the pointer went down
    PointerHit currentRaycast;          // under the pointer now (on press, drag and release frames)
    PointerHit pressRaycast;            // under the pointer when it went down
    GameObject* pointerPress = nullptr; // the object that took the press
    GameObject* pointerDrag = nullptr;  // the object that receives drags
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Sent to the drag object on the press, before any drag (scroll views stop their inertia).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace Engine
