// The shop pictures of the furniture, drawn in software like the skin pictures: a front view of
// each piece (a swatch for the floors and walls) in the colours of its model, the same drawing
// on a pastel disc as its small icon, and a white glyph per slot for the shop's tabs.

#include "content/models/FurniturePictures.h"

#include "content/models/SkinPicturesCanvas.h"
#include "engine/render/Sprite.h"

#include <array>
#include <cmath>
#include <vector>

namespace Velmora::Content::Models {
namespace {

using namespace Pictures;
using Engine::Color;
using Engine::Vector2;

// Each Paint call in these pictures gets the full design square, so the box cuts nothing off.
// Where a shape must be trimmed, its own distance function does it.
const Box Whole{{0, 0}, {DesignSize, DesignSize}};

// A coloured region: `sdf` gives the signed distance from a point to the shape's edge. A Drawing
// is painted from first to last, so its order is the layering and later shapes cover earlier ones.
struct Shape {
    Color color;
    Sdf sdf;
};
using Drawing = std::vector<Shape>;

Color C(unsigned rgb, float a = 1.0f) {
    return Color::Hex(rgb, a);
}
// `half` is measured from the centre, so Rect({64, 76}, {46, 7}) spans x 18 to 110 and y 69 to 83.
// The values are captured by copy, as the returned function outlives this call; the helpers below
// do the same.
Sdf Rect(Vector2 c, Vector2 half, float r = 3) {
    return [=](Vector2 p) {
        return RoundedBox(p, c, half, r);
    };
}
Sdf Disc(Vector2 c, float r) {
    return [=](Vector2 p) {
        return Circle(p, c, r);
    };
}
Sdf Line(Vector2 a, Vector2 b, float t) {
    return [=](Vector2 p) {
        return Segment(p, a, b, t);
    };
}
// A heart of about `s` units across, its point at the bottom.
Sdf HeartShape(Vector2 c, float s) {
    return [=](Vector2 p) {
        // With s = 100 the lobes have radius 28 and sit 22 to either side, so the heart is 100
        // wide. It runs from 40 above `c` to 48 below it, which means `c` isn't quite the middle.
        const float r = s * 0.28f;
        const float lobes = std::min(Circle(p, c + Vector2{-s * 0.22f, s * 0.12f}, r),
                                     Circle(p, c + Vector2{s * 0.22f, s * 0.12f}, r));
        const std::array<Vector2, 3> tip{c + Vector2{-s * 0.47f, s * 0.04f},
                                         c + Vector2{s * 0.47f, s * 0.04f}, c + Vector2{0, -s * 0.48f}};
        // The smaller of two distances is the union of the shapes, so the two circles and the
        // triangle merge into one outline with no inner edges.
        return std::min(lobes, Polygon(p, tip));
    };
}
// The callers list corners in both turning directions, so Polygon has to go on accepting either.
Sdf Tri(Vector2 a, Vector2 b, Vector2 c) {
    return [=](Vector2 p) {
        return Polygon(p, std::array<Vector2, 3>{a, b, c});
    };
}

// A soft shadow under a standing piece.
Shape Shadow(float width) {
    // `width` is half the shadow's width: Shadow(30) is 60 wide and covers y 10 to 18. It stands
    // first in each drawing that uses it, so the feet are painted over it.
    return {C(0x5A4660, 0.16f), [=](Vector2 p) {
                return RoundedBox(p, {64, 14}, {width, 4}, 4);
            }};
}

// Follows the branches of the model's Table, with 1 to 4 explicit and the rest sharing the
// default. A new table style needs a case in both places, or its picture will show the dining
// table.
Drawing TableDrawing(int style) {
    switch (style) {
    case 1:
        // The grey strip comes after the white top and covers just its lowest part, y 69 to 73 of
        // 69 to 83, which reads as a shaded edge. Before the top it would be hidden.
        return {Shadow(30),
                {C(0xB7A3EE), Rect({64, 17}, {22, 4})},
                {C(0xB7A3EE), Rect({64, 45}, {5, 28})},
                {C(0xFFFFFF), Rect({64, 76}, {46, 7}, 7)},
                {C(0xE6E0F2), Rect({64, 71}, {44, 2})},
                {C(0xFFF4D6), Rect({78, 90}, {7, 8}, 2)}};
    case 2:
        // Legs go first because the top, from y 72, has to cover their ends at 74. The bowl and
        // then the apples follow, each over the one before.
        return {Shadow(46),
                {C(0xB9825A), Rect({28, 44}, {5, 30}, 1)},
                {C(0xB9825A), Rect({100, 44}, {5, 30}, 1)},
                {C(0xD9A173), Rect({64, 78}, {50, 6}, 3)},
                {C(0xFFF1A8), Rect({64, 78}, {10, 6.5f}, 0)},
                {C(0x9FE0C4), Disc({64, 90}, 10)},
                {C(0xFF7A85), Disc({58, 96}, 6)},
                {C(0xFF7A85), Disc({70, 97}, 6)}};
    case 3:
        // The glass is translucent and overlaps the rim between y 75 and 77, so the silver shows
        // through there. That works only while the rim is painted first.
        return {Shadow(44),
                {C(0xC9CFDD), Line({30, 70}, {40, 16}, 3)},
                {C(0xC9CFDD), Line({98, 70}, {88, 16}, 3)},
                {C(0xE3E7F2), Rect({64, 74}, {52, 3}, 2)},
                {C(0xBFE8FF, 0.8f), Rect({64, 79}, {52, 4}, 3)},
                {C(0x9CCBFF, 0.85f), Rect({46, 92}, {6, 10}, 3)},
                {C(0xFF8FB1), Disc({46, 106}, 7)}};
    case 4:
        // The stem reaches y 72 but the heart's point is at about 49.5, so the heart must come
        // later to hide the upper stem.
        return {Shadow(30),
                {C(0xFFFFFF), Rect({64, 17}, {24, 4})},
                {C(0xF4EEF8), Rect({64, 44}, {6, 28})},
                {C(0xFF8FB1), HeartShape({64, 86}, 76)},
                {C(0xFFF4D6), Rect({64, 96}, {12, 8}, 3)},
                {C(0xFF4F6D), Disc({64, 107}, 4)}};
    default: {
        // A named list, since the loop below still has to add the candles; the other styles return
        // theirs directly.
        Drawing d{Shadow(54),
                  {C(0x9A6A4F), Rect({24, 40}, {5, 26}, 1)},
                  {C(0x9A6A4F), Rect({104, 40}, {5, 26}, 1)},
                  {C(0xFFFFFF), Rect({64, 66}, {56, 10}, 3)},
                  {C(0x9A6A4F), Rect({64, 78}, {58, 4}, 2)}};
        for (int i = -1; i <= 1; ++i) {
            // Candles stand at x 42, 64 and 86. In each, the holder ends at y 86, the candle runs
            // from 85 to 103 and the flame starts at 103.5.
            const float x = 64 + 22.0f * static_cast<float>(i);
            d.push_back({C(0xF2C94C), Rect({x, 84}, {5, 2}, 1)});
            d.push_back({C(0xFFF4D6), Rect({x, 94}, {3, 9}, 1)});
            d.push_back({C(0xFFD36B), Disc({x, 107}, 3.5f)});
        }
        return d;
    }
    }
}

Drawing ChairDrawing(int style) {
    // Seen from the front, so the back is painted first and the seat over its lower end. The legs
    // have a darker tone than the seat, to stay distinct where they meet it.
    switch (style) {
    case 1:
        return {Shadow(28),
                {C(0xE6B98F), Rect({64, 88}, {24, 26}, 4)},
                {C(0xE6B98F), Rect({64, 56}, {30, 5}, 3)},
                {C(0xD6A47A), Rect({40, 32}, {4, 22}, 1)},
                {C(0xD6A47A), Rect({88, 32}, {4, 22}, 1)}};
    case 2:
        // The picture shows the pink cushion, while the model's pair has one blue and one pink.
        return {Shadow(30),
                {C(0xC98B5E), Rect({64, 90}, {28, 28}, 5)},
                {C(0xFFA8C5), Rect({64, 90}, {20, 20}, 6)},
                {C(0xC98B5E), Rect({64, 56}, {32, 6}, 3)},
                {C(0xFFA8C5), Rect({64, 63}, {29, 4}, 3)},
                {C(0xB07448), Rect({38, 30}, {4.5f, 22}, 1)},
                {C(0xB07448), Rect({90, 30}, {4.5f, 22}, 1)}};
    case 3:
        // Corner radii equal to the half width, 12 on the arms, turn the rectangles into fully
        // rounded bars.
        return {Shadow(44),
                {C(0x9FE0C4), Rect({64, 76}, {40, 34}, 20)},
                {C(0x86D2B4), Rect({26, 54}, {12, 24}, 12)},
                {C(0x86D2B4), Rect({102, 54}, {12, 24}, 12)},
                {C(0x9FE0C4), Rect({64, 44}, {30, 14}, 8)},
                {C(0xFFF1A8), Rect({64, 78}, {16, 14}, 6)}};
    case 4:
        // The heart's point comes down to about y 63, and the cushion, painted later from 59 to
        // 65, covers it, so the heart seems to rise from behind the seat.
        return {Shadow(28),
                {C(0xFF8FB1), HeartShape({64, 92}, 60)},
                {C(0xFFFFFF), Rect({64, 56}, {30, 5}, 4)},
                {C(0xFFC2D6), Rect({64, 62}, {27, 3}, 3)},
                {C(0xF0E8F4), Rect({42, 32}, {3.5f, 22}, 1)},
                {C(0xF0E8F4), Rect({86, 32}, {3.5f, 22}, 1)}};
    default:
        // The crown's disc spans y 115 to 127 over a back ending at 120, so it is half sunk into
        // the velvet, as in the model.
        return {Shadow(32),
                {C(0xB04A7A), Rect({64, 84}, {26, 36}, 8)},
                {C(0xF2C94C), Disc({64, 121}, 6)},
                {C(0xF2C94C), Rect({64, 50}, {32, 3}, 2)},
                {C(0xB04A7A), Rect({64, 56}, {30, 6}, 4)},
                {C(0xF2C94C), Rect({40, 28}, {4, 20}, 2)},
                {C(0xF2C94C), Rect({88, 28}, {4, 20}, 2)}};
    }
}

// A square swatch with rounded corners; `inside` clips the pattern to it.
constexpr Vector2 SwatchCentre{64, 64};
// Half sizes again, so the swatch covers 12 to 116 both ways. The spacing of the floor patterns is
// worked out from these limits.
constexpr Vector2 SwatchHalf{52, 52};
// Serves two purposes: as a shape of its own for the base colour, and as the mask in Clipped.
// Base, mask and outline therefore share one edge.
float InSwatch(Vector2 p) {
    return RoundedBox(p, SwatchCentre, SwatchHalf, 12);
}
Sdf Clipped(Sdf shape) {
    // The wrapped function is moved into the closure, which then owns it. A point counts as inside
    // only when it is within both the shape and the swatch, so patterns may run past the edge and
    // still be cut at the rounded corners.
    return [shape = std::move(shape)](Vector2 p) {
        return Intersect(shape(p), InSwatch(p));
    };
}

// Builds from the bottom up: the base swatch, then the pattern, then the outline shared by all
// styles.
Drawing FloorDrawing(int style) {
    Drawing d;
    switch (style) {
    case 1:
        d.push_back({C(0xF3D6B3), InSwatch});
        for (int i = 0; i < 5; i += 2) {
            // The step of 2 paints every other board over the lighter base. Boards are 21 apart,
            // so i = 0, 2 and 4 give centres 22, 64 and 106. Their half height of 60 exceeds the
            // swatch's 52, and the clip trims it.
            d.push_back({C(0xE9C194), Clipped(Rect({22.0f + 21 * static_cast<float>(i), 64}, {10, 60}, 0))});
        }
        for (int i = 0; i < 6; ++i) {
            // Joints lie at 12, 33, 54 and so on, halfway between the board centres. The last, at
            // 117, is outside the swatch and gets clipped away.
            d.push_back(
                {C(0xD9AD80), Clipped(Rect({12.0f + 21 * static_cast<float>(i), 64}, {0.8f, 60}, 0))});
        }
        break;
    case 2:
        d.push_back({C(0xFFFFFF), InSwatch});
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                // Four tiles of 26 fill the 104 units of the swatch exactly, from 12 to 116. Two
                // mint tiles land in corners, where the clip rounds them.
                if ((i + j) % 2 == 0) {
                    d.push_back({C(0xA8E6CF), Clipped(Rect({25.0f + 26 * static_cast<float>(i),
                                                            25.0f + 26 * static_cast<float>(j)},
                                                           {13, 13}, 0))});
                }
            }
        }
        break;
    case 3:
        d.push_back({C(0xF9C5D8), InSwatch});
        // The radius equals the half height, so the ends are full half circles. The rug spans x 24
        // to 104, well within the swatch, and needs no clip.
        d.push_back({C(0xFFF4E6), [](Vector2 p) {
                         return RoundedBox(p, {64, 64}, {40, 30}, 30);
                     }});
        d.push_back({C(0xFF9EBB), [](Vector2 p) {
                         return RoundedBox(p, {64, 64}, {30, 21}, 21);
                     }});
        break;
    case 4:
        d.push_back({C(0xCDBEF5), InSwatch});
        for (int i = 0; i < 9; ++i) {
            // The same turn and square root as the model's star floor, with nine stars. The
            // furthest centre is about 40 from the middle and its disc ends at 45, short of the
            // swatch's 52, so no clip is needed.
            const float a = static_cast<float>(i) * 2.39996f;
            const float r = 8 + 34 * std::sqrt(static_cast<float>(i) / 9.0f);
            d.push_back({C(0xFFF1A8), Disc({64 + r * std::cos(a), 64 + r * std::sin(a)}, 5)});
        }
        break;
    default:
        d.push_back({C(0xF7F3F8), InSwatch});
        // Both ends of the vein lie beyond the swatch, so the clip makes it run right up to the
        // edge.
        d.push_back({C(0xE8E0EC), Clipped(Line({10, 30}, {118, 100}, 1))});
        d.push_back({C(0xF2C94C), [](Vector2 p) {
                         return Outline(RoundedBox(p, {64, 64}, {44, 44}, 8), 2);
                     }});
        d.push_back({C(0xFF9EBB), HeartShape({64, 62}, 54)});
        break;
    }
    // The outline goes last so that no pattern can cover it. It is translucent and darkens
    // whatever colour lies beneath.
    d.push_back({C(0x5A4660, 0.18f), [](Vector2 p) {
                     return Outline(InSwatch(p), 1.2f);
                 }});
    return d;
}

