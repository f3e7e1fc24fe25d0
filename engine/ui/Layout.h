#pragma once
// Automatic layout: elements report the sizes they want, controllers (layout groups, content
// size fitters) size and place rectangles from them.
//
// The interface pass rebuilds layout every frame in four passes over each canvas's tree:
// horizontal inputs bottom-up, horizontal sizes top-down, then the same vertically, so a label's
// preferred height sees the width its parent just gave it. Ui::RebuildLayout(rect) runs the
// same passes on one subtree at once, for code that reads sizes in the same frame.
//
// Sizes: min (never less), preferred (wanted), flexible (share of the space left over,
// relative to siblings). A value below zero means "not set". When several components of an
// object report sizes, the ones with the highest priority win and among them the largest value
// counts; a LayoutElement overrides everything it sets.

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called bottom-up before the sizes are read (groups add up their children here).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    [[nodiscard]] virtual float MinWidth() const { return 0.0f; }
    [[nodiscard]] virtual float PreferredWidth() const { return 0.0f; }
    [[nodiscard]] virtual float FlexibleWidth() const { return -1.0f; }
    [[nodiscard]] virtual float MinHeight() const { return 0.0f; }
    [[nodiscard]] virtual float PreferredHeight() const { return 0.0f; }
    [[nodiscard]] virtual float FlexibleHeight() const { return -1.0f; }
    [[nodiscard]] virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // Called top-down after the inputs of that axis were calculated.
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Controllers that size their own rectangle (fitters) run before those that place children.
    [[nodiscard]] virtual bool IsSelfController() const { return false; }
};

// Overrides the sizes the other components of its object report.
class LayoutElement : public UiBehaviour, public ILayoutElement {
public:
    // Laid out by no group (the group skips it; its rectangle stays where it is).
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    [[nodiscard]] float MinWidth() const override { return minWidth; }
    [[nodiscard]] float PreferredWidth() const override { return preferredWidth; }
    [[nodiscard]] float FlexibleWidth() const override { return flexibleWidth; }
    [[nodiscard]] float MinHeight() const override { return minHeight; }
    [[nodiscard]] float PreferredHeight() const override { return preferredHeight; }
    [[nodiscard]] float FlexibleHeight() const override { return flexibleHeight; }
    [[nodiscard]] int LayoutPriority() const override { return 1; }
    [[nodiscard]] ILayoutElement* AsLayoutElement() override { return this; }
};

class LayoutUtility {
public:
    // axis 0 = horizontal, 1 = vertical. Preferred is never below min; flexible defaults to 0.
    [[nodiscard]] static float GetMinSize(const RectTransform& rect, int axis);
    [[nodiscard]] static float GetPreferredSize(const RectTransform& rect, int axis);
    [[nodiscard]] static float GetFlexibleSize(const RectTransform& rect, int axis);
    // An active object with a RectTransform and no LayoutElement that ignores layout.
    [[nodiscard]] static bool TakesPartInLayout(const RectTransform& rect);
};

} // namespace Engine
