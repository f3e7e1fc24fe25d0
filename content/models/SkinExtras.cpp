/*
 * Hangs a skin's accessory on a character's head. BuildExtra is the way in: it puts one pivot at
 * the head's origin, makes one material in the look's colour, and hands both to the builder for
 * the chosen kind, which adds scaled kit meshes under the pivot. Positions are in the head's
 * space, with +Z towards the face and +Y up. The two hats also switch off hair already on the
 * head, so the hair has to be built first.
 */
#include "SkinExtras.h"

#include "content/models/CharacterBuild.h"
#include "content/models/Parts.h"
#include "engine/core/World.h"

#include <cmath>

namespace Velmora::Content::Models {

using namespace Engine;

namespace {

using Build::Side;
using Build::Stroke;

// Radians in one degree. Multiply by it before sin and cos; divide by it to turn an atan2 result
// back into the degrees that Part expects.
constexpr float Degrees = 0.0174533f;

void Cap(Transform& t, const MaterialPtr& color) {
    const MeshKit& s = Kit();
    Part("Crown", t, s.sphere, color, {0, 0.17f, -0.02f}, {0.66f, 0.4f, 0.64f});
    // The brim reaches from z 0.08 to 0.42 while the crown ends near 0.30, so its back stays
    // buried in the crown and only the front sticks out.
    Part("Brim", t, s.cylinder, color, {0, 0.14f, 0.25f}, {0.46f, 0.04f, 0.34f}, {6, 0, 0});
    Part("Button", t, s.sphere, Lit("CapButton", Color::White), {0, 0.37f, -0.02f}, {0.06f, 0.04f, 0.06f});
}

void Beanie(Transform& t, const MaterialPtr& color) {
    const MeshKit& s = Kit();
    Part("Dome", t, s.sphere, color, {0, 0.16f, -0.02f}, {0.66f, 0.46f, 0.64f});
    // Slightly wider and deeper than the dome (0.68 against 0.66, 0.66 against 0.64), so the white
    // cuff stands proud of it instead of sharing its surface.
    Part("Cuff", t, s.rounded, Lit("BeanieCuff", Color::White), {0, 0.1f, -0.02f}, {0.68f, 0.1f, 0.66f});
    Part("Pompom", t, s.sphere, Lit("BeaniePompom", Color::White), {0, 0.41f, -0.04f}, {0.15f, 0.15f, 0.15f});
}

void Ribbon(Transform& t, const MaterialPtr& color) {
    const MeshKit& s = Kit();
    // The bow has its own tilted pivot, so both halves can be laid out as mirror images around x =
    // 0 and still sit askew on the head.
    Transform& bow = Bone("Bow", t, {-0.17f, 0.3f, 0.04f}, {0, 0, 20}).transform();
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        // `fs` flips both the offset and the roll. Before the roll a loop starts 0.01 from the
        // middle (0.1 less half of 0.18), and the knot covers that gap.
        Part(std::string("Loop") + Side(side), bow, s.sphere, color, {0.1f * fs, 0.01f, 0},
             {0.18f, 0.13f, 0.07f}, {0, 0, 22.0f * fs});
        Part(std::string("Tail") + Side(side), bow, s.capsule, color, {0.04f * fs, -0.08f, 0},
             {0.05f, 0.05f, 0.03f}, {0, 0, 20.0f * fs});
    }
    Part("Knot", bow, s.sphere, color, {0, 0, 0.02f}, {0.07f, 0.07f, 0.06f});
}

void Glasses(Transform& t, const MaterialPtr& color) {
    const MaterialPtr lens = Flat("Lens", Color::Hex(0xDFF3FF, 0.3f));
    // Passed to Stroke and FaceDepth alike, so rims, lenses and bridge keep related depths; the
    // lens uses 0.004 less than the rim, the bridge 0.005 more.
    constexpr float Lift = 0.035f;
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        const Vector2 centre{0.1f * fs, 0.02f};
        constexpr int Segments = 10;
        constexpr float Radius = 0.068f;
        for (int k = 0; k < Segments; ++k) {
            const float a0 = static_cast<float>(k) * 360.0f / Segments * Degrees;
            const float a1 = static_cast<float>(k + 1) * 360.0f / Segments * Degrees;
            // Each rim is a ring of ten straight strokes, 36 degrees apart, each starting where
            // the previous one ended. The lens, 0.13 across, is a little smaller than the ring's
            // 0.136, so its edge lies under the rim.
            Stroke("Rim" + std::to_string(k) + Side(side), t, color,
                   centre + Vector2{std::cos(a0), std::sin(a0)} * Radius,
                   centre + Vector2{std::cos(a1), std::sin(a1)} * Radius, 0.016f, Lift);
        }
        Part(std::string("Lens") + Side(side), t, Kit().cylinder, lens,
             {centre.x, centre.y, Build::FaceDepth(centre.x, centre.y, Lift - 0.004f)},
             {0.13f, 0.004f, 0.13f}, {90, 0, 0});
        // The capsule mesh is 2 tall, so a scale of 0.1 gives a side arm 0.2 long; the quarter
        // turn about X lays it front to back.
        Part(std::string("Temple") + Side(side), t, Kit().capsule, color, {0.255f * fs, 0.04f, 0.06f},
             {0.016f, 0.1f, 0.016f}, {90, 0, 0});
    }
    // The rims' inner edges are at x = ±0.032, so ends at ±0.035 just overlap them. Moving or
    // resizing the rims means changing these too.
    Stroke("Bridge", t, color, {-0.035f, 0.035f}, {0.035f, 0.035f}, 0.016f, Lift + 0.005f);
}

