/*
 * Turns a skin's look into an ordered list of coloured shapes that make up a head-and-shoulders
 * portrait, without painting a pixel itself. A short-lived builder runs a fixed sequence of steps,
 * from the hair behind the head to the accessory on top, and each step appends to one shared list.
 * The order of that list is the layering: a later shape is meant to cover an earlier one, so many
 * shapes rely on the next one to hide their cut edges. Coordinates are design units on the
 * 128-unit square, y up, and each shape pairs a colour with a bounding box and a signed distance
 * function.
 */
#include "SkinPicturesPortrait.h"

#include <array>
#include <cmath>
#include <utility>

// Sections: layout and helpers; the builder (back hair, body, head, face, front hair, extras).

namespace Velmora::Content::Models::Pictures {
namespace {

// ---- Layout and helpers -------------------------------------------------------------------
constexpr Vector2 HeadCentre{64, 68};
constexpr float HeadRadius = 31;
// Left eye first, then its mirror image (128 - 52 = 76). Face() takes index 0 as the left side,
// and the glasses are centred on the same points, so moving an eye moves its lens and rim but not
// the bridge and arms.
constexpr std::array<Vector2, 2> Eyes{Vector2{52, 63}, Vector2{76, 63}};

const Color MouthColor = Color::Hex(0xC2576B);
const Color BlushColor = Color::Hex(0xFF8FA3, 0.45f);
const Color Gold = Color::Hex(0xFFD75E);

// A stadium: good enough for eyes and cheeks, and exact in distance.
float Oval(Vector2 p, Vector2 centre, Vector2 half) {
    // The corner radius is the smaller half size, so the short ends become half circles. Half
    // sizes 4.2 by 5.6 give radius 4.2 and straight sides 2.8 long.
    return RoundedBox(p, centre, half, std::min(half.x, half.y));
}
Vector2 Mirror(Vector2 p) {
    // Reflects across the vertical middle line x = 64, so a pair of features needs only its left
    // point written down.
    return {DesignSize - p.x, p.y};
}
Vector2 OnCircle(Vector2 centre, float radius, float degrees) {
    // Degrees to radians. Angles run anticlockwise from the right, and with y up 90 degrees is the
    // top of the circle.
    const float a = degrees * 0.0174533f;
    return centre + radius * Vector2{std::cos(a), std::sin(a)};
}

// The hair over the top of the head down to `bottom`, with the forehead cut out by a circle: its
// centre and size set where the fringe falls.
float Cap(Vector2 p, float bottom, Vector2 forehead, float foreheadRadius) {
    // The hair circle sits 2 units above the head's centre and is 2.5 wider, so it tops out at y
    // 103.5 where the head ends at 99. The lowest point of the hair straight above the forehead
    // circle's centre is that centre's y plus its radius: {64, 43} with 30 puts the fringe at y
    // 73.
    return Subtract(Intersect(Circle(p, {64, 70}, 33.5f), Above(p, bottom)),
                    Circle(p, forehead, foreheadRadius));
}
// Parted in the middle: two arcs meeting above the nose, locks down the sides.
float PartedCap(Vector2 p, float bottom) {
    // The cut circles are centred 13.5 either side of the middle. They cross at 46 + sqrt(24² -
    // 13.5²), about y 65.8, and peak at y 70, so the hair dips to a point between the eyes.
    return Subtract(Intersect(Circle(p, {64, 70}, 33.5f), Above(p, bottom)),
                    Union(Circle(p, {50.5f, 46}, 24), Circle(p, Mirror({50.5f, 46}), 24)));
}

// ---- The builder --------------------------------------------------------------------------
class PortraitBuilder {
public:
    // Keeps references to the look, which must outlive the builder; only the hair colour is
    // copied, as nearly every step uses it.
    explicit PortraitBuilder(const SkinLook& look)
        : look_(look.character), skin_(look), hair_(look.character.hair) {}

