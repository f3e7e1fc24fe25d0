#pragma once
// Mask: children of this object are drawn only inside the Graphic on the same object (its
// triangles, through the stencil buffer; a text graphic masks with its glyphs, so the renderer
// discards transparent texels when it writes the stencil) and receive the pointer only inside
// its rectangle. Without a Graphic on the object the mask does nothing.
//
//   panel.AddComponent<Image>();
//   panel.AddComponent<Mask>().showMaskGraphic = false; // clip only, draw nothing itself

#include "engine/ui/UiBehaviour.h"

namespace Engine {

class Mask : public UiBehaviour {
public:
    bool showMaskGraphic = true;

    [[nodiscard]] Mask* AsMask() override { return this; }
};

} // namespace Engine
