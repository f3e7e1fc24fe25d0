/*
 * Paints the engine's built-in sprites in code. Shapes are signed distances, negative inside, with
 * y pointing up; Union, Intersect and Subtract combine them before a SpriteCanvas paints the
 * result in one colour, and later paints go over earlier ones. One-colour shapes on a square go
 * through Square, the others drive a canvas themselves, and Finish turns the canvas into a sprite.
 * Generate looks a name up in a fixed table and runs its generator.
 */
#include "ProceduralSprites.h"

#include "engine/render/sprites/SpriteCanvas.h"
#include "engine/render/sprites/Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

namespace Engine {
namespace {

using namespace SdfShapes;

// Designs are laid out on a 128-pixel square and scaled to the requested size.
struct Design {
    // Pixels per design unit: a 64-pixel sprite has 0.5, so d(64, 64) is its centre (32, 32).
    float unit;
    Vector2 operator()(float x, float y) const { return {x * unit, y * unit}; }
    float operator()(float v) const { return v * unit; }
};

SpritePtr Finish(const SpriteCanvas& canvas, std::string name, Vector4 border = {0, 0, 0, 0}) {
    auto sprite = Sprite::Make(name, canvas.ToTexture(name));
    sprite->border = border;
    return sprite;
}

// A shape of one colour on a square canvas.
template <class Sdf> SpritePtr Square(int size, std::string name, const Color& color, Sdf&& sdf) {
    // The floor comes before the canvas and the scale so that both use it. Callers that lay points
    // out beforehand repeat it: for size 4 both sides work with 8 and a unit of 0.0625.
    size = std::max(8, size);
    SpriteCanvas canvas(size, size);
    const Design d{static_cast<float>(size) / 128.0f};
    canvas.Paint(color, [&](Vector2 p) { return sdf(p, d); });
    return Finish(canvas, std::move(name));
}

// Negative above the line: for y = 72 a point at 80 gives -8 (inside) and one at 60 gives 12
// (outside). Intersecting with it keeps a shape's upper part.
float HalfPlaneAbove(Vector2 p, float y) {
    return y - p.y;
}

} // namespace

SpritePtr ProceduralSprites::RoundedRect(int width, int height, float radius, std::string name) {
    SpriteCanvas canvas(width, height);
    const Vector2 half{static_cast<float>(canvas.Width()) * 0.5f, static_cast<float>(canvas.Height()) * 0.5f};
    // A larger radius would overrun the shorter side; 40 on a 64 by 64 canvas becomes 32, a full
    // circle.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    canvas.Paint(Color::White, [&](Vector2 p) { return RoundedBox(p, half, half, radius); });
    // Rounded up so that the whole curve lies inside the border: a radius of 23.4 gives 24.
    const float b = std::ceil(radius);
    return Finish(canvas, std::move(name), {b, b, b, b});
}

SpritePtr ProceduralSprites::RoundedFrame(int width, int height, float radius, float thickness,
                                          std::string name) {
    SpriteCanvas canvas(width, height);
    const Vector2 half{static_cast<float>(canvas.Width()) * 0.5f, static_cast<float>(canvas.Height()) * 0.5f};
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const float t = std::clamp(thickness, 1.0f, std::min(half.x, half.y));
    canvas.Paint(Color::White, [&](Vector2 p) {
        // Outline grows by t / 2 to both sides, so the box it follows is pulled in by that much
        // and its radius reduced too. For 96 by 48, radius 24 and thickness 6 that box has half
        // size (45, 21) and radius 21, and the outer edge lands on (48, 24) with radius 24.
        return Outline(RoundedBox(p, half, half - Vector2{t * 0.5f}, std::max(0.0f, radius - t * 0.5f)),
                       t * 0.5f);
    });
    // When the thickness exceeds the radius, the bars reach further in than the curve, so the
    // larger of the two decides.
    const float b = std::ceil(std::max(radius, t));
    return Finish(canvas, std::move(name), {b, b, b, b});
}

SpritePtr ProceduralSprites::Circle(int size) {
    return Square(size, "Circle", Color::White,
                  [](Vector2 p, const Design& d) { return SdfShapes::Circle(p, d(64, 64), d(62)); });
}

SpritePtr ProceduralSprites::Ring(int size, float thickness) {
    return Square(size, "Ring", Color::White, [thickness](Vector2 p, const Design& d) {
        // `thickness` is in design units, not pixels as in RoundedFrame, and grows inwards: 10
        // puts the centre line at 57 and the band from 52 to 62.
        const float t = d(thickness);
        return Outline(SdfShapes::Circle(p, d(64, 64), d(62) - t * 0.5f), t * 0.5f);
    });
}

SpritePtr ProceduralSprites::SoftParticle(int size) {
    size = std::max(8, size);
    SpriteCanvas canvas(size, size);
    const float r = static_cast<float>(size) * 0.5f;
    // PaintAlpha takes an opacity where Paint takes a distance. The curve is 1 in the centre,
    // 0.5625 halfway and 0 at the rim, and it levels out there, so no edge shows.
    canvas.PaintAlpha(Color::White, [r](Vector2 p) {
        const float t = Math::Clamp01(glm::length(p - Vector2{r, r}) / r);
        const float a = 1.0f - t * t;
        return a * a;
    });
    return Finish(canvas, "SoftParticle");
}

SpritePtr ProceduralSprites::Heart(int size) {
    return Square(size, "Heart", Color::White,
                  [](Vector2 p, const Design& d) { return SdfShapes::Heart(p, d(64, 9), d(100)); });
}

SpritePtr ProceduralSprites::Star(int size) {
    const Design d{static_cast<float>(std::max(8, size)) / 128.0f};
    // The points are worked out once here, not in the callback, which ignores the scale Square
    // passes because it is the same.
    const auto star = StarPolygon(d(64, 58), 5, d(62), d(26));
    return Square(size, "Star", Color::White, [&](Vector2 p, const Design&) { return Polygon(p, star); });
}

SpritePtr ProceduralSprites::Coin(int size) {
    size = std::max(8, size);
    SpriteCanvas canvas(size, size);
    const Design d{static_cast<float>(size) / 128.0f};
    const Vector2 c = d(64, 64);
    const auto emblem = StarPolygon(d(64, 61), 5, d(28), d(12));
    // The order matters, as later paints cover earlier ones: the 53 disc leaves a rim 9 wide, the
    // ring covers 42.5 to 47.5 and the emblem goes over the face.
    canvas.Paint(Color::Hex(0xD9962B), [&](Vector2 p) { return SdfShapes::Circle(p, c, d(62)); });
    canvas.Paint(Color::Hex(0xFFC94A), [&](Vector2 p) { return SdfShapes::Circle(p, c, d(53)); });
    canvas.Paint(Color::Hex(0xE8A93A),
                 [&](Vector2 p) { return Outline(SdfShapes::Circle(p, c, d(45)), d(2.5f)); });
    canvas.Paint(Color::Hex(0xE8A93A), [&](Vector2 p) { return Polygon(p, emblem); });
    // A soft shine on the upper left of the face.
    canvas.Paint(Color::White.WithAlpha(0.45f), [&](Vector2 p) {
        // A band from 35 to 41 around the centre, cut to y above 72 and x below 60; p.x - d(60) is
        // negative to the left.
        return Intersect(Intersect(Outline(SdfShapes::Circle(p, c, d(38)), d(3)), HalfPlaneAbove(p, d(72))),
                         p.x - d(60));
    });
    return Finish(canvas, "Coin");
}

SpritePtr ProceduralSprites::Arrow(int size) {
    const Design d{static_cast<float>(std::max(8, size)) / 128.0f};
    const std::array<Vector2, 3> head{d(66, 108), d(118, 64), d(66, 20)};
    return Square(size, "Arrow", Color::White, [&](Vector2 p, const Design&) {
        return Union(Segment(p, d(14, 64), d(76, 64), d(12)), Polygon(p, head));
    });
}

SpritePtr ProceduralSprites::Check(int size) {
    return Square(size, "Check", Color::White, [](Vector2 p, const Design& d) {
        return Union(Segment(p, d(20, 66), d(50, 34), d(11)), Segment(p, d(50, 34), d(108, 98), d(11)));
    });
}

SpritePtr ProceduralSprites::Cross(int size) {
    return Square(size, "Cross", Color::White, [](Vector2 p, const Design& d) {
        return Union(Segment(p, d(26, 26), d(102, 102), d(11)), Segment(p, d(26, 102), d(102, 26), d(11)));
    });
}

SpritePtr ProceduralSprites::Lock(int size) {
    return Square(size, "Lock", Color::White, [](Vector2 p, const Design& d) {
        // The half ring's centre line ends at x = 64 - 27 and 64 + 27, where the legs at 37 and 91
        // continue it. They go down to 66, below the body's top at 74, so the parts join.
        const float shackle =
            Union(Intersect(Outline(SdfShapes::Circle(p, d(64, 82), d(27)), d(8)), HalfPlaneAbove(p, d(82))),
                  Union(Segment(p, d(37, 82), d(37, 66), d(8)), Segment(p, d(91, 82), d(91, 66), d(8))));
        const float keyhole =
            Union(SdfShapes::Circle(p, d(64, 48), d(9)), RoundedBox(p, d(64, 34), d(4.5f, 12), d(2)));
        const float body = Subtract(RoundedBox(p, d(64, 40), d(46, 34), d(10)), keyhole);
        return Union(body, shackle);
    });
}

SpritePtr ProceduralSprites::GiftBox(int size) {
    size = std::max(8, size);
    SpriteCanvas canvas(size, size);
    const Design d{static_cast<float>(size) / 128.0f};
    const Color ribbon = Color::Hex(0xFFD84D);
    // Painted first so that the lid hides the loops' lower ends: they reach down to 86 and the
    // lid's top is at 94.
    canvas.Paint(ribbon, [&](Vector2 p) {
        return Union(Outline(SdfShapes::Circle(p, d(46, 104), d(13)), d(5)),
                     Outline(SdfShapes::Circle(p, d(82, 104), d(13)), d(5)));
    });
    canvas.Paint(Color::Hex(0xFF6F91), [&](Vector2 p) { return RoundedBox(p, d(64, 40), d(46, 36), d(6)); });
    canvas.Paint(Color::Hex(0xFF8FAB), [&](Vector2 p) { return RoundedBox(p, d(64, 82), d(56, 12), d(5)); });
    // Spans 4 to 94, exactly from the bottom of the box to the top of the lid.
    canvas.Paint(ribbon, [&](Vector2 p) { return RoundedBox(p, d(64, 49), d(9, 45), 0.0f); });
    canvas.Paint(ribbon, [&](Vector2 p) { return SdfShapes::Circle(p, d(64, 97), d(9)); });
    return Finish(canvas, "GiftBox");
}

SpritePtr ProceduralSprites::IconHome(int size) {
    const Design d{static_cast<float>(std::max(8, size)) / 128.0f};
    const std::array<Vector2, 3> roof{d(8, 64), d(64, 116), d(120, 64)};
    return Square(size, "IconHome", Color::White, [&](Vector2 p, const Design&) {
        const float house = Union(Polygon(p, roof), RoundedBox(p, d(64, 40), d(38, 32), d(4)));
        // The door starts at 7, just under the wall's lower edge at 8, so it cuts right through
        // instead of leaving a thin line.
        return Subtract(house, RoundedBox(p, d(64, 26), d(11, 19), d(3)));
    });
}

SpritePtr ProceduralSprites::IconSkip(int size) {
    const Design d{static_cast<float>(std::max(8, size)) / 128.0f};
    const std::array<Vector2, 3> first{d(12, 104), d(64, 64), d(12, 24)};
    const std::array<Vector2, 3> second{d(62, 104), d(114, 64), d(62, 24)};
    return Square(size, "IconSkip", Color::White,
                  [&](Vector2 p, const Design&) { return Union(Polygon(p, first), Polygon(p, second)); });
}

SpritePtr ProceduralSprites::IconPlay(int size) {
    const Design d{static_cast<float>(std::max(8, size)) / 128.0f};
    const std::array<Vector2, 3> triangle{d(34, 110), d(108, 64), d(34, 18)};
    return Square(size, "IconPlay", Color::White,
                  [&](Vector2 p, const Design&) { return Polygon(p, triangle); });
}

SpritePtr ProceduralSprites::IconVideo(int size) {
    const Design d{static_cast<float>(std::max(8, size)) / 128.0f};
    const std::array<Vector2, 4> lens{d(84, 56), d(84, 72), d(120, 94), d(120, 34)};
    return Square(size, "IconVideo", Color::White, [&](Vector2 p, const Design&) {
        return Union(RoundedBox(p, d(48, 64), d(40, 30), d(10)), Polygon(p, lens));
    });
}

SpritePtr ProceduralSprites::IconGear(int size) {
    return Square(size, "IconGear", Color::White, [](Vector2 p, const Design& d) {
        const Vector2 c = d(64, 64);
        float gear = SdfShapes::Circle(p, c, d(40));
        for (int i = 0; i < 8; ++i) {
            const float angle = 45.0f * static_cast<float>(i);
            const Vector2 dir{std::cos(angle * Math::Deg2Rad), std::sin(angle * Math::Deg2Rad)};
            // Teeth sit every 45 degrees, centred 46 units out, just beyond the body's radius of
            // 40, and reach back into it. std::cos and std::sin need radians, while RotatedBox is
            // handed the angle in degrees.
            gear = Union(gear, RotatedBox(p, c + dir * d(46), d(13, 10), angle));
        }
        return Subtract(gear, SdfShapes::Circle(p, c, d(17)));
    });
}

SpritePtr ProceduralSprites::IconShop(int size) {
    const Design d{static_cast<float>(std::max(8, size)) / 128.0f};
    const std::array<Vector2, 4> bag{d(24, 84), d(104, 84), d(112, 12), d(16, 12)};
    return Square(size, "IconShop", Color::White, [&](Vector2 p, const Design&) {
        // The ring is cut at 80, four units under the bag's upper edge, so handle and bag overlap.
        const float handle =
            Intersect(Outline(SdfShapes::Circle(p, d(64, 84), d(22)), d(6)), HalfPlaneAbove(p, d(80)));
        return Union(Polygon(p, bag), handle);
    });
}

namespace {
struct Generator {
    const char* name;
    std::function<SpritePtr()> make;
};

// Built on the first call and shared from then on; the lambdas paint nothing until they are
// called. Names lists the entries in this order.
const std::vector<Generator>& Generators() {
    static const std::vector<Generator> generators{
        {"RoundedRect",
         [] {
             return ProceduralSprites::RoundedRect(64, 64, 24.0f, "RoundedRect");
         }},
        {"Circle",
         [] {
             return ProceduralSprites::Circle();
         }},
        {"Ring",
         [] {
             return ProceduralSprites::Ring();
         }},
        {"SoftParticle",
         [] {
             return ProceduralSprites::SoftParticle();
         }},
        {"Heart",
         [] {
             return ProceduralSprites::Heart();
         }},
        {"Star",
         [] {
             return ProceduralSprites::Star();
         }},
        {"Coin",
         [] {
             return ProceduralSprites::Coin();
         }},
        {"GaugeFrame",
         [] {
             // GaugeFill has the same size and radius, so its outline matches this frame's outer
             // edge.
             return ProceduralSprites::RoundedFrame(96, 48, 24.0f, 6.0f, "GaugeFrame");
         }},
        {"GaugeFill",
         [] {
             return ProceduralSprites::RoundedRect(96, 48, 24.0f, "GaugeFill");
         }},
        {"Arrow",
         [] {
             return ProceduralSprites::Arrow();
         }},
        {"Check",
         [] {
             return ProceduralSprites::Check();
         }},
        {"Cross",
         [] {
             return ProceduralSprites::Cross();
         }},
        {"Lock",
         [] {
             return ProceduralSprites::Lock();
         }},
        {"GiftBox",
         [] {
             return ProceduralSprites::GiftBox();
         }},
        {"IconHome",
         [] {
             return ProceduralSprites::IconHome();
         }},
        // One picture under both names: the room is the player's home.
        {"IconRoom",
         [] {
             // Runs when the entry is made, after the table exists, so a lookup that comes back to
             // Generators does not re-enter its initialisation.
             return Sprites::Get("IconHome");
         }},
        {"IconSkip",
         [] {
             return ProceduralSprites::IconSkip();
         }},
        {"IconPlay",
         [] {
             return ProceduralSprites::IconPlay();
         }},
        {"IconVideo",
         [] {
             return ProceduralSprites::IconVideo();
         }},
        {"IconGear",
         [] {
             return ProceduralSprites::IconGear();
         }},
        {"IconShop",
         [] {
             return ProceduralSprites::IconShop();
         }},
    };
    return generators;
}
} // namespace

// Names match exactly, case included. An unknown name gives nullptr; a known one runs its
// generator again at each call.
SpritePtr ProceduralSprites::Generate(std::string_view name) {
    for (const Generator& g : Generators()) {
        if (name == g.name) {
            return g.make();
        }
    }
    return nullptr;
}

std::vector<std::string> ProceduralSprites::Names() {
    std::vector<std::string> names;
    for (const Generator& g : Generators()) {
        names.emplace_back(g.name);
    }
    return names;
}

} // namespace Engine