    // Call once per builder, because the finished list is moved out at the end. The order of the
    // steps is the stacking order and can't be changed freely: shoulder locks go over the body but
    // under the face, the fringe goes over the brows, and accessories go over the hair.
    std::vector<Shape> Build() {
        HairBack();
        Body();
        HairOverShoulders();
        Head();
        Face();
        HairFront();
        Extra();
        return std::move(shapes_);
    }

private:
    // The box must enclose everything the distance function counts as inside, since the canvas
    // doesn't look beyond it; a larger box only costs time. The function must also change no
    // faster than the distance moved, or the canvas may settle a whole block wrongly from its one
    // sample.
    void Add(const Color& color, const Box& box, Sdf sdf) { shapes_.push_back({color, box, std::move(sdf)}); }

    // Uses a darker tone than the front hair so the two layers read apart. Styles that don't show
    // behind the head fall to the default and add nothing.
    void HairBack() {
        const Color back = Darker(hair_, 0.16f);
        switch (look_.hairStyle) {
        case HairStyle::Bob:
            Add(back, Around({64, 60}, {37, 31}), [](Vector2 p) {
                return RoundedBox(p, {64, 60}, {36, 30}, 22);
            });
            break;
        case HairStyle::Long:
            Add(back, Around({64, 50}, {39, 43}), [](Vector2 p) {
                return RoundedBox(p, {64, 50}, {38, 42}, 24);
            });
            break;
        case HairStyle::Buns:
            for (const Vector2 c : {Vector2{37, 95}, Mirror({37, 95})}) {
                Add(hair_, Around(c, 14), [c](Vector2 p) { return Circle(p, c, 13); });
                // A soft shade where the bun tucks behind the head.
                Add(back, Around(c, 14), [c](Vector2 p) {
                    // The second circle is 6 units larger than the head, radius 37, while the
                    // bun's centre is about 38.2 from the head's centre. The shade therefore stops
                    // just short of the middle of the bun.
                    return Intersect(Circle(p, c, 13), Circle(p, HeadCentre, HeadRadius + 6));
                });
            }
            break;
        case HairStyle::Ponytail:
            // Tied high at the back, the tail shows beside the head.
            Add(back, {{80, 50}, {116, 104}}, [](Vector2 p) {
                return Union(Circle(p, {95, 90}, 10), Segment(p, {97, 86}, {105, 60}, 7.5f));
            });
            break;
        case HairStyle::Twintails:
            for (const float side : {-1.0f, 1.0f}) {
                // For side 1 the tail runs from (98, 80) to (105, 46), for side -1 from (30, 80)
                // to (23, 46). Both points are captured by value because the function is called
                // after this loop has ended.
                const Vector2 top{64 + side * 34, 80};
                const Vector2 end{64 + side * 41, 46};
                Add(back, Around({64 + side * 37, 64}, {14, 27}),
                    [top, end](Vector2 p) { return Union(Circle(p, top, 9), Segment(p, top, end, 7.5f)); });
            }
            break;
        default:
            break;
        }
    }

