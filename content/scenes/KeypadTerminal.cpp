/*
 * Assembles the keypad terminal from primitive parts, world-space labels and pushable keys, all
 * under one root that takes the caller's position and rotation. Key builds each button around a
 * moving cap and makes the pad its listener, so presses reach the pad component, which also holds
 * the display label and a reference to every key. Local -Z points at the viewer, so parts are
 * layered by ever smaller z. The returned struct points into this hierarchy.
 */
#include "KeypadTerminal.h"

#include "content/models/Parts.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Font.h"
#include "engine/ui/PushButton3D.h"
#include "engine/ui/WorldLabel.h"

#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;
using Models::Bone;
using Models::Kit;
using Models::Lit;
using Models::Part;

constexpr float FaceZ = -0.03f; // the front face of the body
constexpr Vector2 KeySize{0.074f, 0.058f};
// Pitch minus KeySize is the gap between keys: 0.014 across and 0.012 down.
constexpr float KeyPitchX = 0.088f;
constexpr float KeyPitchY = 0.07f;
constexpr float TopRowY = 0.02f; // key row of 1 2 3, from the body's centre

WorldLabel& Mark(Transform& parent, const std::string& text, float size, const Color& color) {
    GameObject& go = World::CreateGameObject("Mark", &parent);
    // The cap's front is at z -0.005 - 0.012 = -0.017, so the text floats 0.001 before it; any
    // deeper and the cap would hide it.
    go.transform().SetLocalPosition({0, 0, -0.018f});
    auto& label = go.AddComponent<WorldLabel>();
    label.font = Fonts::Bold();
    label.fontSize = size;
    label.color = color;
    label.SetText(text);
    return label;
}

GameObject& Key(Transform& face, Game::Keypad::Button_passwordTest& pad, const std::string& name,
                const Vector3& at, Vector2 size, const MaterialPtr& cap, const std::string& mark,
                const Color& ink, float markSize = 0.042f) {
    GameObject& key = World::CreateGameObject(name, &face);
    key.transform().SetLocalPosition(at);
    // The collider sits on the key rather than on the cap, so the touch area stays put while the
    // cap moves.
    key.AddComponent<BoxCollider>().size = {size.x, size.y, 0.03f};
    Transform& moving = Bone("Cap", key.transform(), {0, 0, 0}).transform();
    Part("Top", moving, Kit().rounded, cap, {0, 0, -0.005f}, {size.x, size.y, 0.024f});
    Mark(moving, mark, markSize, ink);
    auto& push = key.AddComponent<PushButton3D>();
    push.listener = pad;
    push.pushTarget = moving;
    // Positive z is into the terminal. The cap's front goes from -0.017 to -0.005 in key space,
    // and the mark, being a child of the cap, travels with it.
    push.pushOffset = {0, 0, 0.012f};
    push.releaseSeconds = 0.16f;
    return key;
}

} // namespace

