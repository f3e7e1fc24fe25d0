/*
 * Turns a value or a pointer position into a clamped slider value and shows it by moving the
 * anchors of the fill and handle. Setters and pointer events both end in Set, which stores,
 * redraws and then notifies. Changing a public field such as direction redraws nothing until the
 * next Set or OnEnable.
 */
#include "Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

#include <cmath>

namespace Engine {

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0.0f : Math::InverseLerp(minValue, maxValue, value_);
}

void Slider::Set(float value, bool notify) {
    // Ordering the bounds here lets minValue exceed maxValue.
    float v = Math::Clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) {
        v = std::round(v);
    }
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // Emitted last, so subscribers already read the new value; setting an equal value redraws but
    // emits nothing.
    if (changed && notify) {
        changed_.OnNext(value_);
    }
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo{0, 0};
        Vector2 hi{1, 1};
        if (Reversed()) {
            // At n = 0.25 a reversed fill spans 0.75 to 1, a normal one 0 to 0.25.
            lo[axis] = 1.0f - n;
        } else {
            hi[axis] = n;
        }
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo{0, 0};
        Vector2 hi{1, 1};
        // Equal anchors pin the handle to a point on this axis; it still stretches across the
        // other.
        lo[axis] = hi[axis] = Reversed() ? 1.0f - n : n;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::UpdateFromPointer(Vector2 screenPoint) {
    RectTransform* area = nullptr;
    if (RectTransform* handle = handleRect.Get()) {
        area = handle->ParentRect();
    }
    if (area == nullptr) {
        if (RectTransform* fill = fillRect.Get()) {
            area = fill->ParentRect();
        }
    }
    if (area == nullptr) {
        area = GetComponent<RectTransform>();
    }
    if (area == nullptr) {
        return;
    }
    const auto local = area->ScreenToLocal(screenPoint);
    const UiRect r = area->Rect();
    const int axis = Axis();
    // An area without extent would divide by zero below.
    if (!local || r.Size()[axis] <= 0) {
        return;
    }
    float n = Math::Clamp01(((*local)[axis] - r.Min()[axis]) / r.Size()[axis]);
    // Mirrors UpdateVisuals: a press a quarter along a reversed slider gives 0.75, which draws the
    // handle back at 0.25.
    if (Reversed()) {
        n = 1.0f - n;
    }
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (interactable && GroupsAllowInteraction(gameObject())) {
        UpdateFromPointer(eventData.position);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (interactable && GroupsAllowInteraction(gameObject())) {
        UpdateFromPointer(eventData.position);
    }
}

void Slider::OnEnable() {
    EventSystem::Ensure();
    UpdateVisuals();
}

} // namespace Engine
