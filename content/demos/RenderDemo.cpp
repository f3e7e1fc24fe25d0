/*
 * Sets the global lighting, a camera and a sun, then fills the view with a room, two animated
 * characters, rising hearts with sparkles, and a canvas of text and buttons. The room is made of
 * shared kit meshes that Part scales and places, so one box mesh serves as wall, skirting and
 * window bar. The camera looks along +Z from z -5.2, past the characters at z 0, to the wall at z
 * 3.2; a smaller z therefore means nearer to the viewer. The interface hangs from canvas anchors
 * and doesn't depend on the positions in the room.
 */
#include "RenderDemo.h"

#include "content/models/Character.h"
#include "content/models/CharacterClips.h"
#include "content/models/Parts.h"
#include "content/scenes/Props.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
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

using Models::Lit;
using Models::Part;

// Takes the colour as a plain hex number, so that flat and lit materials read alike in the part
// lists below.
MaterialPtr Flat(const char* name, unsigned rgb) {
    return Models::Flat(name, Color::Hex(rgb));
}

// The room object stays at the origin, so the positions of its parts can be read as world
// positions.
void BuildRoom() {
    const Models::MeshKit& s = Models::Kit();
    GameObject& room = World::CreateGameObject("Room");
    Transform& t = room.transform();
    Part("Floor", t, s.plane, Lit("Floor", 0xF6DCC8), {0, 0, 0}, {14, 1, 14});
    Part("Rug", t, s.cylinder, Lit("Rug", 0xF9C5D8), {0, 0.01f, 0.2f}, {2.6f, 0.02f, 1.8f});
    // The wall is 0.2 thick around z 3.2, which puts its visible face at z 3.1. Whatever hangs on
    // it needs a z a little below that.
    Part("BackWall", t, s.box, Lit("Wall", 0xDCD0F4), {0, 3, 3.2f}, {14, 6, 0.2f});
    Part("Skirting", t, s.box, Lit("Skirting", 0xFFFFFF), {0, 0.08f, 3.08f}, {14, 0.16f, 0.06f});

    // A window with a sky behind it and a frame of rounded bars.
    auto sky = Flat("Sky", 0xBFE8FF);
    auto frame = Lit("Frame", 0xFFFFFF);
    // The pane reaches from z 3.08 to 3.10 and so lies just in front of the wall. The frame bars
    // come forward to z 3.0 and overlap the pane's edges at the sides, hiding where it ends.
    Part("WindowSky", t, s.box, sky, {0.55f, 2.35f, 3.09f}, {1.3f, 1.1f, 0.02f});
    Part("WindowTop", t, s.rounded, frame, {0.55f, 2.93f, 3.05f}, {1.45f, 0.09f, 0.1f});
    // The lower bar is deeper than the others and reaches z 2.9, so it stands out like a sill.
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
    // Emission brightens only the shade's own surface. No Light is added here, so the lamp doesn't
    // light the room.
    shade->SetColor("_EmissionColor", Color::Hex(0x3A3018));
    Part("LampShade", t, s.cone, shade, {1.15f, 1.3f, 1.9f}, {0.5f, 0.36f, 0.5f});

    // A heart-shaped frame on the wall.
    Part("Picture", t, s.rounded, Lit("Picture", 0xFFFFFF), {-0.85f, 2.45f, 3.08f}, {0.55f, 0.65f, 0.06f});
    // Its back touches the front of the picture at z 3.05, and being 0.13 smaller both ways it
    // leaves an even white border of 0.065.
    Part("PictureInside", t, s.box, Flat("PictureInside", 0xFFD3E2), {-0.85f, 2.45f, 3.04f},
         {0.42f, 0.52f, 0.02f});

    // A doormat with its word lying on it, drawn from the same glyph atlases as the interface.
    Part("Doormat", t, s.rounded, Lit("Doormat", 0xFFE8A8), {0, 0.02f, -0.62f}, {1.0f, 0.04f, 0.32f});
    GameObject& word = World::CreateGameObject("DoormatWord", &t);
    // The mat's top is at y 0.04. Lifting the word 0.005 above it keeps the two surfaces from
    // fighting for the same depth.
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
    // Seven hearts a second living about 2.6 seconds keep some 18 in the air. The burst of ten at
    // time 0 fills the gap before that level is reached.
    hearts.emission.rateOverTime = 7;
    hearts.emission.bursts = {{0.0f, 10}};
    hearts.shape.type = ParticleShapeType::Cone;
    hearts.shape.angle = 35;
    hearts.shape.radius = 0.2f;
    hearts.colorOverLifetime.enabled = true;
    // Only the alpha changes between the two ends, so a heart fades out in its own pink instead of
    // vanishing at once.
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
    // A radius of 0.9 around the middle takes in both characters, who stand at x -0.5 and 0.5.
    sparkles.shape.radius = 0.9f;
    sparkles.renderer.spriteName = "Star";
    sparkles.renderer.blendMode = ParticleBlendMode::Additive;
}

