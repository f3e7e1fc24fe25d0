/*
 * Supplies the chat scene's prefabs: wallpapers of drifting motifs and the two kinds of message
 * row. A wallpaper is built from one table entry, whose sky colour goes to the main camera and
 * whose motif function is called once for each cell of a grid. A message row joins portrait,
 * balloon and chat component; a small component on it copies the balloon's height to the layout
 * element, from which the list in Chat.cpp spaces its rows. Registration only stores the builders,
 * which run when a prefab is instantiated.
 */
#include "ChatSet.h"

#include "content/models/Parts.h"
#include "content/scenes/Props.h"
#include "content/ui/Conversation.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/minigames/chat/ChatBalloon.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Velmora::Content::Scenes::ChatSet {
namespace {

using namespace Engine;
using Models::Bone;
using Models::Flat;
using Models::Kit;
using Models::Lit;
using Models::Part;

constexpr float IconSize = 120.0f;
constexpr float BalloonMaxWidth = 700.0f;

// The camera's clear colour for the wallpaper.
class Backdrop : public Component {
public:
    Color sky;
    // BuildWallpaper assigns `sky` after adding the component, so Awake has to run later than that
    // assignment for the colour to arrive. The camera's previous colour is not kept, and without a
    // main camera nothing happens.
    void Awake() override {
        if (Camera* camera = Camera::Main()) {
            camera->backgroundColor = sky;
        }
    }
};

// A message row is as tall as its balloon (or its icon, if taller): the list's layout reads it.
class RowHeight : public Component {
public:
    Ref<RectTransform> balloon;
    Ref<LayoutElement> element;
    // Repeated every frame because the balloon's height follows its text. A balloon 90 high gives
    // max(120, 90) + 8 = 128, one 200 high gives 208.
    void LateUpdate() override {
        if (balloon && element) {
            element->preferredHeight = std::max(IconSize, balloon->Height()) + 8.0f;
        }
    }
};

using Motif = void (*)(Transform&, const std::string&, float size, unsigned rgb);

void HeartMotif(Transform& t, const std::string& name, float size, unsigned rgb) {
    GameObject& heart = Models::BuildHeart(name, &t, Color::Hex(rgb));
    heart.transform().SetLocalScale(Vector3{size});
}
void StarMotif(Transform& t, const std::string& name, float size, unsigned rgb) {
    Transform& star = Bone(name, t, {0, 0, 0}).transform();
    // Five rays through one centre, each turned 72 degrees further than the last, fill the full
    // 360.
    for (int i = 0; i < 5; ++i) {
        Part("Ray", star, Kit().cone, Lit("Star", rgb), {0, 0, 0}, {0.35f * size, 1.0f * size, 0.2f * size},
             {0, 0, 72.0f * static_cast<float>(i)});
    }
}
void PawMotif(Transform& t, const std::string& name, float size, unsigned rgb) {
    Transform& paw = Bone(name, t, {0, 0, 0}).transform();
    const auto m = Lit("Paw", rgb);
    Part("Pad", paw, Kit().sphere, m, {0, -0.15f * size, 0}, {0.7f * size, 0.55f * size, 0.2f * size});
    for (int i = 0; i < 4; ++i) {
        const float x = (-0.42f + 0.28f * static_cast<float>(i)) * size;
        // The toes run from x -0.42 to 0.42 in steps of 0.28, and the inner two sit higher, which
        // gives the arc above the pad.
        const float y = (i == 0 || i == 3 ? 0.22f : 0.36f) * size;
        Part("Toe", paw, Kit().sphere, m, {x, y, 0}, Vector3{0.26f * size});
    }
}
void DropMotif(Transform& t, const std::string& name, float size, unsigned rgb) {
    Transform& drop = Bone(name, t, {0, 0, 0}).transform();
    const auto m = Lit("Drop", rgb);
    Part("Round", drop, Kit().sphere, m, {0, 0, 0}, Vector3{0.5f * size});
    Part("Tip", drop, Kit().cone, m, {0, 0.32f * size, 0}, {0.44f * size, 0.45f * size, 0.44f * size});
}
void FoodMotif(Transform& t, const std::string& name, float size, unsigned rgb) {
    // A little cupcake: a cup, a swirl of icing and a cherry.
    Transform& cake = Bone(name, t, {0, 0, 0}).transform();
    Part("Cup", cake, Kit().cylinder, Lit("Cup", 0xF7D2A6), {0, -0.2f * size, 0},
         {0.6f * size, 0.4f * size, 0.6f * size});
    Part("Icing", cake, Kit().sphere, Lit("Icing", rgb), {0, 0.08f * size, 0},
         {0.7f * size, 0.45f * size, 0.7f * size});
    Part("Cherry", cake, Kit().sphere, Lit("Cherry", 0xE84A5F), {0, 0.36f * size, 0}, Vector3{0.18f * size});
}
void MoonMotif(Transform& t, const std::string& name, float size, unsigned rgb) {
    Transform& moon = Bone(name, t, {0, 0, 0}).transform();
    Part("Disc", moon, Kit().sphere, Flat("Moon", Color::Hex(rgb)), {0, 0, 0},
         {0.8f * size, 0.8f * size, 0.1f});
    // Offset in x and y and set slightly towards -Z, it covers part of the disc so that a crescent
    // remains. The depth of 0.1 and the -0.05 offset are not multiplied by `size`, so the layering
    // is the same at any size.
    Part("Shade", moon, Kit().sphere, Flat("MoonShade", Color::Hex(0x5B5390)),
         {0.25f * size, 0.12f * size, -0.05f}, {0.7f * size, 0.7f * size, 0.1f});
}
void FlowerMotif(Transform& t, const std::string& name, float size, unsigned rgb) {
    Transform& flower = Bone(name, t, {0, 0, 0}).transform();
    for (int i = 0; i < 5; ++i) {
        // 1.2566 radians is a fifth of a full turn: at size 1, petal 1 sits at about (0.087,
        // 0.266).
        const float a = 1.2566f * static_cast<float>(i);
        Part("Petal", flower, Kit().sphere, Lit("Petal", rgb),
             {0.28f * size * std::cos(a), 0.28f * size * std::sin(a), 0},
             {0.36f * size, 0.36f * size, 0.15f * size});
    }
    Part("Heart", flower, Kit().sphere, Lit("FlowerHeart", 0xFFD966), {0, 0, -0.05f}, Vector3{0.26f * size});
}
void BalloonMotif(Transform& t, const std::string& name, float size, unsigned rgb) {
    Transform& balloon = Bone(name, t, {0, 0, 0}).transform();
    Part("Ball", balloon, Kit().sphere, Lit("Balloon", rgb), {0, 0, 0},
         {0.7f * size, 0.85f * size, 0.7f * size});
    Part("Knot", balloon, Kit().cone, Lit("Balloon", rgb), {0, -0.47f * size, 0}, Vector3{0.12f * size},
         {180, 0, 0});
    // Hangs from -0.5 to -1.3 times `size`, beginning at the knot; its thickness is not scaled.
    Part("String", balloon, Kit().cylinder, Flat("String", Color::Hex(0xFFFFFF, 0.8f)), {0, -0.9f * size, 0},
         {0.015f, 0.8f * size, 0.015f});
}

// One wallpaper as data. `name` is the key the prefab is registered under, and `colors` is indexed
// by motif number modulo 3, so it needs exactly three entries.
struct Wallpaper {
    const char* name;
    unsigned sky;
    Motif motif;
    unsigned colors[3];
};

constexpr Wallpaper Wallpapers[] = {
    {"ChatWallpaper_Hearts", 0xFFE4EE, HeartMotif, {0xFF9FBF, 0xFFC2D6, 0xF58AAE}},
    {"ChatWallpaper_Stars", 0x4B4486, StarMotif, {0xFFE38A, 0xFFF3C4, 0xC9B8FF}},
    {"ChatWallpaper_Paws", 0xFFF1DC, PawMotif, {0xE7B28E, 0xD39873, 0xF2C9A8}},
    {"ChatWallpaper_Rain", 0xD8E6F5, DropMotif, {0x8FB8E8, 0xA9CCF2, 0x7AA5DA}},
    {"ChatWallpaper_Food", 0xFFF4E0, FoodMotif, {0xFFB3C7, 0xC8E6B0, 0xFFE08A}},
    {"ChatWallpaper_Moon", 0x2F2A5A, MoonMotif, {0xFFF2C4, 0xFFE7A8, 0xF4E9FF}},
    {"ChatWallpaper_Flowers", 0xE6F4E0, FlowerMotif, {0xFF9FB8, 0xC9A6FF, 0xFFFFFF}},
    {"ChatWallpaper_Balloons", 0xFFF0F6, BalloonMotif, {0xFF8FA3, 0x8FC8FF, 0xFFD36B}},
};

GameObject& BuildWallpaper(const Wallpaper& w, Transform* parent) {
    GameObject& root = World::CreateGameObject(w.name, parent);
    root.AddComponent<Backdrop>().sky = Color::Hex(w.sky);
    Transform& t = root.transform();
    // A loose grid of motifs, every other row shifted, each turned a little and drifting.
    int n = 0;
    // Seven rows of four motifs. Even rows have them at x -3, -1, 1 and 3, odd rows at -2, 0, 2
    // and 4, and y goes down from 6 to -6.
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 4; ++col, ++n) {
            const float x = -3.0f + 2.0f * static_cast<float>(col) + (row % 2 ? 1.0f : 0.0f);
            const float y = 6.0f - 2.0f * static_cast<float>(row);
            // Size and colour go together: n is 4 * row + col, so n % 3 equals (row + col) % 3.
            // The first colour gets size 0.55, the second 0.70 and the third 0.85.
            const float size = 0.55f + 0.15f * static_cast<float>((row + col) % 3);
            // n % 4 is the column, so the tilt is -15, -5, 5 and 15 degrees across a row.
            Transform& slot = Bone("Motif" + std::to_string(n), t, {x, y, 2.0f},
                                   {0, 0, -15.0f + 10.0f * static_cast<float>(n % 4)})
                                  .transform();
            w.motif(slot, "Shape", size, w.colors[n % 3]);
            // Legs of 1.6 to 2.4 seconds keep neighbours out of step. The slot is moved and not
            // the shape, and the target is in the wallpaper's space, so the slot's tilt does not
            // slant the drift.
            Tweens::LocalMove(slot, Vector3{x, y + 0.25f, 2.0f}, 1.6f + 0.2f * static_cast<float>(n % 5))
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
        }
    }
    return root;
}

