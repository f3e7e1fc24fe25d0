#pragma once
// EventSystem: turns the pointer into pointer events (see PointerEvents.h) once per frame.
//
// It runs as a frame hook in the AfterInput phase: right after the frame's input is sampled and
// before any Start, FixedUpdate or Update, so components see this frame's clicks in their Update.
// Any interface component installs it on first use; code with only 3D handlers calls Ensure().
//
//   auto hits = EventSystem::RaycastAll(Input::PointerPosition()); // every object under a point
//
// Picking: interface graphics first (topmost, later in draw order, wins), then colliders along
// the main camera's ray through the point, nearest first, skipping the "Ignore Raycast" layer.
// The drag threshold is in reference pixels of the 1080 x 1920 canvas and scales with the
// screen like a canvas matching width and height half way.

#include "engine/physics/Physics.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace Engine {

class EventSystem {
public:
    static constexpr float DefaultDragThreshold = 10.0f;

    // Installs the frame hook (and the tap-by-name resolver for interface objects) if needed.
    static void Ensure();
    // The interface pass (Ui::UpdateLayout), then one pass over the pointer; the frame hook
    // calls it.
    static void Process();

    // Everything under a screen point that could take the pointer, in picking order.
    [[nodiscard]] static std::vector<PointerHit> RaycastAll(Vector2 screenPoint);
    [[nodiscard]] static bool IsPointerOverUi(Vector2 screenPoint);

    // In screen pixels for the current screen.
    [[nodiscard]] static float DragThreshold();
    static void SetDragThreshold(float referencePixels);
    // 3D picking through Camera::Main() (on by default, with Physics::DefaultRaycastLayers).
    static void SetPhysicsRaycast(bool enabled, int layerMask = Physics::DefaultRaycastLayers);
    [[nodiscard]] static bool PhysicsRaycastEnabled();

    // The object that took the current press, or null.
    [[nodiscard]] static GameObject* PressedObject();

    static void Reset();
};

namespace UiDetail {
// 3D part of the picking, kept apart so the interface part does not depend on physics.
void AppendPhysicsHits(Vector2 screenPoint, int layerMask, std::vector<PointerHit>& hits);
} // namespace UiDetail

} // namespace Engine
