/*
 * Turns the pointer's state into events for the objects under it. Ensure installs a frame hook
 * that calls Process, which works as a state machine over a single PressState: a press picks its
 * targets and stores them, later frames measure the pointer against that press to send drag
 * events, and the release sends the closing events and clears it. Everything lives in one static
 * State, which Reset detaches and puts back to defaults until Ensure is called again.
 */
#include "EventSystem.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenPoints.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PushButton3D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

#include <exception>
#include <string>

namespace Engine {
namespace {
// What has to survive from the press to the release. The objects are held as Refs and fetched
// again each frame, with null checks, because handlers and game code run in between.
struct PressState {
    bool pressed = false;
    Ref<GameObject> press;
    Ref<GameObject> drag;
    Ref<GameObject> pressHitObject;
    PointerHit pressHit; // pointers valid on the press frame only
    Vector2 pressPosition{0, 0};
    Vector2 lastPosition{0, 0};
    bool dragging = false;
    bool eligibleForClick = false;
};

struct State {
    bool installed = false;
    bool resetRegistered = false;
    int hook = 0;
    int resolver = 0;
    float dragThreshold = EventSystem::DefaultDragThreshold;
    bool physics = true;
    int layerMask = Physics::DefaultRaycastLayers;
    PressState pointer;
};
State& S() {
    static State state;
    return state;
}

template <class I> bool HasHandler(const GameObject& go) {
    for (Component* c : go.Components()) {
        if (!c->IsDestroying() && ComponentCast<I>(c) != nullptr && c->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The nearest object from `go` up the parent chain with an enabled handler.
template <class I> GameObject* HandlerUp(GameObject* go) {
    for (Transform* t = go != nullptr ? &go->transform() : nullptr; t != nullptr; t = t->Parent()) {
        if (HasHandler<I>(t->gameObject())) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

template <class I, class F> void ExecuteOn(GameObject* go, const char* what, F&& call) {
    if (go == nullptr) {
        return;
    }
    for (Component* c : go->Components()) {
        auto* handler = ComponentCast<I>(c);
        if (handler == nullptr || c->IsDestroying() || !c->IsActiveAndEnabled()) {
            continue;
        }
        try {
            call(*handler);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in ") + what + " on \"" + go->name + "\": " + e.what());
        }
    }
}

// Graphics go in before physics hits, so the front element is a collider only when no graphic is
// under the point. Process passes false for updateLayout since it has just run the layout;
// RaycastAll passes true because it can be called at other moments.
std::vector<PointerHit> Pick(Vector2 screenPoint, bool updateLayout) {
    std::vector<PointerHit> hits;
    for (const UiRaycastHit& h : Ui::RaycastGraphics(screenPoint, updateLayout)) {
        PointerHit hit;
        hit.gameObject = h.gameObject;
        hit.graphic = h.graphic;
        hits.push_back(hit);
    }
    if (S().physics) {
        UiDetail::AppendPhysicsHits(screenPoint, S().layerMask, hits);
    }
    return hits;
}

// During Process, right after its layout pass: the pass's rectangles are still current.
PointerHit FirstHit(Vector2 position) {
    auto hits = Pick(position, false);
    return hits.empty() ? PointerHit{} : hits.front();
}

void EndPress() {
    S().pointer = PressState{};
}
} // namespace

void EventSystem::Ensure() {
    State& s = S();
    if (!s.resetRegistered) {
        // This flag outlives Reset, so the callback is registered with FrameLoop just once.
        s.resetRegistered = true;
        FrameLoop::RegisterReset([] { EventSystem::Reset(); });
    }
    if (s.installed) {
        return;
    }
    s.installed = true;
    s.hook = FrameLoop::AddHook(FramePhase::AfterInput, [] { EventSystem::Process(); });
    s.resolver = ScreenPoints::Register([](GameObject& go) -> std::optional<Vector2> {
        if (auto* rt = go.GetComponent<RectTransform>()) {
            if (go.GetComponentInParent<Canvas>() != nullptr) {
                // The centre is read from the rectangle, so changes made since the last pass must
                // be laid out first.
                Ui::UpdateLayout();
                return rt->ScreenCenter();
            }
        }
        if (go.GetComponent<PushButton3D>() != nullptr) {
            if (Camera* cam = Camera::Main()) {
                const Vector3 p = cam->WorldToScreenPoint(go.transform().Position());
                return Vector2{p.x, p.y};
            }
        }
        return std::nullopt;
    });
}

std::vector<PointerHit> EventSystem::RaycastAll(Vector2 screenPoint) {
    return Pick(screenPoint, true);
}

bool EventSystem::IsPointerOverUi(Vector2 screenPoint) {
    return !Ui::RaycastGraphics(screenPoint).empty();
}

float EventSystem::DragThreshold() {
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // The default of 10 becomes 20 pixels on a 2160 x 3840 screen, where the scale factor is 2.
    return S().dragThreshold * Canvas::ScaleFactorFor(screen, Canvas::DefaultReferenceResolution, 0.5f);
}

void EventSystem::SetDragThreshold(float referencePixels) {
    S().dragThreshold = referencePixels;
}

void EventSystem::SetPhysicsRaycast(bool enabled, int layerMask) {
    S().physics = enabled;
    S().layerMask = layerMask;
}

bool EventSystem::PhysicsRaycastEnabled() {
    return S().physics;
}

GameObject* EventSystem::PressedObject() {
    return S().pointer.pressed ? S().pointer.press.Get() : nullptr;
}

void EventSystem::Process() {
    Ui::UpdateLayout();
    PressState& p = S().pointer;
    const Vector2 position = Input::PointerPosition();
    PointerEventData e;
    e.pointerId = Input::PointerId;
    e.position = position;

    if (Input::GetPointerDown() && !p.pressed) {
        const PointerHit hit = FirstHit(position);
        e.currentRaycast = e.pressRaycast = hit;
        e.pressPosition = position;
        e.eligibleForClick = true;
        GameObject* target = hit.gameObject;
        GameObject* drag = HandlerUp<IDragHandler>(target);
        e.pointerDrag = drag;
        // Sent before OnPointerDown, and to the drag target, which may be a different object from
        // the one pressed.
        if (drag != nullptr) {
            ExecuteOn<IInitializePotentialDragHandler>(drag, "OnInitializePotentialDrag",
                                                       [&](auto& h) { h.OnInitializePotentialDrag(e); });
        }
        GameObject* press = HandlerUp<IPointerDownHandler>(target);
        if (press != nullptr) {
            e.pointerPress = press;
            ExecuteOn<IPointerDownHandler>(press, "OnPointerDown", [&](auto& h) { h.OnPointerDown(e); });
        } else {
            // An object that handles clicks but not presses is still remembered, so that the
            // release can click it.
            press = HandlerUp<IPointerClickHandler>(target);
        }
        // Stored after the handlers have run, so PressedObject() is still null inside
        // OnPointerDown.
        p = PressState{};
        p.pressed = true;
        p.press = press;
        p.drag = drag;
        p.pressHitObject = target;
        p.pressHit = hit;
        p.pressPosition = position;
        p.lastPosition = position;
        p.eligibleForClick = true;
        return;
    }
    if (!p.pressed) {
        return;
    }
    if (!Input::GetPointerHeld() && !Input::GetPointerUp()) {
        EndPress(); // the press ended while nobody listened (a reset, a lost frame)
        return;
    }
    GameObject* press = p.press.Get();
    GameObject* drag = p.drag.Get();
    e.delta = position - p.lastPosition;
    e.pressPosition = p.pressPosition;
    e.pressRaycast = p.pressHit;
    // The stored hit's raw pointers may be stale by now: the object comes from its Ref, and the
    // graphic and collider are cleared.
    e.pressRaycast.gameObject = p.pressHitObject.Get();
    e.pressRaycast.graphic = nullptr;
    e.pressRaycast.collider = nullptr;
    e.pointerPress = press;
    e.pointerDrag = drag;
    e.dragging = p.dragging;
    const bool beyondThreshold = glm::length(position - p.pressPosition) >= DragThreshold();
    // Measured from the press position, not from the last frame, so slow movement adds up.
    // Eligibility does not return during this press, even if the pointer comes back, and it is
    // lost whether or not anything handles the drag.
    if (beyondThreshold) {
        p.eligibleForClick = false;
    }
    e.eligibleForClick = p.eligibleForClick;

    if (drag != nullptr && !p.dragging && beyondThreshold) {
        e.currentRaycast = FirstHit(position);
        ExecuteOn<IBeginDragHandler>(drag, "OnBeginDrag", [&](auto& h) { h.OnBeginDrag(e); });
        p.dragging = e.dragging = true;
        // A drag taken by another object ends the press early: a button inside a dragged list gets
        // its OnPointerUp now, and with the Ref reset it gets no second one and no click at the
        // release. An object that handles both keeps its press until the release.
        if (press != nullptr && press != drag) {
            ExecuteOn<IPointerUpHandler>(press, "OnPointerUp", [&](auto& h) { h.OnPointerUp(e); });
            press = nullptr;
            p.press.Reset();
            e.pointerPress = nullptr;
        }
    }
    // Runs in the frame of OnBeginDrag as well, so the movement that crossed the threshold is
    // delivered too.
    if (p.dragging && drag != nullptr && e.delta != Vector2{0, 0}) {
        e.currentRaycast = FirstHit(position);
        ExecuteOn<IDragHandler>(drag, "OnDrag", [&](auto& h) { h.OnDrag(e); });
    }
    p.lastPosition = position;

    if (Input::GetPointerUp()) {
        e.currentRaycast = FirstHit(position);
        if (p.dragging && drag != nullptr) {
            ExecuteOn<IEndDragHandler>(drag, "OnEndDrag", [&](auto& h) { h.OnEndDrag(e); });
        }
        e.dragging = false;
        if (press != nullptr) {
            ExecuteOn<IPointerUpHandler>(press, "OnPointerUp", [&](auto& h) { h.OnPointerUp(e); });
        }
        // The object under the release decides the click. Its nearest click handler must be the
        // very object stored as the press, so releasing elsewhere sends OnPointerUp but no click.
        GameObject* clickTarget = HandlerUp<IPointerClickHandler>(e.currentRaycast.gameObject);
        if (press != nullptr && press == clickTarget && p.eligibleForClick) {
            ExecuteOn<IPointerClickHandler>(press, "OnPointerClick", [&](auto& h) { h.OnPointerClick(e); });
        }
        // Cleared last, so PressedObject() still answers inside the release and click handlers.
        EndPress();
    }
}

// Also drops a press in progress without sending it OnPointerUp.
void EventSystem::Reset() {
    State& s = S();
    if (s.installed) {
        FrameLoop::RemoveHook(s.hook);
        ScreenPoints::Unregister(s.resolver);
    }
    const bool registered = s.resetRegistered;
    s = State{};
    s.resetRegistered = registered;
}

} // namespace Engine