// A row of the list: the sender's round picture on their side, the balloon growing away from it.
GameObject& BuildRow(Transform* parent, bool boy) {
    // Without a parent the row is made as a plain world object, which may have no RectTransform
    // yet; the check below adds one only when it is missing.
    GameObject* canvasParent = parent != nullptr ? &parent->gameObject() : nullptr;
    GameObject& row = canvasParent != nullptr
                          ? Engine::Ui::CreateElement(boy ? "BoyMessage" : "GirlMessage", *canvasParent)
                          : World::CreateGameObject(boy ? "BoyMessage" : "GirlMessage");
    if (row.GetComponent<RectTransform>() == nullptr) {
        row.AddComponent<RectTransform>();
    }
    auto* rect = row.GetComponent<RectTransform>();
    rect->sizeDelta = {RowWidth, IconSize};
    auto& element = row.AddComponent<LayoutElement>();
    // The same height that RowHeight gives a short balloon, so the row takes up its space before
    // the first LateUpdate.
    element.preferredHeight = IconSize + 8.0f;

    // One number mirrors the whole row: 1 puts anchors and pivot on the right for him, 0 on the
    // left for her. The icon covers 10 to 130 units from that edge and the balloon starts at 150,
    // growing inwards.
    const float side = boy ? 1.0f : 0.0f;
    Image& frame = Props::Picture(row, "Icon", "Circle", {side, 1}, {boy ? -70.0f : 70.0f, -IconSize * 0.5f},
                                  {IconSize, IconSize}, Color::White);
    Image& face = Props::Picture(frame.gameObject(), "Face", "Circle", {0.5f, 0.5f}, {0, 0},
                                 {IconSize - 12, IconSize - 12}, Color::White);
    Ui::BalloonStyle style;
    style.maxWidth = BalloonMaxWidth;
    style.fontSize = 46.0f;
    style.anchor = {side, 1};
    style.position = {boy ? -150.0f : 150.0f, 0};
    style.pivotX = side;
    style.fill = boy ? Color::Hex(0x9FD3FF) : Color::White;
    style.tail = 0;
    Game::MessageBalloon& balloon = Ui::BuildMessageBalloon(row, "MessageBalloon", style);

    auto& chat = row.AddComponent<Game::Chat::ChatBalloon>();
    chat.icon = face;
    chat.messageBalloon = balloon;
    // The boy's row leaves heartEffect and angryEffeft unset, so code that handles both kinds of
    // row has to check them before use.
    if (!boy) {
        // Hearts and anger differ by shape, not only colour: three hearts, or a jagged burst.
        Image& hearts = Props::Picture(row, "HeartEffect", "Heart", {0, 1}, {150, 6}, {90, 90}, Props::Rose);
        Props::Picture(hearts.gameObject(), "Small", "Heart", {0, 1}, {-30, 20}, {50, 50},
                       Color::Hex(0xFF9FBF));
        Props::Picture(hearts.gameObject(), "Tiny", "Heart", {1, 1}, {20, 30}, {40, 40},
                       Color::Hex(0xFFC2D6));
        // The smaller hearts are children of this one, so a single tween and a single SetActive
        // drive all three.
        Tweens::Scale(hearts.transform(), 1.15f, 0.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
        hearts.gameObject().SetActive(false);
        Image& anger =
            Props::Picture(row, "AngryEffect", "Star", {0, 1}, {150, 6}, {100, 100}, Color::Hex(0xFF6A4D));
        Props::Picture(anger.gameObject(), "Cross", "Cross", {0.5f, 0.5f}, {0, 0}, {44, 44}, Color::White);
        Tweens::LocalRotate(anger.transform(), Vector3{0, 0, 12}, 0.15f).SetLoops(-1, LoopType::Yoyo);
        anger.gameObject().SetActive(false);
        chat.heartEffect = hearts.gameObject();
        chat.angryEffeft = anger.gameObject();
    }
    auto& height = row.AddComponent<RowHeight>();
    // The rect measured is that of the object carrying the balloon's size fitter, not of the
    // balloon's root. It is dereferenced here, so BuildMessageBalloon has to have set
    // balloonSizeFitter.
    height.balloon = *balloon.balloonSizeFitter->GetComponent<RectTransform>();
    height.element = element;
    return row;
}

} // namespace

void RegisterPrefabs() {
    for (const Wallpaper& w : Wallpapers) {
        if (!Prefabs::Has(w.name)) {
            // The builder runs long after this loop has ended. The pointer stays valid because
            // Wallpapers has static storage; a pointer to a local copy of the entry would dangle.
            const Wallpaper* wp = &w;
            Prefabs::Register({w.name, [wp](Transform* parent) -> GameObject& {
                                   return BuildWallpaper(*wp, parent);
                               }});
        }
    }
    if (!Prefabs::Has(BoyBalloon)) {
        Prefabs::Register({BoyBalloon, [](Transform* parent) -> GameObject& {
                               return BuildRow(parent, true);
                           }});
    }
    if (!Prefabs::Has(GirlBalloon)) {
        Prefabs::Register({GirlBalloon, [](Transform* parent) -> GameObject& {
                               return BuildRow(parent, false);
                           }});
    }
}

} // namespace Velmora::Content::Scenes::ChatSet