Drawing WallDrawing(int style) {
    // The model's palette without frame and curtain, since the swatch shows no window. The rows
    // must keep the same order as in Walls.
    struct Palette {
        unsigned wall, lower, rail, accent;
    };
    static constexpr Palette Palettes[] = {{0xDCD0F4, 0xF3EEFC, 0xFFFFFF, 0xFF8FB1},
                                           {0xFFE0EA, 0xFFFFFF, 0xFFB3C9, 0xFFB3C9},
                                           {0xCFF1E4, 0xFFFFFF, 0x9FE0C4, 0xFFFFFF},
                                           {0x5B5EA6, 0x464A8C, 0xFFF1A8, 0xFFF1A8},
                                           {0xFFF4E6, 0xF6E3CC, 0xF2C94C, 0xFF8FB1}};
    // Indexed as in Walls: `style` starts at 1, and numbers above 5 wrap round to the first
    // colours but get no pattern.
    const Palette& p = Palettes[(style - 1) % 5];
    Drawing d{{C(p.wall), InSwatch}};
    switch (style) {
    case 2:
        for (int i = 0; i < 5; ++i) {
            // Stripes stand at x 20, 42, 64, 86 and 108 and run the full height. The lower panel
            // is painted after them and hides the part below the rail.
            d.push_back({C(p.accent), Clipped(Rect({20.0f + 22 * static_cast<float>(i), 64}, {5, 60}, 0))});
        }
        break;
    case 3:
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 3; ++j) {
                d.push_back(
                    {C(p.accent), Disc({26.0f + 25 * static_cast<float>(i) + 12 * static_cast<float>(j % 2),
                                        58.0f + 22 * static_cast<float>(j)},
                                       4)});
            }
        }
        break;
    case 4:
        for (int i = 0; i < 10; ++i) {
            // The remainders scatter the stars in a fixed way: star 3 gets 111 % 90 = 21 and 69 %
            // 56 = 13, so it lands at (41, 69). Starting at y 56 keeps them above the rail.
            d.push_back({C(p.accent), Disc({20.0f + static_cast<float>((i * 37) % 90),
                                            56.0f + static_cast<float>((i * 23) % 56)},
                                           2.2f)});
        }
        d.push_back({C(0xFFF4C2), Disc({92, 96}, 10)});
        // A disc in the wall's own colour, moved by (6, 4), bites into the moon and leaves a
        // crescent. It has to follow the moon directly and keep the wall colour; stars beneath it
        // disappear as well.
        d.push_back({C(p.wall), Disc({98, 100}, 9)});
        break;
    case 5:
        for (int i = 0; i < 3; ++i) {
            d.push_back({C(p.accent), HeartShape({34.0f + 30 * static_cast<float>(i), 96}, 16)});
        }
        break;
    default:
        break;
    }
    // Covers y 0 to 44, of which the clip keeps the part from 12 up. The rail then runs from 41 to
    // 47 and hides the seam.
    d.push_back({C(p.lower), Clipped(Rect({64, 22}, {60, 22}, 0))});
    d.push_back({C(p.rail), Clipped(Rect({64, 44}, {60, 3}, 1))});
    // The parameter is `q` because `p` already names the palette here.
    d.push_back({C(0x5A4660, 0.18f), [](Vector2 q) {
                     return Outline(InSwatch(q), 1.2f);
                 }});
    return d;
}

