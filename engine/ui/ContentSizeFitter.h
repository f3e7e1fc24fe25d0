#pragma once
// ContentSizeFitter: sizes its own rectangle to the layout size of its object's content (a
// label's text, a layout group's children), per axis.
//
//   auto& fitter = balloon.AddComponent<ContentSizeFitter>();
//   fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize; // width follows the text
//
// Unconstrained leaves that axis alone. The pivot stays in place, so a pivot on the left edge
// makes the rectangle grow to the right.

#include "engine/ui/Layout.h"

namespace Engine {

class ContentSizeFitter : public UiBehaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    [[nodiscard]] bool IsSelfController() const override { return true; }
    [[nodiscard]] ILayoutController* AsLayoutController() override { return this; }

private:
    void Fit(int axis);
};

} // namespace Engine
