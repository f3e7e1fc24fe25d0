#pragma once
// ScrollRect: a scroll view. Dragging moves the content rectangle inside the viewport.
//
//   auto& scroll = view.AddComponent<ScrollRect>();
//   scroll.content = list;                  // taller than the view, e.g. a VerticalLayoutGroup
//   scroll.horizontal = false;
//   scroll.SetNormalizedPosition({0, 1});   // the top of the content
//
// Movement types: Unrestricted (anywhere), Elastic (may be pulled past the edges with growing
// resistance and springs back in about `elasticity` seconds), Clamped (never past the edges).
// With inertia the content keeps moving after a drag and slows by `decelerationRate` per
// second. Content smaller than the viewport counts as the viewport's size, placed at its pivot.
// Uses unscaled time, so a paused game still scrolls.

#include "engine/core/Ref.h"
#include "engine/rx/Subject.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // Null: this object's rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    // 0..1 per axis: (0, 0) shows the bottom-left of the content, (1, 1) the top-right.
    [[nodiscard]] Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    [[nodiscard]] Vector2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    [[nodiscard]] bool IsDragging() const { return dragging_; }
    // The content's anchored position after each movement.
    [[nodiscard]] Observable<Vector2> OnValueChangedAsObservable() const { return changed_.AsObservable(); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
    };
    [[nodiscard]] RectTransform* View() const;
    [[nodiscard]] Bounds ViewBounds() const;
    [[nodiscard]] Bounds ContentBounds() const;
    [[nodiscard]] Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);

    Vector2 velocity_{0, 0};
    Vector2 pointerStartLocal_{0, 0};
    Vector2 contentStart_{0, 0};
    Vector2 previousPosition_{0, 0};
    bool dragging_ = false;
    Subject<Vector2> changed_;
};

} // namespace Engine