Drawing InteriorDrawing(int style) {
    switch (style) {
    case 1:
        // The translucent glow comes before the shade, so it shows around the shade without
        // tinting it.
        return {Shadow(18),
                {C(0xFFE3A6), Rect({64, 16}, {16, 4}, 3)},
                {C(0xFFE3A6), Rect({64, 56}, {3, 40}, 1)},
                {C(0xFFE9A8, 0.6f), Disc({64, 94}, 22)},
                {C(0xFFF4D6), Tri({40, 86}, {88, 86}, {64, 118})},
                {C(0xF6E3B8), Rect({64, 86}, {24, 2}, 1)}};
    case 2:
        // The leaf discs overlap in two greens, and their order gives the bush its depth: the
        // large one lies behind the three smaller ones.
        return {Shadow(24),
                {C(0xF4B6A0), Rect({64, 30}, {22, 18}, 4)},
                {C(0xE89D86), Rect({64, 48}, {25, 4}, 2)},
                {C(0x8FD3A0), Disc({64, 76}, 28)},
                {C(0x6FBF86), Disc({58, 98}, 18)},
                {C(0x8FD3A0), Disc({40, 66}, 14)},
                {C(0x6FBF86), Disc({88, 68}, 14)}};
    case 3:
        // The two discs at y 100 come before the larger one at (64, 84), which covers their inner
        // edges. The small dark discs have to stay after the pale ones they lie on.
        return {Shadow(28),
                {C(0xD9A57B), Disc({64, 44}, 28)},
                {C(0xF3D2B3), Disc({64, 40}, 16)},
                {C(0xD9A57B), Disc({40, 100}, 10)},
                {C(0xD9A57B), Disc({88, 100}, 10)},
                {C(0xD9A57B), Disc({64, 84}, 24)},
                {C(0xF3D2B3), Disc({64, 78}, 10)},
                {C(0x5B4A78), Disc({64, 82}, 3.5f)},
                {C(0x3F3350), Disc({55, 90}, 3)},
                {C(0x3F3350), Disc({73, 90}, 3)},
                {C(0xFF6F9C), Rect({64, 62}, {10, 4}, 4)}};
    case 4: {
        Drawing d{Shadow(20),
                  {C(0xFFFFFF), Rect({64, 22}, {16, 12}, 3)},
                  {C(0x9CCBFF), Rect({64, 44}, {14, 11}, 3)},
                  {C(0x6FBF86), Rect({64, 72}, {2, 20}, 1)},
                  {C(0x8FD3A0), Rect({74, 66}, {9, 3}, 3)}};
        for (int i = 0; i < 6; ++i) {
            // 1.0472 radians is 60 degrees, so six petals close the circle. Their centres are 11
            // apart and their radius is 8, so neighbours overlap; the yellow disc goes on last to
            // cover the middle.
            const float a = static_cast<float>(i) * 1.0472f;
            d.push_back({C(0xFF6F9C), Disc({64 + 11 * std::cos(a), 98 + 11 * std::sin(a)}, 8)});
        }
        d.push_back({C(0xFFF1A8), Disc({64, 98}, 6)});
        return d;
    }
    case 5: {
        Drawing d{Shadow(34),
                  {C(0xE6B98F), Rect({64, 66}, {34, 52}, 3)},
                  {C(0xF3D6B3), Rect({64, 66}, {29, 48}, 1)}};
        static constexpr unsigned Books[] = {0x9CCBFF, 0xFFF1A8, 0xB7A3EE, 0x9FE0C4, 0xFF9EBB, 0xFFC79E};
        for (int shelf = 0; shelf < 3; ++shelf) {
            // Shelves are 32 apart, with y at 26, 58 and 90. Each board is centred 8 below that
            // and is 2 thick either way, so books stand on y - 6.
            const float y = 26.0f + 32 * static_cast<float>(shelf);
            d.push_back({C(0xE6B98F), Rect({64, y - 8}, {30, 2}, 0)});
            for (int b = 0; b < 5; ++b) {
                // `h` is half a book's height and cycles through 9, 11 and 13, starting one step
                // later on each shelf.
                const float h = 9.0f + 2 * static_cast<float>((b + shelf) % 3);
                // Adding `h` to the centre keeps every book's foot on the board whatever its
                // height. The colours move on by two per shelf, so the same colour doesn't line up
                // from shelf to shelf.
                d.push_back({C(Books[(b + 2 * shelf) % 6]),
                             Rect({44.0f + 10 * static_cast<float>(b), y - 6 + h}, {4, h}, 1)});
            }
        }
        return d;
    }
    default:
        // Painted from back to front: the backrest, the seat over its lower part, the arms over
        // both, and the two cushions last.
        return {Shadow(52),
                {C(0xB9825A), Rect({28, 22}, {4, 5}, 1)},
                {C(0xB9825A), Rect({100, 22}, {4, 5}, 1)},
                {C(0xFFA8C5), Rect({64, 76}, {50, 22}, 12)},
                {C(0xF58FB0), Rect({64, 44}, {56, 16}, 10)},
                {C(0xF58FB0), Rect({14, 54}, {10, 24}, 9)},
                {C(0xF58FB0), Rect({114, 54}, {10, 24}, 9)},
                {C(0x9FE0C4), Rect({40, 72}, {14, 12}, 5)},
                {C(0xFFF4D6), Rect({88, 72}, {14, 12}, 5)}};
    }
}

