#pragma once
// Slider: a value between minValue and maxValue (0 and 1 by default) shown by a fill and a
// handle, set by code or by pressing and dragging along it.
//
//   auto& gauge = go.AddComponent<Slider>();
//   gauge.fillRect = fill;        // stretched from the start of its parent to the value
//   gauge.handleRect = handle;    // placed at the value inside its parent
//   gauge.SetValue(0.25f);
//
// The pointer maps onto the handle's parent rectangle (else the fill's parent, else the
// slider's own). Every change of the value through SetValue or the pointer is emitted once.

#include "engine/core/Ref.h"
#include "engine/rx/Subject.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class Slider : public UiBehaviour,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;

    [[nodiscard]] float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    [[nodiscard]] float NormalizedValue() const;
    void SetNormalizedValue(float normalized) { SetValue(Math::Lerp(minValue, maxValue, normalized)); }
    [[nodiscard]] Observable<float> OnValueChangedAsObservable() const { return changed_.AsObservable(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& /*eventData*/) override {}
    void OnDrag(PointerEventData& eventData) override;

    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(Vector2 screenPoint);
    [[nodiscard]] int Axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    [[nodiscard]] bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float value_ = 0.0f;
    Subject<float> changed_;
};

} // namespace Engine
