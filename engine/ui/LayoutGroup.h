#pragma once
// Horizontal and vertical layout groups: place the active children of their object in a row or
// a column, with padding inside the group's rectangle and spacing between children.
//
//   auto& row = content.AddComponent<VerticalLayoutGroup>();
//   row.padding = {20, 20, 10, 10};          // left, right, top, bottom
//   row.spacing = 8;
//   row.childAlignment = TextAnchor::UpperCenter;
//   row.childControlHeight = true;          // children get their preferred heights
//
// With childControl{Width,Height} a child's size along that axis is set from its layout sizes
// (min, preferred, flexible); otherwise its current size is kept and only its position is set.
// childForceExpand makes every child flexible, so the children share the space left over.
// The group reports the sum of its children's sizes (plus padding and spacing) as its own
// min and preferred size, so a ContentSizeFitter on the group's object fits it to its content.
// Children placed by a group have their anchors and pivot position set by the group.

#include "engine/ui/Layout.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace Engine {

struct UiPadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

class HorizontalOrVerticalLayoutGroup : public UiBehaviour, public ILayoutElement, public ILayoutController {
public:
    UiPadding padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

    [[nodiscard]] float MinWidth() const override { return totals_[0].min; }
    [[nodiscard]] float PreferredWidth() const override { return totals_[0].preferred; }
    [[nodiscard]] float FlexibleWidth() const override { return totals_[0].flexible; }
    [[nodiscard]] float MinHeight() const override { return totals_[1].min; }
    [[nodiscard]] float PreferredHeight() const override { return totals_[1].preferred; }
    [[nodiscard]] float FlexibleHeight() const override { return totals_[1].flexible; }

    [[nodiscard]] ILayoutElement* AsLayoutElement() override { return this; }
    [[nodiscard]] ILayoutController* AsLayoutController() override { return this; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Totals {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };
    struct ChildSizes {
        float min;
        float preferred;
        float flexible;
    };
    [[nodiscard]] std::vector<RectTransform*> Children() const;
    [[nodiscard]] ChildSizes SizesOf(const RectTransform& child, int axis) const;
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    [[nodiscard]] float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, bool setSize);

    bool vertical_;
    Totals totals_[2];
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace Engine
