#pragma once
// TextFitWaiver: marks a label whose look is meant to break a rule of the text-fit check (a
// decorative word that bleeds out of its box, a counter drawn on purpose over an icon). Put it on
// the label's object with the reason; TextFit then skips the waived rules for that label only.
//
//   auto& waiver = label.gameObject().AddComponent<TextFitWaiver>();
//   waiver.reason = "the shine sweeps past the title's edges on purpose";
//   waiver.box = true;

#include "engine/core/Component.h"

#include <string>

namespace Engine {

class TextFitWaiver : public Component {
public:
    // Why this label may break the rules below; a waiver without one lifts nothing.
    std::string reason;
    bool box = false;     // may leave its own rectangle
    bool screen = false;  // may be cut by the screen, the safe area or the banner strip
    bool overlap = false; // may overlap other labels and images
    bool size = false;    // may be drawn below the minimum text size
};

} // namespace Engine