    void Body() {
        const Color top = look_.top;
        const Color detail = look_.detail;
        // Spans y -24 to 36, so the lower part falls off the picture and only the shoulders and
        // chest show. The stripes reuse this function to stay within the same outline.
        const auto body = [](Vector2 p) {
            return RoundedBox(p, {64, 6}, {42, 30}, 26);
        };
        const Box bodyBox{{18, -30}, {110, 38}};
        if (look_.topStyle == TopStyle::Hoodie) {
            // The hood lies on the shoulders behind the neck.
            Add(Darker(top, 0.1f), Around({64, 36}, {21, 8}), [](Vector2 p) {
                // The oval would reach y 42.5 but is cut flat at 39. The body painted next tops
                // out at 36, so only a strip of hood stays visible beside the neck.
                return Intersect(Oval(p, {64, 35}, {19.5f, 7.5f}), Below(p, 39));
            });
        }
        Add(top, bodyBox, body);
        switch (look_.topStyle) {
        case TopStyle::Stripes:
            Add(detail, bodyBox, [body](Vector2 p) {
                // Folds y into a repeating 0 to 9 range. Using floor keeps this true below zero as
                // well: y -2 becomes 7.
                const float y = p.y - 9.0f * std::floor(p.y / 9.0f);
                // Each 9-unit period has a stripe from 2.7 to 6.3: y 13 folds to 4 and gives 0.5 -
                // 1.8 = -1.3, inside. The value is 2.7 at both ends of a period, so it has no jump
                // that would upset the canvas's block test.
                return Intersect(body(p), std::abs(y - 4.5f) - 1.8f);
            });
            break;
        case TopStyle::Jacket:
            // Open at the front over a shirt of the detail colour, with lapels.
            Add(detail, {{46, -2}, {82, 38}}, [](Vector2 p) {
                const std::array<Vector2, 3> shirt{Vector2{49, 37}, Vector2{79, 37}, Vector2{64, -2}};
                return Polygon(p, shirt);
            });
            // The strokes follow the shirt's slanted sides: at y 4 the shirt's edge is near x 61.7
            // and the stroke at 62. Change the shirt's corners and these points together.
            Add(Darker(top, 0.18f), {{44, 0}, {84, 38}}, [](Vector2 p) {
                return Union(Segment(p, {49.5f, 36}, {62, 4}, 1.4f),
                             Segment(p, Mirror({49.5f, 36}), Mirror({62, 4}), 1.4f));
            });
            break;
        default:
            break;
        }
        // A fold line at each shoulder gives the flat shape some form.
        Add(Darker(top, 0.12f), {{28, 0}, {100, 30}}, [](Vector2 p) {
            return Union(Segment(p, {36, 4}, {39, 22}, 1.2f),
                         Segment(p, Mirror({36, 4}), Mirror({39, 22}), 1.2f));
        });
        // The neck reaches up to y 45, well behind the chin at 37, so no gap opens when the head
        // is painted over it. The darker skin tone sets it apart from the face.
        Add(Darker(look_.skin, 0.1f), Around({64, 37}, {10, 10}), [](Vector2 p) {
            return RoundedBox(p, {64, 36}, {8.5f, 9}, 3);
        });
        // A skirt brings the collar whatever the top style is. Without one the top gets a neckline
        // ring, except the jacket, whose shirt and lapels already fill that place.
        if (look_.skirt) {
            // A rounded collar in the dress's accent colour.
            const Color accent = look_.accent;
            Add(accent, {{44, 20}, {84, 38}}, [](Vector2 p) {
                return Intersect(Union(Circle(p, {55.5f, 30}, 8.5f), Circle(p, {72.5f, 30}, 8.5f)),
                                 Below(p, 36.5f));
            });
            // The two collar circles just touch at (64, 30), since 55.5 + 8.5 = 72.5 - 8.5 = 64.
            // This button covers the joint.
            Add(Darker(accent, 0.2f), Around({64, 29}, 3), [](Vector2 p) {
                return Circle(p, {64, 28.5f}, 2.4f);
            });
        } else if (look_.topStyle != TopStyle::Jacket) {
            Add(Lighter(top, 0.45f), {{50, 22}, {78, 38}}, [](Vector2 p) {
                // A ring from 8.3 to 12.7 units around (64, 38), cut off at y 37.5, leaves a
                // U-shaped neckline below the neck.
                return Intersect(Outline(Circle(p, {64, 38}, 10.5f), 2.2f), Below(p, 37.5f));
            });
        }
        if (look_.topStyle == TopStyle::Hoodie) {
            Add(detail, {{54, 8}, {74, 30}}, [](Vector2 p) {
                return Union(Segment(p, {59, 27}, {58, 15}, 1.3f), Segment(p, {69, 27}, {70, 15}, 1.3f));
            });
        }
    }

    // Long hair falls in front of the shoulders, beside the neck.
    void HairOverShoulders() {
        if (look_.hairStyle != HairStyle::Long) {
            return;
        }
        for (const Vector2 c : {Vector2{36, 42}, Mirror({36, 42})}) {
            Add(hair_, Around(c, {8, 23}), [c](Vector2 p) { return RoundedBox(p, c, {7, 22}, 7); });
        }
    }

    void Head() {
        const Color skin = look_.skin;
        // Ears go in before the head, whose edge at this height is near x 33.4. It hides the inner
        // half of each ear.
        for (const Vector2 c : {Vector2{33.5f, 63}, Mirror({33.5f, 63})}) {
            Add(skin, Around(c, 7), [c](Vector2 p) { return Circle(p, c, 6.5f); });
            Add(Darker(skin, 0.1f), Around(c, 4), [c](Vector2 p) { return Circle(p, c, 3.2f); });
        }
        Add(skin, Around(HeadCentre, HeadRadius + 1),
            [](Vector2 p) { return Circle(p, HeadCentre, HeadRadius); });
    }

