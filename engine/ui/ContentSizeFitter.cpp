/*
 * Sizes one axis of the object's own rectangle to its minimum or preferred layout size; the axis
 * number (0 horizontal, 1 vertical) is cast straight to RectTransform::Axis, so the two numberings
 * must agree.
 */
#include "ContentSizeFitter.h"

#include "engine/core/GameObject.h"

namespace Engine {

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = GetComponent<RectTransform>();
    if (mode == FitMode::Unconstrained || rt == nullptr) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

} // namespace Engine
