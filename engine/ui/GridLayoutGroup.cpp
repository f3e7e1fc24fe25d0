/*
 * Arranges child rectangles in a fixed-width grid and reports the space that grid takes. Each pass
 * gathers the children afresh, derives rows and columns from their count, and works on one axis at
 * a time: the calculate methods store a size for the layout getters, while placement recomputes
 * the block itself and writes anchors, size and position into the children.
 */
#include "GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiPass.h"

#include <algorithm>

namespace Engine {

std::vector<RectTransform*> GridLayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    // When the layout pass supplies the list, it is returned as it is; otherwise the direct
    // children are walked in sibling order, skipping those without a RectTransform or outside the
    // layout.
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

int GridLayoutGroup::ColumnsFor(int count) const {
    // Fewer children than columns use only as many columns as there are children, so an aligned
    // block is not widened by empty cells. A columns value below 1 counts as 1.
    return std::clamp(count, 0, std::max(1, columns));
}

int GridLayoutGroup::RowsFor(int count) const {
    const int perRow = std::max(1, columns);
    // Division rounded up: 7 children at 3 per row give (7 + 2) / 3 = 3 rows, and none give 0.
    return (count + perRow - 1) / perRow;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    const int n = static_cast<int>(Children().size());
    const int cols = ColumnsFor(n);
    // Gaps lie only between cells, hence one fewer than the columns; the max stops an empty grid
    // from subtracting a gap.
    size_[0] = padding.left + padding.right + static_cast<float>(cols) * cellSize.x +
               static_cast<float>(std::max(0, cols - 1)) * spacing.x;
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(Children().size());
    const int rows = RowsFor(n);
    size_[1] = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
               static_cast<float>(std::max(0, rows - 1)) * spacing.y;
}

void GridLayoutGroup::Place(int axis) {
    auto* self = GetComponent<RectTransform>();
    if (self == nullptr) {
        return;
    }
    const auto children = Children();
    const int n = static_cast<int>(children.size());
    const int perRow = std::max(1, columns);
    const int cells = axis == 0 ? ColumnsFor(n) : RowsFor(n);
    const float cell = cellSize[axis];
    const float gap = spacing[axis];
    const float block = static_cast<float>(cells) * cell + static_cast<float>(std::max(0, cells - 1)) * gap;
    const float before = axis == 0 ? padding.left : padding.top;
    const float after = axis == 0 ? padding.right : padding.bottom;
    const float surplus = self->Rect().Size()[axis] - block - before - after;
    // Only spare room is shared out by the alignment; a block too big for the rectangle starts at
    // the padding and overflows the far side. With width 1020, no padding, three 300 cells and 30
    // gaps, the block is 960, so a fraction of 0.5 starts it at 30.
    const float start = before + std::max(0.0f, surplus) * AnchorFraction(childAlignment, axis);
    for (int i = 0; i < n; ++i) {
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        const int index = axis == 0 ? i % perRow : i / perRow;
        const float pos = start + static_cast<float>(index) * (cell + gap);
        // Anchored to the grid's top-left corner; x grows right, y grows down.
        child.anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
        child.anchorMax[axis] = child.anchorMin[axis];
        child.sizeDelta[axis] = cell;
        Vector2 anchored = child.AnchoredPosition();
        // The anchored position is that of the child's pivot, so the pivot's offset inside the
        // cell is added. Down the grid the sign flips: for row 1 with 360 cells, 30 gaps, start 0
        // and pivot 0.5, pos is 390 and y becomes -390 - 180 = -570.
        anchored[axis] =
            axis == 0 ? pos + cell * child.pivot[axis] : -pos - cell * (1.0f - child.pivot[axis]);
        child.SetAnchoredPosition(anchored);
    }
}

} // namespace Engine
