/*
 * Measures a row or column of children and then places them, one axis at a time. CalcAlongAxis
 * stores the group's totals for an axis, and SetChildrenAlongAxis later divides the real size
 * using them, so the calculation must run first and the children should not change in between.
 * Both share one code path for either direction: along the group's direction sizes add up, across
 * it the largest child counts.
 */
#include "LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiPass.h"

#include <algorithm>

namespace Engine {

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    // During a layout pass the list may come from the pass itself; when that call returns false,
    // the transform's children are walked instead.
    if (const auto* self = GetComponent<RectTransform>();
        self != nullptr && UiDetail::PassLayoutChildren(*self, out)) {
        return out;
    }
    const Transform& t = transform();
    out.reserve(static_cast<std::size_t>(t.ChildCount()));
    for (int i = 0; i < t.ChildCount(); ++i) {
        auto* rt = t.GetChild(i)->gameObject().GetComponent<RectTransform>();
        if (rt != nullptr && LayoutUtility::TakesPartInLayout(*rt)) {
            out.push_back(rt);
        }
    }
    return out;
}

HorizontalOrVerticalLayoutGroup::ChildSizes
HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSizes s{};
    if (control) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // An uncontrolled child counts with its current size as both min and preferred, so it is
        // never planned smaller than it is. Force expand can still give it a larger slot, in which
        // it is only positioned.
        s.min = s.preferred = child.Rect().Size()[axis];
        s.flexible = 0;
    }
    if (expand) {
        s.flexible = std::max(s.flexible, 1.0f);
    }
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    CalcAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float combinedPadding = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    // True when the axis runs across the group's direction: the width of a column or the height of
    // a row.
    const bool alongOtherAxis = vertical_ != (axis == 1);
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    const auto children = Children();
    for (RectTransform* child : children) {
        const ChildSizes s = SizesOf(*child, axis);
        if (alongOtherAxis) {
            totalMin = std::max(s.min + combinedPadding, totalMin);
            totalPreferred = std::max(s.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        }
    }
    // The loop adds a spacing after each child, one too many. Three children of 50 with spacing 10
    // and padding 5 + 5 give 10 + 180 - 10 = 180. An empty group keeps just its padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totals_[axis] = {totalMin, std::max(totalMin, totalPreferred), totalFlexible};
}

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace = requiredSpaceWithoutPadding +
                                (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    const float available = GetComponent<RectTransform>()->Rect().Size()[axis];
    // With 200 available, padding 10 + 10 and 100 required, the surplus is 80, and a fraction of
    // 0.5 starts the content at 10 + 40 = 50. A negative surplus moves the start back, so centred
    // content overflows both sides equally. The caller has already checked that the RectTransform
    // exists.
    const float surplus = available - requiredSpace;
    return (axis == 0 ? padding.left : padding.top) + surplus * AnchorFraction(childAlignment, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size,
                                                        bool setSize) {
    // Anchored to the group's top-left corner on this axis; x grows right, y grows down.
    child.anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
    // With both anchors on one point, sizeDelta on this axis is the size itself, not an offset
    // from the parent's size.
    child.anchorMax[axis] = child.anchorMin[axis];
    if (setSize) {
        child.sizeDelta[axis] = size;
    }
    Vector2 anchored = child.AnchoredPosition();
    // Converts the distance to the near edge into a pivot position. With pos 10, size 100 and
    // pivot 0.5, x becomes 60 and y becomes -60. The other axis keeps its value.
    anchored[axis] = axis == 0 ? pos + size * child.pivot[axis] : -pos - size * (1.0f - child.pivot[axis]);
    child.SetAnchoredPosition(anchored);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    auto* self = GetComponent<RectTransform>();
    if (self == nullptr) {
        return;
    }
    const float size = self->Rect().Size()[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AnchorFraction(childAlignment, axis);
    const bool alongOtherAxis = vertical_ != (axis == 1);
    const auto children = Children();
    if (alongOtherAxis) {
        const float innerSize =
            size - (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
        for (RectTransform* child : children) {
            const ChildSizes s = SizesOf(*child, axis);
            // A flexible child may fill the inner size, others stop at their preferred size. With
            // an inner size of 180, min 20 and preferred 100, the result is 180 if flexible and
            // 100 if not.
            const float required = std::clamp(innerSize, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required, true);
            } else {
                const float current = child->Rect().Size()[axis];
                // The child keeps its size and is aligned inside the slot it would have been
                // given.
                SetChildAlongAxis(*child, axis, start + (required - current) * alignment, current, false);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const Totals& t = totals_[axis];
    const float surplus = size - t.preferred;
    if (surplus > 0) {
        if (t.flexible == 0) {
            // Nobody takes the spare room, so the whole run of children is shifted by the
            // alignment. Padding is subtracted because StartOffset adds it again.
            pos = StartOffset(axis, t.preferred - (axis == 0 ? padding.left + padding.right
                                                             : padding.top + padding.bottom));
        } else {
            // Spare room per unit of flexibility: size 300, preferred 200 and a flexible total of
            // 2 give 50, so a child with flexible 1 grows by 50.
            flexibleMultiplier = surplus / t.flexible;
        }
    }
    // Between min and preferred, all children shrink by the same proportion: with min 100,
    // preferred 200 and size 150 each sits halfway. Below the min total the factor is 0 and the
    // children overflow at their min sizes. Equal totals are handled apart to avoid dividing by
    // zero.
    const float minMaxLerp =
        t.min != t.preferred ? Math::Clamp01((size - t.min) / (t.preferred - t.min)) : 0.0f;
    for (RectTransform* child : children) {
        const ChildSizes s = SizesOf(*child, axis);
        const float childSize = Math::Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize, true);
        } else {
            const float current = child->Rect().Size()[axis];
            SetChildAlongAxis(*child, axis, pos + (childSize - current) * alignment, current, false);
        }
        // Advances by the planned slot, not by the child's kept size, so uncontrolled children
        // stay in step with the totals.
        pos += childSize + spacing;
    }
}

} // namespace Engine
