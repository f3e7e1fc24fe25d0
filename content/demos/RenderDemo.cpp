#include "RenderDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/WorldLabel.h"

#include <array>
#include <string>

namespace Velmora::Content::Demos {
namespace {

using namespace Engine;

// Shared meshes: every part is one of these, scaled, so parts batch into few draw calls.
struct Shapes {
    MeshPtr sphere = Meshes::Sphere(0.5f, 16, 10);
    MeshPtr capsule = Meshes::Capsule(0.5f, 2.0f, 12, 3);
    MeshPtr rounded = Meshes::RoundedBox({1, 1, 1}, 0.3f, 2);
    MeshPtr box = Meshes::Box();
    MeshPtr cylinder = Meshes::Cylinder(0.5f, 1.0f, 20);
    MeshPtr cone = Meshes::Cone(0.5f, 1.0f, 16);
    MeshPtr plane = Meshes::Plane({14, 14}, 1);
};

struct Palette {
    MaterialPtr skin, hair, top, bottom, shoes;
};

MaterialPtr Lit(const char* name, unsigned rgb) {
    return Material::Make(name, Color::Hex(rgb));
}
MaterialPtr Flat(const char* name, unsigned rgb) {
    auto m = Material::Make(name, Color::Hex(rgb));
    m->shading = MaterialShading::Unlit;
    return m;
}

GameObject& Part(const std::string& name, Transform& parent, const MeshPtr& mesh, const MaterialPtr& material,
                 const Vector3& position, const Vector3& scale, const Vector3& euler = {0, 0, 0}) {
    GameObject& go = World::CreateGameObject(name, &parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalEulerAngles(euler);
    go.transform().SetLocalScale(scale);
    if (mesh) {
        auto& r = go.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        r.SetSharedMaterial(material);
    }
    return go;
}

GameObject& Bone(const std::string& name, Transform& parent, const Vector3& position,
                 const Vector3& euler = {}) {
    return Part(name, parent, nullptr, nullptr, position, {1, 1, 1}, euler);
}

// A chibi figure about 1.6 units tall, facing its +Z. Bones carry no mesh of their own, so
// animation can turn them without distorting the parts hanging from them.
GameObject& BuildCharacter(const std::string& name, const Shapes& s, const Palette& p, bool girl,
                           const Vector3& position, float yaw) {
    static const MaterialPtr eyes = Flat("Eyes", 0x3A2E4A);
    static const MaterialPtr shine = Flat("EyeShine", 0xFFFFFF);
    static const MaterialPtr mouth = Flat("Mouth", 0xD9667F);
    static const MaterialPtr blush = [] {
        auto m = Flat("Blush", 0xFF9DB5);
        m->blend = BlendMode::Transparent;
        m->SetColor(Color::Hex(0xFF9DB5, 0.55f));
        return m;
    }();

    GameObject& root = World::CreateGameObject(name);
    root.transform().SetPosition(position);
    root.transform().SetEulerAngles({0, yaw, 0});
    Transform& hips = Bone("Hips", root.transform(), {0, 0.62f, 0}).transform();

    // Legs and feet.
    for (int side : {-1, 1}) {
        const std::string suffix = side < 0 ? "_L" : "_R";
        Transform& leg = Bone("Leg" + suffix, hips, {0.12f * static_cast<float>(side), 0, 0}).transform();
        Part("LegMesh" + suffix, leg, s.capsule, p.bottom, {0, -0.24f, 0}, {0.17f, 0.26f, 0.17f});
        Transform& foot = Bone("Foot" + suffix, leg, {0, -0.52f, 0.03f}).transform();
        Part("Shoe" + suffix, foot, s.rounded, p.shoes, {0, 0.04f, 0.04f}, {0.2f, 0.12f, 0.3f});
    }

    // Body: a dress flares into a cone, a shirt is a rounded block.
    Transform& spine = Bone("Spine", hips, {0, 0.08f, 0}).transform();
    if (girl) {
        Part("Skirt", spine, s.cone, p.bottom, {0, -0.08f, 0}, {0.62f, 0.42f, 0.56f});
        Part("Torso", spine, s.rounded, p.top, {0, 0.2f, 0}, {0.42f, 0.38f, 0.3f});
    } else {
        Part("Pants", spine, s.rounded, p.bottom, {0, -0.02f, 0}, {0.44f, 0.2f, 0.3f});
        Part("Torso", spine, s.rounded, p.top, {0, 0.2f, 0}, {0.46f, 0.44f, 0.32f});
    }

    // Arms hang a little away from the body; the hands are the bones props attach to.
    for (int side : {-1, 1}) {
        const std::string suffix = side < 0 ? "_L" : "_R";
        const auto fs = static_cast<float>(side);
        Transform& arm = Bone("Arm" + suffix, spine, {0.27f * fs, 0.36f, 0}, {0, 0, 12.0f * fs}).transform();
        Part("Sleeve" + suffix, arm, s.capsule, p.top, {0, -0.17f, 0}, {0.13f, 0.2f, 0.13f});
        Transform& hand = Bone("Hand" + suffix, arm, {0, -0.4f, 0}).transform();
        Part("HandMesh" + suffix, hand, s.sphere, p.skin, {0, 0, 0}, {0.13f, 0.13f, 0.13f});
    }

    // Head with a face towards +Z.
    Transform& neck = Bone("Neck", spine, {0, 0.42f, 0}).transform();
    Transform& head = Bone("Head", neck, {0, 0.3f, 0}).transform();
    Part("Face", head, s.sphere, p.skin, {0, 0, 0}, {0.56f, 0.54f, 0.52f});
    for (int side : {-1, 1}) {
        const std::string suffix = side < 0 ? "_L" : "_R";
        const auto fs = static_cast<float>(side);
        Part("Eye" + suffix, head, s.sphere, eyes, {0.1f * fs, 0.02f, 0.245f}, {0.07f, 0.1f, 0.04f});
        Part("EyeShine" + suffix, head, s.sphere, shine, {0.1f * fs + 0.015f, 0.045f, 0.262f},
             {0.025f, 0.03f, 0.01f});
        Part("Cheek" + suffix, head, s.sphere, blush, {0.17f * fs, -0.06f, 0.21f}, {0.09f, 0.05f, 0.03f});
    }
    Part("Mouth", head, s.capsule, mouth, {0, -0.1f, 0.252f}, {0.025f, 0.03f, 0.02f}, {0, 0, 90});
    if (girl) {
        Part("Hair", head, s.sphere, p.hair, {0, 0.06f, -0.04f}, {0.62f, 0.58f, 0.58f});
        Part("Fringe", head, s.sphere, p.hair, {0, 0.2f, 0.12f}, {0.5f, 0.2f, 0.32f});
        for (int side : {-1, 1}) {
            Part(side < 0 ? "Bun_L" : "Bun_R", head, s.sphere, p.hair,
                 {0.3f * static_cast<float>(side), 0.16f, -0.06f}, {0.2f, 0.2f, 0.2f});
        }
        Transform& bow = Bone("Bow", head, {0.16f, 0.3f, 0.06f}, {0, 0, -25}).transform();
        for (int side : {-1, 1}) {
            Part(side < 0 ? "BowLoop_L" : "BowLoop_R", bow, s.sphere, p.bottom,
                 {0.07f * static_cast<float>(side), 0, 0}, {0.12f, 0.09f, 0.05f},
                 {0, 0, 20.0f * static_cast<float>(side)});
        }
        Part("BowKnot", bow, s.sphere, p.shoes, {0, 0, 0.01f}, {0.05f, 0.05f, 0.05f});
    } else {
        Part("Hair", head, s.sphere, p.hair, {0, 0.09f, -0.03f}, {0.6f, 0.46f, 0.58f});
        Part("Fringe", head, s.rounded, p.hair, {0.05f, 0.2f, 0.14f}, {0.46f, 0.14f, 0.26f}, {0, 0, -8});
    }
    return root;
}

void BuildRoom(const Shapes& s) {
    GameObject& room = World::CreateGameObject("Room");
    Transform& t = room.transform();
    Part("Floor", t, s.plane, Lit("Floor", 0xF6DCC8), {0, 0, 0}, {1, 1, 1});
    Part("Rug", t, s.cylinder, Lit("Rug", 0xF9C5D8), {0, 0.01f, 0.2f}, {2.6f, 0.02f, 1.8f});
    Part("BackWall", t, s.box, Lit("Wall", 0xDCD0F4), {0, 3, 3.2f}, {14, 6, 0.2f});
    Part("Skirting", t, s.box, Lit("Skirting", 0xFFFFFF), {0, 0.08f, 3.08f}, {14, 0.16f, 0.06f});

    // A window with a sky behind it and a frame of rounded bars.
    auto sky = Flat("Sky", 0xBFE8FF);
    auto frame = Lit("Frame", 0xFFFFFF);
    Part("WindowSky", t, s.box, sky, {0.55f, 2.35f, 3.09f}, {1.3f, 1.1f, 0.02f});
    Part("WindowTop", t, s.rounded, frame, {0.55f, 2.93f, 3.05f}, {1.45f, 0.09f, 0.1f});
    Part("WindowBottom", t, s.rounded, frame, {0.55f, 1.77f, 3.0f}, {1.6f, 0.1f, 0.2f});
    Part("WindowLeft", t, s.rounded, frame, {-0.13f, 2.35f, 3.05f}, {0.09f, 1.2f, 0.1f});
    Part("WindowRight", t, s.rounded, frame, {1.23f, 2.35f, 3.05f}, {0.09f, 1.2f, 0.1f});
    Part("WindowBar", t, s.box, frame, {0.55f, 2.35f, 3.06f}, {0.05f, 1.1f, 0.04f});

    // A potted plant on the left and a lamp on the right.
    Part("Pot", t, s.cylinder, Lit("Pot", 0xF4B6A0), {-1.05f, 0.22f, 1.6f}, {0.36f, 0.44f, 0.36f});
    auto leaves = Lit("Leaves", 0x9FD9AE);
    Part("Leaves", t, s.sphere, leaves, {-1.05f, 0.68f, 1.6f}, {0.5f, 0.56f, 0.5f});
    Part("LeavesTop", t, s.sphere, leaves, {-1.12f, 1.0f, 1.62f}, {0.32f, 0.36f, 0.32f});
    auto brass = Lit("LampStand", 0xFFE3A6);
    Part("LampBase", t, s.cylinder, brass, {1.15f, 0.03f, 1.9f}, {0.34f, 0.06f, 0.34f});
    Part("LampPole", t, s.cylinder, brass, {1.15f, 0.6f, 1.9f}, {0.05f, 1.15f, 0.05f});
    auto shade = Lit("LampShade", 0xFFF4D6);
    shade->SetColor("_EmissionColor", Color::Hex(0x3A3018));
    Part("LampShade", t, s.cone, shade, {1.15f, 1.3f, 1.9f}, {0.5f, 0.36f, 0.5f});

    // A heart-shaped frame on the wall.
    Part("Picture", t, s.rounded, Lit("Picture", 0xFFFFFF), {-0.85f, 2.45f, 3.08f}, {0.55f, 0.65f, 0.06f});
    Part("PictureInside", t, s.box, Flat("PictureInside", 0xFFD3E2), {-0.85f, 2.45f, 3.04f},
         {0.42f, 0.52f, 0.02f});

    // A doormat with its word lying on it, drawn from the same glyph atlases as the interface.
    Part("Doormat", t, s.rounded, Lit("Doormat", 0xFFE8A8), {0, 0.02f, -0.62f}, {1.0f, 0.04f, 0.32f});
    GameObject& word = World::CreateGameObject("DoormatWord", &t);
    word.transform().SetLocalPosition({0.0f, 0.045f, -0.62f});
    word.transform().SetLocalEulerAngles({90, 0, 0}); // the label's face (-Z) turned up
    auto& label = word.AddComponent<WorldLabel>();
    label.fontSize = 0.17f;
    label.color = Color::Hex(0xC9779A);
    label.font = Fonts::Bold();
    label.SetText("Welcome");
}

void BuildHearts() {
    GameObject& go = World::CreateGameObject("Hearts");
    go.transform().SetPosition({0, 1.65f, 0.1f});
    go.transform().SetEulerAngles({-90, 0, 0}); // emit upwards
    auto& hearts = go.AddComponent<ParticleSystem>();
    hearts.main.startLifetime = {2.2f, 3.0f};
    hearts.main.startSpeed = {0.25f, 0.45f};
    hearts.main.startSize = {0.12f, 0.2f};
    hearts.main.startRotation = {-20.0f, 20.0f};
    hearts.main.startColor = Color::Hex(0xFF7FA8);
    hearts.main.simulationSpace = ParticleSimulationSpace::World;
    hearts.emission.rateOverTime = 7;
    hearts.emission.bursts = {{0.0f, 10}};
    hearts.shape.type = ParticleShapeType::Cone;
    hearts.shape.angle = 35;
    hearts.shape.radius = 0.2f;
    hearts.colorOverLifetime.enabled = true;
    hearts.colorOverLifetime.color = {Color::White, Color::White.WithAlpha(0.0f)};
    hearts.renderer.spriteName = "Heart";

    GameObject& glow = World::CreateGameObject("Sparkles");
    glow.transform().SetPosition({0, 1.0f, 0.3f});
    auto& sparkles = glow.AddComponent<ParticleSystem>();
    sparkles.main.startLifetime = {1.0f, 1.8f};
    sparkles.main.startSpeed = {0.1f, 0.3f};
    sparkles.main.startSize = {0.05f, 0.1f};
    sparkles.main.startColor = Color::Hex(0xFFF1A8);
    sparkles.emission.rateOverTime = 14;
    sparkles.shape.type = ParticleShapeType::Sphere;
    sparkles.shape.radius = 0.9f;
    sparkles.renderer.spriteName = "Star";
    sparkles.renderer.blendMode = ParticleBlendMode::Additive;
}

RectTransform& Rect(GameObject& go, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rt = go.GetComponent<RectTransform>();
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return *rt;
}

Label& Text(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
            Vector2 position, Vector2 size, float fontSize, const Color& color, bool bold = false) {
    GameObject& go = Ui::CreateElement(name, parent);
    Rect(go, anchor, position, size);
    auto& label = go.AddComponent<Label>();
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = color;
    label.raycastTarget = false;
    if (bold) {
        label.font = Fonts::Bold();
    }
    label.SetText(text);
    return label;
}

Image& Picture(GameObject& parent, const std::string& name, const char* sprite, Vector2 anchor,
               Vector2 position, Vector2 size, const Color& color, bool sliced = false) {
    GameObject& go = Ui::CreateElement(name, parent);
    Rect(go, anchor, position, size);
    auto& image = go.AddComponent<Image>();
    image.sprite = Sprites::Get(sprite);
    image.type = sliced ? Image::Type::Sliced : Image::Type::Simple;
    image.color = color;
    return image;
}

void BuildInterface() {
    GameObject& canvas = Ui::CreateCanvas("Canvas");
    const Color ink = Color::Hex(0x5B4A78);

    // Title with a round portrait beside it: the portrait's picture is cut by a circle mask.
    Text(canvas, "Title", "Velmora", {0.5f, 1}, {60, -130}, {620, 140}, 104, ink, true);
    Image& portrait =
        Picture(canvas, "Portrait", "Circle", {0.5f, 1}, {-330, -130}, {170, 170}, Color::White);
    portrait.gameObject().AddComponent<Mask>().showMaskGraphic = true;
    Picture(portrait.gameObject(), "PortraitBack", "RoundedRect", {0.5f, 0.5f}, {40, -50}, {260, 260},
            Color::Hex(0xFFC2D6), true);
    Picture(portrait.gameObject(), "PortraitHeart", "Heart", {0.5f, 0.5f}, {30, -40}, {190, 190},
            Color::Hex(0xFF6F9C));

    // The greetings panel: one label per language of the game.
    Image& panel = Picture(canvas, "Greetings", "RoundedRect", {0.5f, 1}, {0, -445}, {960, 400},
                           Color::White.WithAlpha(0.82f), true);
    static const std::array<const char*, 8> greetings = {"Welcome home!", "おかえりなさい！", "欢迎回家！",
                                                         "歡迎回家！",    "Willkommen!",      "Bienvenue !",
                                                         "어서 오세요!",  "Привет!"};
    for (std::size_t i = 0; i < greetings.size(); ++i) {
        const float column = static_cast<float>(i % 2);
        const float row = static_cast<float>(i / 2);
        Text(panel.gameObject(), "Greeting" + std::to_string(i), greetings[i], {0.5f, 1},
             {-225 + 450 * column, -70 - 86 * row}, {440, 80}, 46, ink);
    }

    // The button row.
    struct ButtonDef {
        const char* name;
        const char* icon;
        unsigned color;
    };
    const std::array<ButtonDef, 3> buttons = {
        {{"Play", "IconPlay", 0xFF8FB1}, {"Shop", "IconShop", 0x8ED8C0}, {"Room", "IconHome", 0xB7A3EE}}};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const float x = -320 + 320 * static_cast<float>(i);
        Picture(canvas, std::string(buttons[i].name) + "Shadow", "RoundedRect", {0.5f, 0}, {x, 162},
                {280, 150}, Color::Hex(0x5B4A78, 0.18f), true);
        Image& body = Picture(canvas, buttons[i].name, "RoundedRect", {0.5f, 0}, {x, 172}, {280, 150},
                              Color::Hex(buttons[i].color), true);
        body.gameObject().AddComponent<Button>();
        Picture(body.gameObject(), "Icon", buttons[i].icon, {0, 0.5f}, {62, 0}, {72, 72}, Color::White);
        Text(body.gameObject(), "Label", buttons[i].name, {0.5f, 0.5f}, {34, 0}, {180, 90}, 50, Color::White,
             true);
    }
}

} // namespace

void BuildRenderDemo() {
    const Shapes shapes;
    RenderSettings::ambientLight = Color::Hex(0xA99CC8);
    RenderSettings::rimColor = Color::Hex(0xFFF0F6);
    RenderSettings::rimStrength = 0.4f;

    auto& camera = World::CreateGameObject("Main Camera").AddComponent<Camera>();
    camera.gameObject().SetTag(Camera::MainCameraTag);
    camera.fieldOfView = 42;
    camera.backgroundColor = Color::Hex(0xDCD0F4);
    camera.transform().SetPosition({0, 1.55f, -5.2f});
    camera.transform().LookAt({0, 1.2f, 0});

    auto& sun = World::CreateGameObject("Sun").AddComponent<Light>();
    sun.color = Color::Hex(0xFFF6EC);
    sun.transform().SetEulerAngles({42, -32, 0});

    BuildRoom(shapes);
    const Palette boy{Lit("BoySkin", 0xFFDCC6), Lit("BoyHair", 0x6B5A8E), Lit("BoyShirt", 0x9CCBFF),
                      Lit("BoyPants", 0x6F86C8), Lit("BoyShoes", 0xFFFFFF)};
    const Palette girl{Lit("GirlSkin", 0xFFE2D2), Lit("GirlHair", 0xF29EB8), Lit("GirlTop", 0xFFF3F7),
                       Lit("GirlDress", 0xFFA8C5), Lit("GirlShoes", 0xE77FA2)};
    BuildCharacter("Boy", shapes, boy, false, {-0.5f, 0, 0}, 200);
    GameObject& her = BuildCharacter("Girl", shapes, girl, true, {0.5f, 0, 0}, 160);
    // A property block gives her shoes a touch of colour without a material of their own.
    for (const char* shoe : {"Shoe_L", "Shoe_R"}) {
        if (Transform* t = her.transform().FindDeep(shoe)) {
            MaterialPropertyBlock block;
            block.SetColor("_EmissionColor", Color::Hex(0x24101A));
            t->gameObject().GetComponent<Renderer>()->SetPropertyBlock(block);
        }
    }
    BuildHearts();
    BuildInterface();
}

} // namespace Velmora::Content::Demos
