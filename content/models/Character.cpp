#include "Character.h"

#include "content/models/Parts.h"
#include "engine/core/World.h"

namespace Velmora::Content::Models {

using namespace Engine;

namespace Looks {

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
    return look;
}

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
    look.skirt = false;
    return look;
}

} // namespace Looks

namespace {

struct Palette {
    MaterialPtr skin, hair, top, bottom, shoes, accent;
};

// Face materials are the same for every look.
struct FaceMaterials {
    MaterialPtr eyes = Flat("Eyes", Color::Hex(0x3A2E4A));
    MaterialPtr shine = Flat("EyeShine", Color::White);
    MaterialPtr mouth = Flat("Mouth", Color::Hex(0xD9667F));
    MaterialPtr blush = Flat("Blush", Color::Hex(0xFF9DB5, 0.55f));
};

const FaceMaterials& Face() {
    static const FaceMaterials face;
    return face;
}

const char* Side(int side) {
    return side < 0 ? "_L" : "_R";
}

void BuildHair(const CharacterLook& look, const Palette& p, Transform& head) {
    const MeshKit& s = Kit();
    switch (look.hairStyle) {
    case HairStyle::Short:
        Part("Hair", head, s.sphere, p.hair, {0, 0.09f, -0.03f}, {0.6f, 0.46f, 0.58f});
        Part("Fringe", head, s.rounded, p.hair, {0.05f, 0.2f, 0.14f}, {0.46f, 0.14f, 0.26f}, {0, 0, -8});
        break;
    case HairStyle::Buns: {
        Part("Hair", head, s.sphere, p.hair, {0, 0.06f, -0.04f}, {0.62f, 0.58f, 0.58f});
        Part("Fringe", head, s.sphere, p.hair, {0, 0.2f, 0.12f}, {0.5f, 0.2f, 0.32f});
        for (int side : {-1, 1}) {
            Part(std::string("Bun") + Side(side), head, s.sphere, p.hair,
                 {0.3f * static_cast<float>(side), 0.16f, -0.06f}, {0.2f, 0.2f, 0.2f});
        }
        Transform& bow = Bone("Bow", head, {0.16f, 0.3f, 0.06f}, {0, 0, -25}).transform();
        for (int side : {-1, 1}) {
            const auto fs = static_cast<float>(side);
            Part(std::string("BowLoop") + Side(side), bow, s.sphere, p.bottom, {0.07f * fs, 0, 0},
                 {0.12f, 0.09f, 0.05f}, {0, 0, 20.0f * fs});
        }
        Part("BowKnot", bow, s.sphere, p.accent, {0, 0, 0.01f}, {0.05f, 0.05f, 0.05f});
        break;
    }
    case HairStyle::Bob:
        Part("Hair", head, s.sphere, p.hair, {0, 0.04f, -0.04f}, {0.64f, 0.6f, 0.6f});
        Part("Fringe", head, s.rounded, p.hair, {0, 0.19f, 0.13f}, {0.5f, 0.16f, 0.3f});
        for (int side : {-1, 1}) {
            Part(std::string("Lock") + Side(side), head, s.capsule, p.hair,
                 {0.25f * static_cast<float>(side), -0.08f, 0.02f}, {0.14f, 0.14f, 0.2f});
        }
        break;
    }
}

} // namespace

GameObject& BuildCharacter(const CharacterLook& look, Transform* parent) {
    const MeshKit& s = Kit();
    const FaceMaterials& face = Face();
    const Palette p{Lit(look.name + "Skin", look.skin),   Lit(look.name + "Hair", look.hair),
                    Lit(look.name + "Top", look.top),     Lit(look.name + "Bottom", look.bottom),
                    Lit(look.name + "Shoes", look.shoes), Lit(look.name + "Accent", look.accent)};

    GameObject& root = World::CreateGameObject(look.name, parent);
    Transform& hips = Bone("Hips", root.transform(), {0, HipsHeight, 0}).transform();

    for (int side : {-1, 1}) {
        const std::string suffix = Side(side);
        Transform& leg = Bone("Leg" + suffix, hips, {0.12f * static_cast<float>(side), 0, 0}).transform();
        Part("LegMesh" + suffix, leg, s.capsule, look.skirt ? p.skin : p.bottom, {0, -0.24f, 0},
             {0.17f, 0.26f, 0.17f});
        Transform& foot = Bone("Foot" + suffix, leg, {0, -0.52f, 0.03f}).transform();
        Part("Shoe" + suffix, foot, s.rounded, p.shoes, {0, 0.04f, 0.04f}, {0.2f, 0.12f, 0.3f});
    }

    // A dress flares into a cone; trousers are a rounded block under the shirt.
    Transform& spine = Bone("Spine", hips, {0, 0.08f, 0}).transform();
    if (look.skirt) {
        Part("Skirt", spine, s.cone, p.bottom, {0, -0.08f, 0}, {0.62f, 0.42f, 0.56f});
        Part("Torso", spine, s.rounded, p.top, {0, 0.2f, 0}, {0.42f, 0.38f, 0.3f});
        Part("Collar", spine, s.cylinder, p.accent, {0, 0.38f, 0}, {0.24f, 0.04f, 0.2f});
    } else {
        Part("Pants", spine, s.rounded, p.bottom, {0, -0.02f, 0}, {0.44f, 0.2f, 0.3f});
        Part("Torso", spine, s.rounded, p.top, {0, 0.2f, 0}, {0.46f, 0.44f, 0.32f});
    }

    for (int side : {-1, 1}) {
        const std::string suffix = Side(side);
        const auto fs = static_cast<float>(side);
        Transform& arm =
            Bone("Arm" + suffix, spine, {0.27f * fs, 0.36f, 0}, {0, 0, ArmRestAngle * fs}).transform();
        Part("Sleeve" + suffix, arm, s.capsule, p.top, {0, -0.17f, 0}, {0.13f, 0.2f, 0.13f});
        Transform& hand = Bone("Hand" + suffix, arm, {0, -0.4f, 0}).transform();
        Part("HandMesh" + suffix, hand, s.sphere, p.skin, {0, 0, 0}, {0.13f, 0.13f, 0.13f});
    }

    Transform& neck = Bone("Neck", spine, {0, 0.42f, 0}).transform();
    Transform& head = Bone("Head", neck, {0, 0.3f, 0}).transform();
    Part("Face", head, s.sphere, p.skin, {0, 0, 0}, {0.56f, 0.54f, 0.52f});
    for (int side : {-1, 1}) {
        const std::string suffix = Side(side);
        const auto fs = static_cast<float>(side);
        Part("Eye" + suffix, head, s.sphere, face.eyes, {0.1f * fs, 0.02f, 0.245f}, {0.07f, 0.1f, 0.04f});
        Part("EyeShine" + suffix, head, s.sphere, face.shine, {0.1f * fs + 0.015f, 0.045f, 0.262f},
             {0.025f, 0.03f, 0.01f});
        Part("Cheek" + suffix, head, s.sphere, face.blush, {0.17f * fs, -0.06f, 0.21f},
             {0.09f, 0.05f, 0.03f});
    }
    Part("Mouth", head, s.capsule, face.mouth, {0, -0.1f, 0.252f}, {0.025f, 0.03f, 0.02f}, {0, 0, 90});
    BuildHair(look, p, head);
    return root;
}

} // namespace Velmora::Content::Models