    void Face() {
        const Color eyes = look_.eyes;
        for (std::size_t i = 0; i < Eyes.size(); ++i) {
            const Vector2 e = Eyes[i];
            const float side = i == 0 ? -1.0f : 1.0f; // towards the outer corner
            Add(eyes, Around(e, {5, 6.5f}), [e](Vector2 p) { return Oval(p, e, {4.2f, 5.6f}); });
            // The two are alternatives: a look with lashes gets a flick at each outer corner and
            // no eyebrows, the others get brows in a darker hair colour.
            if (look_.lashes) {
                Add(eyes, Around(e + Vector2{side * 5, 4.5f}, 3.5f), [e, side](Vector2 p) {
                    // Multiplying by side mirrors the flick. For the left eye it runs from (48.8,
                    // 66.6) out to (45.8, 68.6).
                    return Segment(p, e + Vector2{side * 3.2f, 3.6f}, e + Vector2{side * 6.2f, 5.6f}, 0.9f);
                });
            } else {
                Add(Darker(hair_, 0.25f), Around(e + Vector2{0, 10}, {6, 3}), [e](Vector2 p) {
                    return Segment(p, e + Vector2{-3.8f, 9.6f}, e + Vector2{3.8f, 10.2f}, 1.1f);
                });
            }
            // The highlights are not mirrored with side, so both eyes catch the light from the
            // same direction. They must follow the eye shape or it would cover them.
            Add(Color::White, Around(e + Vector2{1.4f, 2.2f}, 2.2f), [e](Vector2 p) {
                return Circle(p, e + Vector2{1.4f, 2.2f}, 1.75f);
            });
            Add(Color::White.WithAlpha(0.8f), Around(e + Vector2{-1.3f, -2.2f}, 1.4f), [e](Vector2 p) {
                return Circle(p, e + Vector2{-1.3f, -2.2f}, 0.9f);
            });
        }
        for (const Vector2 c : {Vector2{46, 54.5f}, Mirror({46, 54.5f})}) {
            Add(BlushColor, Around(c, {6.5f, 4}), [c](Vector2 p) { return Oval(p, c, {5.5f, 3}); });
        }
        Add(MouthColor, {{57, 50}, {71, 58}}, [](Vector2 p) {
            // Keeps only the lower part of a ring, which reads as a smile; its lowest point is
            // 57.5 - 4.6 - 1.15 = 51.75.
            return Intersect(Outline(Circle(p, {64, 57.5f}, 4.6f), 1.15f), Below(p, 56.5f));
        });
    }