void Flower(Transform& t, const MaterialPtr& color) {
    const MeshKit& s = Kit();
    Transform& flower = Bone("Flower", t, {0.2f, 0.22f, 0.12f}, {-20, 30, -15}).transform();
    for (int k = 0; k < 5; ++k) {
        const float a = static_cast<float>(k) * 72.0f * Degrees;
        // Sine on x and cosine on y put petal 0 at the top. Neighbouring centres are about 0.059
        // apart and petals 0.075 wide, so they overlap without gaps.
        Part("Petal" + std::to_string(k), flower, s.sphere, color,
             {0.05f * std::sin(a), 0.05f * std::cos(a), 0}, {0.075f, 0.075f, 0.04f});
    }
    Part("Centre", flower, s.sphere, Lit("FlowerCentre", Color::Hex(0xFFD36B)), {0, 0, 0.015f},
         {0.05f, 0.05f, 0.04f});
}

void Crown(Transform& t, const MaterialPtr& color) {
    const MeshKit& s = Kit();
    Transform& crown = Bone("Crown", t, {0.02f, 0.32f, -0.02f}, {-8, 0, -6}).transform();
    // Enlarges the whole crown about its pivot: the band's 0.28 becomes 0.364 in head space. The
    // sizes below are before this scale.
    crown.SetLocalScale({1.3f, 1.3f, 1.3f});
    Part("Band", crown, s.cylinder, color, {0, 0, 0}, {0.28f, 0.07f, 0.28f});
    const MaterialPtr gem = Lit("CrownGem", Color::Hex(0xFF7FA8));
    for (int k = 0; k < 5; ++k) {
        const float a = static_cast<float>(k) * 72.0f * Degrees;
        const Vector3 at{0.12f * std::sin(a), 0.07f, 0.12f * std::cos(a)};
        Part("Point" + std::to_string(k), crown, s.cone, color, at, {0.08f, 0.1f, 0.08f});
        Part("Tip" + std::to_string(k), crown, s.sphere, color, at + Vector3{0, 0.055f, 0},
             {0.035f, 0.035f, 0.035f});
    }
    // Half sunk in the band's front, whose radius is 0.14, and directly below point 0, which the
    // angle 0 also places at +Z.
    Part("Gem", crown, s.sphere, gem, {0, 0, 0.14f}, {0.05f, 0.05f, 0.03f});
}

