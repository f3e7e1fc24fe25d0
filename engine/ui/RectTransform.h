#pragma once
// RectTransform: the rectangle of an interface element, beside the object's Transform.
//
// The Transform keeps the hierarchy and the placement; the rectangle is computed from the
// parent's RectTransform through anchors (fractions of the parent rectangle), a pivot (the
// fraction of this rectangle that the Transform's position stands for) and a size delta:
//
//   auto& rt = go.AddComponent<RectTransform>();
//   rt.anchorMin = {0, 1}; rt.anchorMax = {0, 1};  // top-left corner of the parent
//   rt.pivot = {0, 1};
//   rt.sizeDelta = {300, 80};
//   rt.SetAnchoredPosition({20, -20});             // 20 units right of and below the corner
//
// Units are canvas units (reference pixels of the canvas); a root Canvas scales them to screen
// pixels through its Transform, so the world space of a screen-space canvas is the screen in
// pixels (origin bottom-left).
//
// The anchored position is the pivot's offset from the anchor reference point (the point of
// the anchor rectangle at the pivot's fraction). It is stored in the Transform's local position,
// so tweening the local position moves the element too; when the anchor reference moves (the
// parent resizes, anchors change) the local position follows and the anchored position stays.

#include "engine/math/Math.h"
#include "engine/ui/UiBehaviour.h"

#include <array>
#include <cstdint>
#include <optional>

namespace Engine {

// An axis-aligned rectangle: x, y of the bottom-left corner, width, height.
struct UiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    [[nodiscard]] Vector2 Min() const { return {x, y}; }
    [[nodiscard]] Vector2 Max() const { return {x + width, y + height}; }
    [[nodiscard]] Vector2 Size() const { return {width, height}; }
    [[nodiscard]] Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

class RectTransform : public UiBehaviour {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Size minus the size of the anchor rectangle (equal to the size when both anchors meet).
    Vector2 sizeDelta{100.0f, 100.0f};

    // The rectangle in this object's local space (the pivot is the origin).
    [[nodiscard]] UiRect Rect() const;
    [[nodiscard]] float Width() const { return Rect().width; }
    [[nodiscard]] float Height() const { return Rect().height; }

    [[nodiscard]] Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Distance of the lower-left / upper-right corner from the lower-left / upper-right anchor.
    [[nodiscard]] Vector2 OffsetMin() const;
    [[nodiscard]] Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    // Makes the size along one axis `size`, keeping the anchors and the pivot's place.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors on all four sides of the parent with zero offsets: the same rectangle as the parent.
    void Stretch();

    // The corners in world space (screen pixels for a screen-space canvas): bottom-left,
    // top-left, top-right, bottom-right.
    [[nodiscard]] std::array<Vector3, 4> WorldCorners() const;
    [[nodiscard]] Vector2 ScreenCenter() const;
    // The screen point in this rectangle's local space; nullopt when the element is edge-on.
    [[nodiscard]] std::optional<Vector2> ScreenToLocal(Vector2 screenPoint) const;
    [[nodiscard]] bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The parent's RectTransform, or null at a root or under a 3D object.
    [[nodiscard]] RectTransform* ParentRect() const;

    // Applies a moved anchor reference to the local position (see the header comment). Queries
    // call it themselves; the interface pass calls it top-down once per pass.
    void Sync() const;

    void Awake() override { Sync(); }
    [[nodiscard]] RectTransform* AsRectTransform() override { return this; }

private:
    friend class Canvas;
    friend struct UiPassAccess;
    [[nodiscard]] Vector2 AnchorReference() const;
    [[nodiscard]] static Vector2 AnchorReference(const RectTransform& self, const RectTransform* parent);

    mutable Vector2 lastReference_{0, 0};
    mutable ObjectId lastParent_;
    mutable bool synced_ = false;
    // Parent lookups are the hot path of every layout query; the cache is checked against the
    // registry and the current parent on each use.
    mutable RectTransform* parentRect_ = nullptr;
    mutable ObjectId parentRectId_;
    // Set by the interface pass: this element's entry in the pass in progress.
    mutable std::uint32_t passId_ = 0;
    mutable int passNode_ = -1;
};

} // namespace Engine
