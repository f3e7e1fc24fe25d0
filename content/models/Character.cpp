/*
 * Turns a CharacterLook into a tree of empty bones with primitive meshes hung on them. The look
 * functions fill in colours and style flags, MakePalette makes materials from them, and
 * BuildCharacter goes from the hips out to legs, spine, arms and head, passing the shirt to
 * BuildTop, the features to BuildFace and the hair to BuildHair. The animation clips find bones by
 * path, so names and nesting here are a contract with them. FaceDepth and Stroke lay flat (x, y)
 * drawings onto the curved front of the head.
 */
#include "Character.h"

#include "content/models/CharacterBuild.h"
#include "content/models/Parts.h"
#include "engine/core/World.h"
#include "engine/render/camera/CameraObstacle.h"

#include <algorithm>
#include <cmath>

namespace Velmora::Content::Models {

using namespace Engine;

namespace Looks {

// Sets only the name; the boy's colours and short hair are CharacterLook's own defaults, so
// changing a default there changes him too.
CharacterLook Boy() {
    CharacterLook look;
    look.name = "Boy";
    return look;
}

CharacterLook Girl() {
    CharacterLook look;
    look.name = "Girl";
    look.skin = Color::Hex(0xFFE2D2);
    look.hair = Color::Hex(0xF29EB8);
    look.top = Color::Hex(0xFFF3F7);
    look.bottom = Color::Hex(0xFFA8C5);
    look.shoes = Color::Hex(0xE77FA2);
    look.accent = Color::Hex(0xFFFFFF);
    look.hairStyle = HairStyle::Buns;
    look.skirt = true;
    look.lashes = true;
    return look;
}

// Keeps the name "Boy", so the root object and the palette's materials are named exactly as for
// Boy().
CharacterLook BoyWeekend() {
    CharacterLook look = Boy();
    look.hair = Color::Hex(0x8A5A44);
    look.top = Color::Hex(0x9FE0C4);
    look.bottom = Color::Hex(0xE8CFA6);
    look.shoes = Color::Hex(0x6F86C8);
    return look;
}

CharacterLook GirlCasual() {
    CharacterLook look = Girl();
    look.hair = Color::Hex(0x7A5C9E);
    look.top = Color::Hex(0xFFF1A8);
    look.bottom = Color::Hex(0x9CCBFF);
    look.shoes = Color::White;
    look.hairStyle = HairStyle::Bob;
    // Without the skirt BuildCharacter also drops the collar and gives the legs the `bottom`
    // colour instead of skin.
    look.skirt = false;
    return look;
}

} // namespace Looks

namespace Build {

// The initialisers are positional and all of one type, so their order must follow Palette's
// fields: a swap would still compile and put a colour on the wrong part.
Palette MakePalette(const CharacterLook& look) {
    return Palette{Lit(look.name + "Skin", look.skin),     Lit(look.name + "Hair", look.hair),
                   Lit(look.name + "Top", look.top),       Lit(look.name + "Bottom", look.bottom),
                   Lit(look.name + "Shoes", look.shoes),   Lit(look.name + "Accent", look.accent),
                   Lit(look.name + "Detail", look.detail), Flat(look.name + "Eyes", look.eyes)};
}

const char* Side(int side) {
    return side < 0 ? "_L" : "_R";
}

// Solves the head's ellipsoid for z. At (0.14, 0) u is 0.5, so the depth is 0.26 * sqrt(0.75),
// about 0.225, plus `lift`. Points outside the head's outline would give a negative root; the
// clamp makes them return just `lift`.
float FaceDepth(float x, float y, float lift) {
    const float u = x / HeadRadiusX;
    const float v = y / HeadRadiusY;
    return HeadRadiusZ * std::sqrt(std::max(0.0f, 1.0f - u * u - v * v)) + lift;
}

// Depth is sampled at the midpoint only and the stroke turns about Z alone, so a long one stays
// straight while the head curves away behind its ends; curves need several short strokes. From (0,
// 0) to (0.1, 0) the angle is -90, which tips +Y over to +X. Equal points leave a dot.
GameObject& Stroke(const std::string& name, Transform& parent, const MaterialPtr& material, Vector2 a,
                   Vector2 b, float thickness, float lift) {
    const Vector2 mid = (a + b) * 0.5f;
    const Vector2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The capsule stands along +Y; a turn about Z by atan2(-dx, dy) lays it along d.
    const float angle = std::atan2(-d.x, d.y) * 57.29578f;
    // The capsule mesh is two units tall, hence the half; adding `thickness` lets the round caps
    // reach past a and b.
    return Part(name, parent, Kit().capsule, material, {mid.x, mid.y, FaceDepth(mid.x, mid.y, lift)},
                {thickness, (length + thickness) * 0.5f, thickness * 0.6f}, {0, 0, angle});
}

} // namespace Build

namespace {

using Build::Palette;
using Build::Side;

// The shirt's cut over a torso of `size` centred at `y` on the spine.
void BuildTop(const CharacterLook& look, const Palette& p, Transform& spine, const Vector3& size, float y) {
    const MeshKit& s = Kit();
    const float front = size.z * 0.5f;
    switch (look.topStyle) {
    case TopStyle::Plain:
        Part("Torso", spine, s.rounded, p.top, {0, y, 0}, size);
        break;
    case TopStyle::Hoodie:
        Part("Torso", spine, s.rounded, p.top, {0, y, 0}, size);
        Part("Hood", spine, s.sphere, p.top, {0, y + size.y * 0.48f, -front * 0.7f}, {0.38f, 0.16f, 0.2f});
        Part("Pocket", spine, s.rounded, p.detail, {0, y - size.y * 0.22f, front}, {0.26f, 0.1f, 0.03f});
        for (int side : {-1, 1}) {
            Part(std::string("String") + Side(side), spine, s.capsule, p.detail,
                 {0.05f * static_cast<float>(side), y + size.y * 0.22f, front + 0.01f},
                 {0.018f, 0.05f, 0.018f});
        }
        break;
    case TopStyle::Jacket:
        // The shirt shows as a strip down the front between the open panels.
        Part("Torso", spine, s.rounded, p.detail, {0, y, 0}, size * 0.97f);
        // Each panel is centred at 0.27 of the width and is 0.48 wide, so its inner edge lies at
        // 0.03. That leaves a gap of 0.06 of the width, about 0.028 on a 0.46 torso, where the
        // shirt shows.
        for (int side : {-1, 1}) {
            const auto fs = static_cast<float>(side);
            Part(std::string("Panel") + Side(side), spine, s.rounded, p.top, {fs * size.x * 0.27f, y, 0.005f},
                 {size.x * 0.48f, size.y * 1.02f, size.z * 1.03f});
            Part(std::string("Lapel") + Side(side), spine, s.rounded, p.top,
                 {fs * size.x * 0.12f, y + size.y * 0.36f, front + 0.01f}, {0.07f, 0.1f, 0.02f},
                 {0, 0, fs * 30.0f});
        }
        Part("Button", spine, s.sphere, p.accent, {0, y - size.y * 0.1f, front + 0.012f},
             {0.04f, 0.04f, 0.02f});
        break;
    case TopStyle::Stripes:
        Part("Torso", spine, s.rounded, p.top, {0, y, 0}, size);
        // The bands are slightly wider and deeper than the torso, so they stand out from its
        // surface instead of being buried in it.
        for (int band = 0; band < 2; ++band) {
            Part("Stripe" + std::to_string(band), spine, s.rounded, p.detail,
                 {0, y - size.y * 0.2f + size.y * 0.3f * static_cast<float>(band), 0},
                 {size.x * 1.03f, size.y * 0.13f, size.z * 1.04f});
        }
        break;
    }
}

} // namespace

const char* FaceObjectName(Expression expression) {
    switch (expression) {
    case Expression::Base:
        return "FaceBase";
    case Expression::Kiss:
        return "FaceKiss";
    case Expression::Smile:
        return "FaceSmile";
    case Expression::Upset:
        return "FaceUpset";
    }
    // Reached only by a value outside the enum. "Face" is also the name of the head's skin part.
    return "Face";
}

GameObject& BuildCharacter(const CharacterLook& look, Transform* parent) {
    const MeshKit& s = Kit();
    const Palette p = Build::MakePalette(look);

    GameObject& root = World::CreateGameObject(look.name, parent);
    // Clip paths start at "Hips", below the root, so the root's name can differ per look without
    // breaking them.
    Transform& hips = Bone("Hips", root.transform(), {0, HipsHeight, 0}).transform();

    for (int side : {-1, 1}) {
        const std::string suffix = Side(side);
        Transform& leg = Bone("Leg" + suffix, hips, {0.12f * static_cast<float>(side), 0, 0}).transform();
        // Thigh and shin meet at the knee, so a seated pose bends there and the shoes reach the floor.
        const MaterialPtr& legMaterial = look.skirt ? p.skin : p.bottom;
        // Spans from 0.02 above the hip joint to 0.28 below it, just past the knee at 0.26; the
        // shin starts 0.02 above the knee, so the overlap hides the joint.
        Part("LegMesh" + suffix, leg, s.capsule, legMaterial, {0, -0.13f, 0}, {0.17f, 0.15f, 0.17f});
        Transform& knee = Bone("Knee" + suffix, leg, {0, -KneeDepth, 0}).transform();
        Part("ShinMesh" + suffix, knee, s.capsule, legMaterial, {0, -0.13f, 0}, {0.165f, 0.15f, 0.165f});
        // Subtracting KneeDepth keeps the foot 0.52 below the hip wherever the knee is put;
        // ThighPitch in the clips relies on the same 0.52.
        Transform& foot = Bone("Foot" + suffix, knee, {0, -(0.52f - KneeDepth), 0.03f}).transform();
        Part("Shoe" + suffix, foot, s.rounded, p.shoes, {0, 0.04f, 0.04f}, {0.2f, 0.12f, 0.3f});
    }

    // A dress flares into a cone; trousers are a rounded block under the shirt.
    Transform& spine = Bone("Spine", hips, {0, 0.08f, 0}).transform();
    if (look.skirt) {
        // The cone's tip hides inside the torso, so from the waist down it is wide enough to hold
        // the tops of the legs (a shorter cone let the hips show through its sides).
        Part("Skirt", spine, s.cone, p.bottom, {0, 0.055f, 0}, {0.66f, 0.69f, 0.6f});
        BuildTop(look, p, spine, {0.42f, 0.38f, 0.3f}, 0.2f);
        Part("Collar", spine, s.cylinder, p.accent, {0, 0.38f, 0}, {0.24f, 0.04f, 0.2f});
    } else {
        Part("Pants", spine, s.rounded, p.bottom, {0, -0.02f, 0}, {0.44f, 0.2f, 0.3f});
        // This torso runs from -0.02 to 0.42 on the spine, overlapping the trousers below and
        // ending where the neck bone starts.
        BuildTop(look, p, spine, {0.46f, 0.44f, 0.32f}, 0.2f);
    }

    for (int side : {-1, 1}) {
        const std::string suffix = Side(side);
        const auto fs = static_cast<float>(side);
        Transform& arm =
            Bone("Arm" + suffix, spine, {0.27f * fs, 0.36f, 0}, {0, 0, ArmRestAngle * fs}).transform();
        Part("Sleeve" + suffix, arm, s.capsule, p.top, {0, -0.17f, 0}, {0.13f, 0.2f, 0.13f});
        // Props attach to "Hand_L" (the gift box) and "RightHand" (the ring box).
        Transform& hand = Bone(side < 0 ? "Hand_L" : "RightHand", arm, {0, -0.4f, 0}).transform();
        Part("HandMesh" + suffix, hand, s.sphere, p.skin, {0, 0, 0}, {0.13f, 0.13f, 0.13f});
    }

    Transform& neck = Bone("Neck", spine, {0, 0.42f, 0}).transform();
    // Puts the head's centre at 0.62 + 0.08 + 0.42 + 0.3 = 1.42 above the feet.
    Transform& head = Bone("Head", neck, {0, 0.3f, 0}).transform();
    // The scale is twice HeadRadiusX, Y and Z; change them together, or FaceDepth will place
    // features off the skin.
    Part("Face", head, s.head, p.skin, {0, 0, 0}, {0.56f, 0.54f, 0.52f});
    // Camera blends bend around the head: its hair plus the camera's near plane (0.3).
    auto& keepOut = head.gameObject().AddComponent<CameraObstacle>();
    keepOut.center = {0, 0.05f, 0};
    keepOut.radius = 0.6f;
    // Blush stays with every expression (and the introduction animates it by this path).
    const MaterialPtr blush = Flat("Blush", Color::Hex(0xFF9DB5, 0.55f));
    // The depth is a fixed number, not FaceDepth: the skin here is at about 0.198, so 0.21 leaves
    // the ovals slightly proud of it.
    for (int side : {-1, 1}) {
        Part(std::string("Cheek") + Side(side), head, s.sphere, blush,
             {0.17f * static_cast<float>(side), -0.06f, 0.21f}, {0.09f, 0.05f, 0.03f});
    }
    // Only the base face is built here; other expressions are added later through BuildFace, which
    // needs just the look and this Head bone.
    BuildFace(Expression::Base, look, head);
    Build::BuildHair(look, p, head);
    return root;
}

} // namespace Velmora::Content::Models