// An anchor of {0.5, 1} is the top centre of the parent, so offsets from it go down with negative
// y; {0.5, 0} is the bottom centre, and offsets go up. The title and greetings thus keep to the
// top edge and the buttons to the bottom.
void BuildInterface() {
    GameObject& canvas = Ui::CreateCanvas("Canvas");
    const Color ink = Color::Hex(0x5B4A78);

    // Title with a round portrait beside it: the portrait's picture is cut by a circle mask.
    Props::Text(canvas, "Title", {0.5f, 1}, {60, -130}, {620, 140}, 104, ink, true).SetText("Velmora");
    Image& portrait =
        Props::Picture(canvas, "Portrait", "Circle", {0.5f, 1}, {-330, -130}, {170, 170}, Color::White);
    // The mask cuts the children of this object, so the backdrop and the heart must be parented to
    // the portrait. Both reach beyond the 170 wide circle and are trimmed to it. The mask graphic
    // stays visible as the white disc behind them.
    portrait.gameObject().AddComponent<Mask>().showMaskGraphic = true;
    Props::Picture(portrait.gameObject(), "PortraitBack", "RoundedRect", {0.5f, 0.5f}, {40, -50}, {260, 260},
                   Color::Hex(0xFFC2D6), true);
    Props::Picture(portrait.gameObject(), "PortraitHeart", "Heart", {0.5f, 0.5f}, {30, -40}, {190, 190},
                   Color::Hex(0xFF6F9C));

    // The greetings panel: one label per language of the game.
    Image& panel = Props::Picture(canvas, "Greetings", "RoundedRect", {0.5f, 1}, {0, -445}, {960, 400},
                                  Color::White.WithAlpha(0.82f), true);
    static const std::array<const char*, 8> greetings = {"Welcome home!", "おかえりなさい！", "欢迎回家！",
                                                         "歡迎回家！",    "Willkommen!",      "Bienvenue !",
                                                         "어서 오세요!",  "Привет!"};
    // Fills two columns row by row. Greeting 5 gets column 1 and row 2, which gives x 225 and y
    // -242. The eighth ends near y -368, still inside the 400 high panel; a fifth row would not
    // fit.
    for (std::size_t i = 0; i < greetings.size(); ++i) {
        const float column = static_cast<float>(i % 2);
        const float row = static_cast<float>(i / 2);
        Props::Text(panel.gameObject(), "Greeting" + std::to_string(i), {0.5f, 1},
                    {-225 + 450 * column, -70 - 86 * row}, {440, 80}, 46, ink)
            .SetText(greetings[i]);
    }

    // The button row.
    struct ButtonDef {
        // The name serves both as the object's name and as the text on the button.
        const char* name;
        const char* icon;
        unsigned color;
    };
    const std::array<ButtonDef, 3> buttons = {
        {{"Play", "IconPlay", 0xFF8FB1}, {"Shop", "IconShop", 0x8ED8C0}, {"Room", "IconHome", 0xB7A3EE}}};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The centres fall at -320, 0 and 320, which leaves gaps of 40 between buttons 280 wide.
        const float x = -320 + 320 * static_cast<float>(i);
        // The shadow has the body's size but sits 10 lower, so only a strip of it shows. It is
        // created before the body so that the body comes later among the canvas's children and
        // covers it.
        Props::Picture(canvas, std::string(buttons[i].name) + "Shadow", "RoundedRect", {0.5f, 0}, {x, 162},
                       {280, 150}, Color::Hex(0x5B4A78, 0.18f), true);
        Image& body = Props::Picture(canvas, buttons[i].name, "RoundedRect", {0.5f, 0}, {x, 172}, {280, 150},
                                     Color::Hex(buttons[i].color), true);
        body.raycastTarget = true; // the button's hit area
        body.gameObject().AddComponent<Button>();
        // The icon is placed from the button's left edge, while the label is centred and pushed 34
        // to the right to make room for it.
        Props::Picture(body.gameObject(), "Icon", buttons[i].icon, {0, 0.5f}, {62, 0}, {72, 72},
                       Color::White);
        Props::Text(body.gameObject(), "Label", {0.5f, 0.5f}, {34, 0}, {180, 90}, 50, Color::White, true)
            .SetText(buttons[i].name);
    }
}

} // namespace

void BuildRenderDemo() {
    // These settings are global rather than part of an object, so they stay in force until other
    // code sets them again.
    RenderSettings::ambientLight = Color::Hex(0xA99CC8);
    RenderSettings::rimColor = Color::Hex(0xFFF0F6);
    RenderSettings::rimStrength = 0.4f;

    auto& camera = World::CreateGameObject("Main Camera").AddComponent<Camera>();
    camera.gameObject().SetTag(Camera::MainCameraTag);
    camera.fieldOfView = 42;
    // The same hex value as the wall, so the edge of the room stands out less where the view goes
    // past it.
    camera.backgroundColor = Color::Hex(0xDCD0F4);
    camera.transform().SetPosition({0, 1.55f, -5.2f});
    // The rotation is worked out from the current position, so the camera has to be placed first.
    camera.transform().LookAt({0, 1.2f, 0});

    auto& sun = World::CreateGameObject("Sun").AddComponent<Light>();
    sun.color = Color::Hex(0xFFF6EC);
    sun.transform().SetEulerAngles({42, -32, 0});

    BuildRoom();
    GameObject& him = Models::BuildCharacter(Models::Looks::Boy());
    him.transform().SetPosition({-0.5f, 0, 0});
    // A yaw of 180 would face the camera squarely. His 200 and her 160 turn them 20 degrees away
    // from that, as mirror images.
    him.transform().SetEulerAngles({0, 200, 0});
    GameObject& her = Models::BuildCharacter(Models::Looks::Girl());
    her.transform().SetPosition({0.5f, 0, 0});
    her.transform().SetEulerAngles({0, 160, 0});
    him.AddComponent<Animator>().SetController(Models::CharacterController());
    her.AddComponent<Animator>().SetController(Models::CharacterController());
    // A property block gives her shoes a touch of colour without a material of their own.
    for (const char* shoe : {"Shoe_L", "Shoe_R"}) {
        // A character without a part of this name is simply skipped. A part that is found must
        // carry a Renderer, because the result is used without a check.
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