void Headphones(Transform& t, const MaterialPtr& color) {
    const MeshKit& s = Kit();
    // The band arcs over the crown from ear to ear.
    constexpr int Segments = 8;
    // Angles run from -80 to 80 degrees with 0 straight up, 20 per segment. The ends come down to
    // y 0.077 in head space, just inside the cups, which reach up to 0.085.
    constexpr float Radius = 0.33f;
    Transform& band = Bone("Band", t, {0, 0.02f, -0.03f}).transform();
    for (int k = 0; k < Segments; ++k) {
        const float a0 = (-80.0f + 160.0f * static_cast<float>(k) / Segments) * Degrees;
        const float a1 = (-80.0f + 160.0f * static_cast<float>(k + 1) / Segments) * Degrees;
        const Vector2 p0{Radius * std::sin(a0), Radius * std::cos(a0)};
        const Vector2 p1{Radius * std::sin(a1), Radius * std::cos(a1)};
        const Vector2 mid = (p0 + p1) * 0.5f;
        const Vector2 d = p1 - p0;
        // The capsule is 2 tall, so half the segment's length spans it exactly; the extra 0.025
        // pushes each end past the joint and hides the kink. The angle is the Z turn that takes +Y
        // onto `d`: the first segment, from -80 to -60 degrees, gets -20.
        Part("Band" + std::to_string(k), band, s.capsule, color, {mid.x, mid.y, 0},
             {0.05f, std::sqrt(d.x * d.x + d.y * d.y) * 0.5f + 0.025f, 0.07f},
             {0, 0, std::atan2(-d.x, d.y) / Degrees});
    }
    const MaterialPtr pad = Lit("EarPad", Color::Hex(0x5B4A78));
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        Part(std::string("Cup") + Side(side), t, s.cylinder, color, {0.3f * fs, 0.0f, -0.03f},
             {0.17f, 0.08f, 0.17f}, {0, 0, 90});
        // Centred closer to the head than the cup and narrower, so it shows as a thin cushion on
        // the cup's inner side.
        Part(std::string("Pad") + Side(side), t, s.cylinder, pad, {0.27f * fs, 0.0f, -0.03f},
             {0.14f, 0.03f, 0.14f}, {0, 0, 90});
    }
}

// Under a cap or a beanie, the hair that stands up or hangs over the forehead would poke
// through: only the hair at the sides and the back shows.
void HideHairUnderHat(Transform& head) {
    // Matched as prefixes, so numbered or sided parts count as well. A new hair style whose front
    // or top parts use other names needs them added here.
    const char* covered[] = {"Fringe", "Tuft", "Curl", "Quiff", "Sweep", "Bun", "Bow"};
    // Looks at direct children only. Parts are deactivated, not destroyed, and nothing here
    // switches them on again.
    for (int i = 0; i < head.ChildCount(); ++i) {
        GameObject& child = head.GetChild(i)->gameObject();
        for (const char* prefix : covered) {
            if (child.name.starts_with(prefix)) {
                child.SetActive(false);
            }
        }
    }
}

} // namespace

GameObject* BuildExtra(const SkinLook& look, Transform& head) {
    if (look.extra == SkinLook::Extra::None) {
        return nullptr;
    }
    // Done before the "Extra" pivot exists, so only what the head already carries is searched.
    if (look.extra == SkinLook::Extra::Cap || look.extra == SkinLook::Extra::Beanie) {
        HideHairUnderHat(head);
    }
    GameObject& extra = Bone("Extra", head, {0, 0, 0});
    Transform& t = extra.transform();
    // One material for all the parts in the look's colour, so recolouring it changes them
    // together; fixed-colour details such as gems and pads make their own.
    const MaterialPtr color = Lit(look.character.name + "Extra", look.extraColor);
    switch (look.extra) {
    case SkinLook::Extra::None:
        break;
    case SkinLook::Extra::Cap:
        Cap(t, color);
        break;
    case SkinLook::Extra::Ribbon:
        Ribbon(t, color);
        break;
    case SkinLook::Extra::Glasses:
        Glasses(t, color);
        break;
    case SkinLook::Extra::Flower:
        Flower(t, color);
        break;
    case SkinLook::Extra::Crown:
        Crown(t, color);
        break;
    case SkinLook::Extra::Headphones:
        Headphones(t, color);
        break;
    case SkinLook::Extra::Beanie:
        Beanie(t, color);
        break;
    }
    return &extra;
}

} // namespace Velmora::Content::Models