    void HairFront() {
        const Color accent = look_.accent;
        const Box capBox = Around({64, 70}, 35);
        switch (look_.hairStyle) {
        case HairStyle::Bob:
            // Straight fringe, the sides framing the face down to the chin.
            Add(hair_, capBox, [](Vector2 p) {
                // The window cut for the face spans x 40.5 to 87.5 and tops out at y 72. That edge
                // is flat from x 55.5 to 72.5 and rounds off towards the sides.
                return Subtract(Intersect(Circle(p, {64, 70}, 34), Above(p, 42)),
                                RoundedBox(p, {64, 52}, {23.5f, 20}, 15));
            });
            break;
        case HairStyle::Buns:
            Add(hair_, capBox, [](Vector2 p) { return PartedCap(p, 50); });
            for (const Vector2 c : {Vector2{45.5f, 88.5f}, Mirror({45.5f, 88.5f})}) {
                BowAt(c, 5.5f, accent);
            }
            break;
        case HairStyle::Long:
            Add(hair_, capBox, [](Vector2 p) { return PartedCap(p, 46); });
            break;
        case HairStyle::Ponytail:
            Add(hair_, capBox, [](Vector2 p) { return PartedCap(p, 54); });
            Scrunchie({89, 95}, accent);
            break;
        case HairStyle::Twintails:
            Add(hair_, capBox, [](Vector2 p) { return PartedCap(p, 54); });
            Scrunchie({32, 81}, accent);
            Scrunchie(Mirror({32, 81}), accent);
            break;
        case HairStyle::Spiky: {
            // Tufts standing up all over the top, and a jagged fringe.
            std::array<std::array<Vector2, 3>, 5> tufts;
            for (std::size_t i = 0; i < tufts.size(); ++i) {
                // Gives 35, 62.5, 90, 117.5 and 145 degrees, symmetric about the top. The tuft
                // bases lie at radius 28, inside the cap's 33.5, so they merge with it, and the
                // tips reach 42.
                const float a = 35.0f + 27.5f * static_cast<float>(i);
                tufts[i] = {OnCircle({64, 70}, 28, a - 13), OnCircle({64, 70}, 42, a),
                            OnCircle({64, 70}, 28, a + 13)};
            }
            // The corners are worked out once and captured by value, which spares the sines and
            // cosines on each evaluation.
            Add(hair_, Around({64, 76}, 44), [tufts](Vector2 p) {
                float d = Cap(p, 57, {64, 43}, 30);
                for (const auto& tuft : tufts) {
                    // Subtracting a constant from a distance grows the shape by that much and
                    // rounds its corners; the other polygons here are softened the same way.
                    d = Union(d, Polygon(p, tuft) - 1.2f);
                }
                return d;
            });
            Add(hair_, {{50, 60}, {78, 78}}, [](Vector2 p) {
                const std::array<Vector2, 3> left{Vector2{52, 75}, Vector2{63, 75}, Vector2{58, 65}};
                const std::array<Vector2, 3> right{Vector2{65, 75}, Vector2{76, 75}, Vector2{70, 65}};
                return Union(Polygon(p, left), Polygon(p, right)) - 0.8f;
            });
            break;
        }
        case HairStyle::Swept:
            // A tall quiff swept up and to the side.
            Add(hair_, {{28, 54}, {100, 116}}, [](Vector2 p) {
                const float quiff =
                    Intersect(Union(Circle(p, {73, 99}, 14), Circle(p, {55, 97}, 11)), Above(p, 80));
                // The forehead cut is shifted left. At y 57 it runs from about x 31 to 85 and the
                // hair circle from 33 to 95, so at that height hair remains only on the right.
                return Union(Cap(p, 57, {58, 44}, 30), quiff);
            });
            break;
        case HairStyle::Curly: {
            // A round mop: curls around the crown and along the fringe.
            std::array<Vector2, 7> rim;
            for (std::size_t i = 0; i < rim.size(); ++i) {
                // Seven curls, from 0 to 180 degrees. Neighbouring centres are about 16.6 apart,
                // just under twice the radius of 8.5, so the rim has no gaps; fewer or smaller
                // curls would open some.
                rim[i] = OnCircle({64, 70}, 32, 30.0f * static_cast<float>(i));
            }
            Add(hair_, Around({64, 74}, 42), [rim](Vector2 p) {
                float d = Cap(p, 58, {64, 44}, 28);
                for (const Vector2 c : rim) {
                    d = Union(d, Circle(p, c, 8.5f));
                }
                for (const Vector2 c :
                     {Vector2{48, 75.5f}, Vector2{58, 77}, Vector2{70, 77}, Vector2{80, 75.5f}}) {
                    d = Union(d, Circle(p, c, 6.5f));
                }
                return d;
            });
            break;
        }
        // Shares the default so that a style without a case of its own still gets hair on the
        // head.
        case HairStyle::Short:
        default:
            // A tousled cap: the forehead cut off-centre gives the side-swept fringe.
            Add(hair_, {{28, 54}, {100, 110}}, [](Vector2 p) {
                return Union(Cap(p, 57, {69, 42}, 31), Segment(p, {63, 101}, {72, 107.5f}, 3.2f));
            });
            Add(hair_, {{38, 60}, {74, 84}}, [](Vector2 p) {
                const std::array<Vector2, 3> lock{Vector2{42, 80}, Vector2{70, 79}, Vector2{47, 64}};
                return Polygon(p, lock) - 1.5f;
            });
            break;
        }
        // A glossy streak on the upper left of the hair, and a dot of light beside it.
        Add(Lighter(hair_, 0.4f).WithAlpha(0.75f), {{38, 82}, {70, 100}}, [](Vector2 p) {
            // The last two terms limit the arc to x 40 to 58, as each is negative on its inner
            // side: x 50 gives -8 and -10, inside both.
            const float arc = Intersect(Intersect(Outline(Circle(p, {64, 68}, 26), 1.7f), Above(p, 84)),
                                        Intersect(p.x - 58, 40 - p.x));
            // The dot lies 26 units from (64, 68), on the same arc as the streak.
            return Union(arc, Circle(p, {63.5f, 94}, 1.7f));
        });
    }