// There is no default, so a compiler that checks enum switches can point out a slot added later.
Drawing DrawingOf(FurnitureEnum slot, int style) {
    switch (slot) {
    case FurnitureEnum::Table:
        return TableDrawing(style);
    case FurnitureEnum::Chair:
        return ChairDrawing(style);
    case FurnitureEnum::Floor:
        return FloorDrawing(style);
    case FurnitureEnum::Wall:
        return WallDrawing(style);
    case FurnitureEnum::Interior:
        return InteriorDrawing(style);
    }
    // Reached only by a value outside the named slots. The empty list paints nothing, so the shop
    // picture stays blank and the icon shows just its disc and ring.
    return {};
}

// The drawing shrunk towards the centre, for the icon's disc.
Sdf Shrunk(const Sdf& sdf, float scale) {
    // Dividing the offset from the centre by the scale looks the point up in the full-size
    // drawing: at 0.72, x 100 reads the original at 114. Multiplying the result by the scale turns
    // it back into true distances, which keeps the edges as sharp as in an unshrunk shape.
    return [sdf, scale](Vector2 p) {
        return sdf(Vector2{64, 64} + (p - Vector2{64, 64}) / scale) * scale;
    };
}

} // namespace

Engine::SpritePtr DrawFurniturePicture(FurnitureEnum slot, int style, std::string name, int size) {
    Canvas canvas(size);
    for (const Shape& shape : DrawingOf(slot, style)) {
        // List order is paint order here, so the layering set up in the drawing functions depends
        // on this plain loop.
        canvas.Paint(shape.color, Whole, shape.sdf);
    }
    return Engine::Sprite::Make(name, canvas.ToTexture(name));
}

