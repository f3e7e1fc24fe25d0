#pragma once
// GridLayoutGroup: places the active children of its object in cells of one size, row by row
// from the top-left, a fixed number of columns wide.
//
//   auto& grid = content.AddComponent<GridLayoutGroup>();
//   grid.cellSize = {300, 360};
//   grid.spacing = {30, 30};
//   grid.columns = 3;
//   grid.childAlignment = TextAnchor::UpperCenter;   // the block of cells centred across
//   content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
//
// Every child gets the cell size. The group reports the size of its whole block of cells (plus
// padding) as its min and preferred size, so a ContentSizeFitter grows its object with its rows,
// which is what a scroll view's content needs. Children placed by the grid have their anchors
// and position set by it.

#include "engine/math/Math.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace Engine {

class GridLayoutGroup : public UiBehaviour, public ILayoutElement, public ILayoutController {
public:
    UiPadding padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    int columns = 2; // at least 1
    // Where the block of cells sits when the rectangle is larger than the block.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { Place(0); }
    void SetLayoutVertical() override { Place(1); }

    [[nodiscard]] float MinWidth() const override { return size_[0]; }
    [[nodiscard]] float PreferredWidth() const override { return size_[0]; }
    [[nodiscard]] float MinHeight() const override { return size_[1]; }
    [[nodiscard]] float PreferredHeight() const override { return size_[1]; }

    [[nodiscard]] ILayoutElement* AsLayoutElement() override { return this; }
    [[nodiscard]] ILayoutController* AsLayoutController() override { return this; }

    // Rows and columns actually used by `count` children.
    [[nodiscard]] int ColumnsFor(int count) const;
    [[nodiscard]] int RowsFor(int count) const;

private:
    [[nodiscard]] std::vector<RectTransform*> Children() const;
    void Place(int axis);

    float size_[2] = {0, 0};
};

} // namespace Engine