KeypadTerminal BuildKeypadTerminal(Transform& parent, const Vector3& at, const Vector3& euler,
                                   GirlController* girl) {
    const auto& kit = Kit();
    KeypadTerminal t;
    GameObject& root = World::CreateGameObject("KeypadTerminal", &parent);
    root.transform().SetLocalPosition(at);
    root.transform().SetLocalEulerAngles(euler);
    Transform& r = root.transform();
    t.root = &root;

    const auto body = Lit("TerminalBody", 0x6F5B8E);
    Part("Body", r, kit.rounded, body, {0, 0, 0}, {TerminalWidth, TerminalHeight, 0.06f});
    Part("Plate", r, kit.rounded, Lit("TerminalPlate", 0x8C7BB0), {0, -0.05f, FaceZ + 0.004f},
         {TerminalWidth - 0.03f, 0.31f, 0.012f});
    Part("Stand", r, kit.rounded, body, {0, -TerminalHeight * 0.5f + 0.01f, 0.06f}, {0.22f, 0.03f, 0.16f},
         {-20, 0, 0});

    // The screen: a pale green panel with the display on it.
    Part("ScreenFrame", r, kit.rounded, Lit("ScreenFrame", 0x4A3D63), {0, 0.165f, FaceZ},
         {0.25f, 0.1f, 0.012f});
    Part("Screen", r, kit.box, Models::Flat("Screen", Color::Hex(0xD7F7E4)), {0, 0.165f, FaceZ - 0.007f},
         {0.228f, 0.08f, 0.004f});
    GameObject& display = World::CreateGameObject("KeypadDisplay", &r);
    // The screen's front is at FaceZ - 0.009, which leaves the text 0.002 clear of it.
    display.transform().SetLocalPosition({0, 0.165f, FaceZ - 0.011f});
    auto& text = display.AddComponent<WorldLabel>();
    text.font = Fonts::Bold();
    text.fontSize = 0.03f;
    text.color = Color::Hex(0x2F5D4A);

    GameObject& padObject = World::CreateGameObject("Keypad", &r);
    padObject.transform().SetLocalPosition({0, 0, FaceZ - 0.01f});
    auto& pad = padObject.AddComponent<Game::Keypad::Button_passwordTest>();
    pad.text = text;
    // The girl is optional: with null, girlCtrl keeps its default.
    if (girl != nullptr) {
        pad.girlCtrl = *girl;
    }
    Transform& face = padObject.transform();
    const auto digitCap = Lit("KeyCap", 0xFFF7FB);
    const Color ink = Color::Hex(0x4A3D63);
    // Pointers to the pad's own fields, in digit order, so the loop below fills button1 to button9
    // directly.
    Ref<GameObject>* digits[] = {&pad.button1, &pad.button2, &pad.button3, &pad.button4, &pad.button5,
                                 &pad.button6, &pad.button7, &pad.button8, &pad.button9};
    for (int d = 1; d <= 9; ++d) {
        // Digit 6 gives column 2, row 1, so it lands at x 0.088, y -0.05.
        const int col = (d - 1) % 3;
        const int row = (d - 1) / 3;
        const Vector3 p{KeyPitchX * static_cast<float>(col - 1),
                        TopRowY - KeyPitchY * static_cast<float>(row), 0};
        *digits[d - 1] =
            Key(face, pad, "Key" + std::to_string(d), p, KeySize, digitCap, std::to_string(d), ink);
    }
    const float bottom = TopRowY - KeyPitchY * 3.0f;
    pad.cancelButton = Key(face, pad, "KeyCancel", {-KeyPitchX, bottom, 0}, KeySize,
                           Lit("KeyCancel", 0xFF8A8A), "\xC3\x97", Color::White);
    // Spans two columns: 0.162 wide around x 0.044, it runs from -0.037 to 0.125, the outer edges
    // of the middle and right digit columns.
    pad.generalButton =
        Key(face, pad, "KeyEnter", {KeyPitchX * 0.5f, bottom, 0}, {KeyPitchX + KeySize.x, KeySize.y},
            Lit("KeyEnter", 0x7FD6A4), "ENTER", Color::White, 0.032f);

    // The reader: a groove down the right side with a lip on each side of it.
    const float grooveX = TerminalWidth * 0.5f + 0.012f;
    // The lips are 0.01 thick and centred at z -0.018 and 0.018, leaving a slot 0.026 wide for the
    // card.
    for (int side : {-1, 1}) {
        Part(side < 0 ? "GrooveFront" : "GrooveBack", r, kit.rounded, body,
             {grooveX, 0.02f, 0.018f * static_cast<float>(side)}, {0.03f, 0.38f, 0.01f});
    }
    Part("ReaderLight", r, kit.sphere, Models::Flat("ReaderLight", Color::Hex(0x9EF2C0)),
         {grooveX, 0.23f, -0.026f}, Vector3{0.016f});
    // The lips span y -0.17 to 0.21, so a pivot raised by CardTravel goes from -0.16 to 0.18 and
    // stays between their ends. Changing the lip height or the travel means checking both.
    t.cardSlot = &Bone("CardSlot", r, {grooveX + 0.02f, -0.16f, 0}).transform();
    t.keypad = &pad;
    return t;
}

} // namespace Velmora::Content::Scenes