    // A bow of two rounded wings and a knot, `size` from the knot to a wing tip.
    void BowAt(Vector2 c, float size, const Color& color) {
        // The box margin of 2 has to hold the rounding of 0.18 times the size. At size 11 the
        // wings reach 12.98 against the box's 13, so a larger bow needs a wider margin.
        Add(color, Around(c, size + 2), [c, size](Vector2 p) {
            const std::array<Vector2, 3> left{c, c + Vector2{-size, size * 0.7f},
                                              c + Vector2{-size, -size * 0.7f}};
            const std::array<Vector2, 3> right{c, c + Vector2{size, size * 0.7f},
                                               c + Vector2{size, -size * 0.7f}};
            return Union(Polygon(p, left), Polygon(p, right)) - size * 0.18f;
        });
        Add(Darker(color, 0.18f), Around(c, size * 0.4f),
            [c, size](Vector2 p) { return Circle(p, c, size * 0.32f); });
    }

    void Scrunchie(Vector2 c, const Color& color) {
        Add(color, Around(c, 6), [c](Vector2 p) { return Circle(p, c, 5); });
        Add(Darker(color, 0.15f), Around(c, 4), [c](Vector2 p) { return Outline(Circle(p, c, 2.6f), 0.8f); });
    }

    void Extra() {
        const Color e = skin_.extraColor;
        switch (skin_.extra) {
        case SkinLook::Extra::Cap:
            Add(e, Around({64, 90}, {35, 20}), [](Vector2 p) {
                return Intersect(Circle(p, {64, 72}, 34.5f), Above(p, 80));
            });
            // The brim is centred right of the head and runs from x 50 to 110, past the crown's
            // edge near 98, so the cap points to the right.
            Add(Darker(e, 0.18f), Around({80, 81}, {32, 5}), [](Vector2 p) {
                return RoundedBox(p, {80, 81}, {30, 3.6f}, 3.6f);
            });
            Add(Lighter(e, 0.6f), Around({64, 92}, 5), [](Vector2 p) { return Circle(p, {64, 92}, 4.2f); });
            Add(Darker(e, 0.18f), Around({64, 106}, 3.5f), [](Vector2 p) {
                return Circle(p, {64, 106}, 2.8f);
            });
            break;
        case SkinLook::Extra::Beanie:
            // The pompom comes first so that the hat covers its lower part.
            Add(Lighter(e, 0.45f), Around({64, 110}, 8), [](Vector2 p) { return Circle(p, {64, 110}, 7); });
            Add(e, Around({64, 95}, {35, 17}), [](Vector2 p) {
                return Intersect(Circle(p, {64, 74}, 34), Above(p, 82));
            });
            Add(Darker(e, 0.12f), {{50, 86}, {78, 106}}, [](Vector2 p) {
                return Intersect(
                    Union(Union(Segment(p, {53, 88}, {54, 102}, 0.9f), Segment(p, {64, 88}, {64, 106}, 0.9f)),
                          Segment(p, {75, 88}, {74, 102}, 0.9f)),
                    Circle(p, {64, 74}, 33));
            });
            // Painted last, the band spans y 78 to 90 and hides both the hat's straight cut at 82
            // and the feet of the ribs.
            Add(Darker(e, 0.15f), Around({64, 84}, {37, 7}), [](Vector2 p) {
                return RoundedBox(p, {64, 84}, {35.5f, 6}, 5);
            });
            break;
        case SkinLook::Extra::Ribbon:
            BowAt({87, 96}, 11, e);
            break;
        case SkinLook::Extra::Glasses:
            // The lenses reach radius 8.2 and the rims start at 7.3, so the rims painted next
            // cover the lens edge without a gap.
            Add(Color::White.WithAlpha(0.15f), {{40, 51}, {88, 75}},
                [](Vector2 p) { return Union(Circle(p, Eyes[0], 8.2f), Circle(p, Eyes[1], 8.2f)); });
            Add(e, {{32, 50}, {96, 76}}, [](Vector2 p) {
                const float rims =
                    Union(Outline(Circle(p, Eyes[0], 8.6f), 1.3f), Outline(Circle(p, Eyes[1], 8.6f), 1.3f));
                const float bars = Union(Segment(p, {60.8f, 64.5f}, {67.2f, 64.5f}, 1.1f),
                                         Union(Segment(p, {43.4f, 65}, {35, 66.5f}, 1.1f),
                                               Segment(p, Mirror({43.4f, 65}), Mirror({35, 66.5f}), 1.1f)));
                return Union(rims, bars);
            });
            break;
        case SkinLook::Extra::Flower: {
            const Vector2 c{89, 91};
            Add(e, Around(c, 14), [c](Vector2 p) {
                float d = 1e9f;
                for (int i = 0; i < 5; ++i) {
                    d = Union(d, Circle(p, OnCircle(c, 6.5f, 90.0f + 72.0f * static_cast<float>(i)), 5.8f));
                }
                return d;
            });
            // Petal centres are 6.5 from the middle and their radius is 5.8, which leaves a small
            // hole there. This disc fills it.
            Add(Gold, Around(c, 5), [c](Vector2 p) { return Circle(p, c, 3.8f); });
            break;
        }
        case SkinLook::Extra::Crown:
            Add(e, {{44, 88}, {84, 114}}, [](Vector2 p) {
                // The corners must go round the outline in order; the notches between the spikes
                // are fine, as Polygon finds the inside by counting edge crossings.
                const std::array<Vector2, 7> crown{Vector2{48, 91}, Vector2{80, 91},  Vector2{82, 107},
                                                   Vector2{72, 99}, Vector2{64, 111}, Vector2{56, 99},
                                                   Vector2{46, 107}};
                return Polygon(p, crown) - 1.2f;
            });
            Add(Color::Hex(0xFF7FA8), Around({64, 96}, 3.5f), [](Vector2 p) {
                return Circle(p, {64, 96}, 2.6f);
            });
            Add(Color::Hex(0x7FC8FF), {{50, 92}, {78, 100}}, [](Vector2 p) {
                return Union(Circle(p, {53.5f, 95.5f}, 1.9f), Circle(p, {74.5f, 95.5f}, 1.9f));
            });
            break;
        case SkinLook::Extra::Headphones:
            Add(e, Around({64, 82}, {42, 30}), [](Vector2 p) {
                // The band is cut at y 66, where its ends lie at about x 23 to 30 and the mirrored
                // place. The ear cups added next cover x 21.5 to 34.5 up to y 74 and hide the
                // cuts.
                return Intersect(Outline(Circle(p, {64, 68}, 37.5f), 3.2f), Above(p, 66));
            });
            for (const Vector2 c : {Vector2{28, 63}, Mirror({28, 63})}) {
                Add(Darker(e, 0.12f), Around(c, {8, 13}), [c](Vector2 p) {
                    return RoundedBox(p, c, {6.5f, 11}, 5.5f);
                });
                Add(Lighter(e, 0.35f), Around(c, {4, 8}), [c](Vector2 p) {
                    return RoundedBox(p, c, {2.5f, 6.5f}, 2.5f);
                });
            }
            break;
        case SkinLook::Extra::None:
        default:
            break;
        }
    }

    // References into the caller's look, valid only while it lives. The shapes' functions must
    // therefore capture values and not the builder.
    const CharacterLook& look_;
    const SkinLook& skin_;
    Color hair_;
    std::vector<Shape> shapes_;
};

} // namespace

std::vector<Shape> PortraitShapes(const SkinLook& look) {
    // The temporary builder lives until Build() has returned, and no distance function captures
    // it, so the shapes can be evaluated after it is gone.
    return PortraitBuilder(look).Build();
}

} // namespace Velmora::Content::Models::Pictures
