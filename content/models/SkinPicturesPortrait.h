#pragma once
// The head and shoulders of a skin's look as flat shapes, for the skin pictures (SkinPictures.cpp):
// hair colour and style, skin tone, eye colour and lashes, the top's colour and cut, the dress
// collar and the accessory. Shapes come in paint order on the 128-unit design square; the head
// sits in the upper middle and the shoulders run out at the bottom edge.
//
//   for (const Pictures::Shape& shape : Pictures::PortraitShapes(Models::LookOf("girl_03")))
//       canvas.Paint(shape.color, shape.box, shape.sdf);

#include "content/models/SkinLooks.h"
#include "content/models/SkinPicturesCanvas.h"

#include <vector>

namespace Velmora::Content::Models::Pictures {

struct Shape {
    Color color;
    Box box; // nothing of the shape lies outside it (design units)
    Sdf sdf;
};

[[nodiscard]] std::vector<Shape> PortraitShapes(const SkinLook& look);

} // namespace Velmora::Content::Models::Pictures