Engine::SpritePtr DrawFurnitureIcon(FurnitureEnum slot, int style, std::string name, int size) {
    Canvas canvas(size);
    // The disc and its white ring are painted before the drawing. The drawing is cut at radius 57,
    // inside the ring at 59.5, so the ring stays visible all the way round.
    canvas.Paint(C(0xFFE3EC), Whole, Disc({64, 64}, 60));
    canvas.Paint(Color::White, Whole, [](Vector2 p) { return Outline(Circle(p, {64, 64}, 59.5f), 3); });
    for (const Shape& shape : DrawingOf(slot, style)) {
        // Shrinking comes first and the cut after it, so the circle keeps its own size. The inner
        // lambda holds its own copy of the shrunk function.
        const Sdf small = Shrunk(shape.sdf, 0.72f);
        canvas.Paint(shape.color, Whole, [small](Vector2 p) {
            return Intersect(small(p), Circle(p, {64, 64}, 57));
        });
    }
    return Engine::Sprite::Make(name, canvas.ToTexture(name));
}

Engine::SpritePtr DrawFurnitureTab(FurnitureEnum slot, std::string name, int size) {
    Canvas canvas(size);
    // Glyphs are separate from the shop drawings: one per slot whatever the style, all white and
    // without a shadow. An unnamed slot would leave the list empty and the tab blank.
    Drawing glyph;
    switch (slot) {
    case FurnitureEnum::Table:
        glyph = {{Color::White, Rect({64, 82}, {50, 8}, 4)},
                 {Color::White, Rect({30, 48}, {6, 30}, 2)},
                 {Color::White, Rect({98, 48}, {6, 30}, 2)}};
        break;
    case FurnitureEnum::Chair:
        // Seen from the side, unlike the shop pictures: the tall bar on the left is the back, and
        // the seat reaches out to the right from it.
        glyph = {{Color::White, Rect({52, 90}, {8, 30}, 3)},
                 {Color::White, Rect({68, 60}, {24, 6}, 3)},
                 {Color::White, Rect({50, 34}, {5, 22}, 2)},
                 {Color::White, Rect({88, 34}, {5, 22}, 2)}};
        break;
    case FurnitureEnum::Floor:
        // The upper edge is moved 30 to the right of the lower one, and that slant makes the shape
        // read as a floor seen at an angle.
        glyph = {{Color::White, [](Vector2 p) {
                      return Polygon(p, std::array<Vector2, 4>{Vector2{14, 30}, Vector2{84, 30},
                                                               Vector2{114, 90}, Vector2{44, 90}});
                  }}};
        break;
    case FurnitureEnum::Wall:
        // Outline keeps just a band along the square's edge. The centre stays open, so the white
        // triangle and disc stand out inside it.
        glyph = {{Color::White,
                  [](Vector2 p) {
                      return Outline(RoundedBox(p, {64, 64}, {46, 46}, 8), 6);
                  }},
                 {Color::White, Tri({36, 42}, {64, 80}, {92, 42})},
                 {Color::White, Disc({84, 86}, 9)}};
        break;
    case FurnitureEnum::Interior:
        // The shade, pole and foot of a lamp, close to the first interior drawing but in one
        // colour, so the order of the parts makes no difference.
        glyph = {{Color::White, Tri({34, 66}, {94, 66}, {64, 112})},
                 {Color::White, Rect({64, 40}, {5, 26}, 2)},
                 {Color::White, Rect({64, 16}, {22, 5}, 4)}};
        break;
    }
    for (const Shape& shape : glyph) {
        canvas.Paint(shape.color, Whole, shape.sdf);
    }
    return Engine::Sprite::Make(name, canvas.ToTexture(name));
}

} // namespace Velmora::Content::Models
