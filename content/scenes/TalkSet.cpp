/*
 * Supplies the surroundings of the talk scene: a fixed table with two chairs and eight
 * interchangeable settings. Small helpers make the recurring pieces, and one function per setting
 * combines them under an object from Root, which also carries the setting's light colours in a
 * SettingMood. RegisterSettingPrefabs files these functions by name, so a setting is built only
 * when its prefab is created. The settings are laid out around a table at the origin with the girl
 * on the +z side, so backdrops stand at larger z, and nearer pieces need a smaller z to cover
 * those behind them.
 */
#include "TalkSet.h"

#include "content/models/Parts.h"
#include "content/scenes/SettingMood.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <functional>
#include <string>

namespace Velmora::Content::Scenes::TalkSet {
namespace {

using namespace Engine;
using Models::Bone;
using Models::Flat;
using Models::Kit;
using Models::Lit;
using Models::Part;

// The name is written both in the builder's call and in the Settings table; the two must be kept
// the same. The colours are stored here, not applied.
GameObject& Root(const std::string& name, Transform* parent, unsigned sky, unsigned ambient, unsigned sun,
                 unsigned rim) {
    GameObject& root = World::CreateGameObject(name, parent);
    auto& mood = root.AddComponent<SettingMood>();
    mood.sky = Color::Hex(sky);
    mood.ambient = Color::Hex(ambient);
    mood.sun = Color::Hex(sun);
    mood.rim = Color::Hex(rim);
    return root;
}

void Floor(Transform& t, unsigned rgb, const std::string& name = "Floor") {
    Part(name, t, Kit().box, Lit(name, rgb), {0, -0.05f, 2}, {16, 0.1f, 16});
}

// A wall behind the girl, with a skirting board.
void BackWall(Transform& t, unsigned wall, unsigned trim, float z = 3.4f) {
    const auto& kit = Kit();
    // With the default z the front face is at 3.3 and the skirting reaches out to 3.25. Windows,
    // shelves and curtains have their own fixed z values chosen for this, so passing another z
    // would not move them along.
    Part("BackWall", t, kit.box, Lit("Wall", wall), {0, 3, z}, {16, 6, 0.2f});
    Part("Skirting", t, kit.box, Lit("Trim", trim), {0, 0.12f, z - 0.12f}, {16, 0.24f, 0.06f});
}

// Only x and y of size are used. The top and bottom bars are wider than the pane to close the
// corners: for a width of 1.8 the side bars end at 0.95 from the centre, the top at 0.96 and the
// sill at 1.0.
void Window(Transform& t, const Vector3& at, const Vector3& size, unsigned frame, unsigned glass) {
    const auto& kit = Kit();
    Transform& w = Bone("Window", t, at).transform();
    Part("Glass", w, kit.box, Flat("Glass", Color::Hex(glass)), {0, 0, 0}, {size.x, size.y, 0.04f});
    const auto f = Lit("Frame", frame);
    Part("Top", w, kit.box, f, {0, size.y * 0.5f, -0.03f}, {size.x + 0.12f, 0.1f, 0.08f});
    Part("Bottom", w, kit.box, f, {0, -size.y * 0.5f, -0.03f}, {size.x + 0.2f, 0.12f, 0.14f});
    Part("Left", w, kit.box, f, {-size.x * 0.5f, 0, -0.03f}, {0.1f, size.y, 0.08f});
    Part("Right", w, kit.box, f, {size.x * 0.5f, 0, -0.03f}, {0.1f, size.y, 0.08f});
    Part("Mullion", w, kit.box, f, {0, 0, -0.03f}, {0.06f, size.y, 0.06f});
}

void Plant(Transform& t, const std::string& name, const Vector3& at, float size, unsigned pot,
           unsigned leaf) {
    const auto& kit = Kit();
    Transform& p = Bone(name, t, at).transform();
    // Every offset grows with size, and the pot's centre is half its height, so the plant stands
    // on the ground at any size. At 1.2 the pot ends at 0.528 while the bush starts at 0.42, which
    // hides the pot's top.
    Part("Pot", p, kit.cylinder, Lit("Pot", pot), {0, 0.22f * size, 0},
         {0.42f * size, 0.44f * size, 0.42f * size});
    const auto green = Lit("Leaf", leaf);
    Part("Bush", p, kit.sphere, green, {0, 0.7f * size, 0}, Vector3{0.7f * size});
    Part("BushTop", p, kit.sphere, green, {0.1f * size, 1.0f * size, 0.05f * size}, Vector3{0.45f * size});
}

void Tree(Transform& t, const std::string& name, const Vector3& at, float size, unsigned trunk,
          unsigned leaf) {
    const auto& kit = Kit();
    Transform& p = Bone(name, t, at).transform();
    // The trunk ends at 1.6 * size, inside the crown that begins at 1.25 * size, so no gap opens
    // between them at any size.
    Part("Trunk", p, kit.cylinder, Lit("Trunk", trunk), {0, 0.8f * size, 0},
         {0.26f * size, 1.6f * size, 0.26f * size});
    const auto green = Lit("Crown", leaf);
    Part("Crown", p, kit.sphere, green, {0, 2.0f * size, 0}, Vector3{1.5f * size});
    Part("CrownSide", p, kit.sphere, green, {0.55f * size, 1.65f * size, 0}, Vector3{0.9f * size});
}

// A row of warm bulbs hanging in a sagging line from a to b.
void Garland(Transform& t, const Vector3& a, const Vector3& b, unsigned glow) {
    const auto& kit = Kit();
    const auto bulb = Flat("Bulb", Color::Hex(glow));
    const auto halo = Flat("BulbHalo", Color::Hex(glow, 0.3f));
    constexpr int Count = 9;
    for (int i = 0; i < Count; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(Count - 1);
        Vector3 p = a + (b - a) * s;
        // The parabola is 0 at both ends and 1 in the middle, so the ends stay at a and b. On a
        // line at y 2.6, bulb 2 (s = 0.25) hangs at 2.225 and bulb 4 at 2.1.
        p.y -= 0.5f * 4.0f * s * (1.0f - s);
        Part("Bulb" + std::to_string(i), t, kit.sphere, bulb, p, Vector3{0.1f});
        Part("Halo" + std::to_string(i), t, kit.sphere, halo, p, Vector3{0.24f});
    }
}

void Shelf(Transform& t, const Vector3& at, unsigned wood) {
    const auto& kit = Kit();
    Transform& s = Bone("Bookcase", t, at).transform();
    const auto w = Lit("ShelfWood", wood);
    Part("Back", s, kit.box, w, {0, 1.3f, 0.15f}, {1.6f, 2.6f, 0.06f});
    const unsigned spines[] = {0xE58A9A, 0x8FB7E0, 0xF3C97A, 0x9CCFA6, 0xC3A2DE, 0xF0A37C};
    for (int row = 0; row < 4; ++row) {
        const float y = 0.2f + 0.62f * static_cast<float>(row);
        Part("Board" + std::to_string(row), s, kit.box, w, {0, y, 0}, {1.6f, 0.05f, 0.34f});
        float x = -0.7f;
        // x is the left edge of the next book, and the row ends once that passes 0.66. The limit
        // leaves room for the last book: in row 1 the eleventh starts at 0.65, is 0.15 wide and
        // ends at 0.80, exactly the board's edge. A higher limit could push books past it.
        for (int b = 0; x < 0.66f; ++b) {
            const float width = 0.09f + 0.03f * static_cast<float>((b + row) % 3);
            // 7 leaves remainder 1 when divided by 3, so height follows the same index as width:
            // 0.09 wide goes with 0.36 high, 0.15 with 0.48. The tallest ends 0.51 above its
            // board's centre, clear of the next board 0.62 up.
            const float height = 0.36f + 0.06f * static_cast<float>((b * 7 + row) % 3);
            Part("Book", s, kit.box, Lit("Book", spines[(b + row * 2) % 6]),
                 {x + width * 0.5f, y + height * 0.5f + 0.03f, 0}, {width, height, 0.26f});
            x += width + 0.015f;
        }
    }
}

void Candle(Transform& t, const Vector3& at) {
    const auto& kit = Kit();
    // at is the candle's foot: the wax is 0.16 high and centred 0.08 above it, and the flame
    // starts just over its top.
    Part("Candle", t, kit.cylinder, Lit("Wax", 0xFFF4E4), at + Vector3{0, 0.08f, 0}, {0.06f, 0.16f, 0.06f});
    GameObject& flame = Part("Flame", t, kit.sphere, Flat("Flame", Color::Hex(0xFFD37A)),
                             at + Vector3{0, 0.2f, 0}, {0.04f, 0.07f, 0.04f});
    Part("Glow", t, kit.sphere, Flat("FlameGlow", Color::Hex(0xFFD37A, 0.25f)), at + Vector3{0, 0.2f, 0},
         Vector3{0.2f});
    // A loop count of -1 with Yoyo swings between the starting scale and this one without end, so
    // the flicker needs no update code.
    Tweens::Scale(flame.transform(), Vector3{0.05f, 0.08f, 0.05f}, 0.4f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

// ---- The eight settings ---------------------------------------------------------------------

GameObject& Cafe(Transform* parent) {
    GameObject& root = Root("TalkSet_Cafe", parent, 0xFBE3D2, 0xB8A3C4, 0xFFF3E2, 0xFFEFE6);
    Transform& t = root.transform();
    const auto& kit = Kit();
    Floor(t, 0xD9B08C);
    BackWall(t, 0xFCE6D6, 0xC9866B);
    // At z 3.27 the glass lies just ahead of the wall's front face at 3.3.
    Window(t, {-1.6f, 1.9f, 3.27f}, {1.8f, 1.6f, 0}, 0xFFFFFF, 0xBFE3F2);
    Window(t, {1.6f, 1.9f, 3.27f}, {1.8f, 1.6f, 0}, 0xFFFFFF, 0xBFE3F2);
    // A striped awning above the windows: alternating colours so it reads as cloth.
    for (int i = 0; i < 10; ++i) {
        // The strips are as wide as their step, 0.6, so ten of them form one cloth from x -3.0 to
        // 3.0, past the outer window frames at 2.6.
        Part("Awning" + std::to_string(i), t, kit.box, Lit("Awning", i % 2 == 0 ? 0xF38BA0 : 0xFFFFFF),
             {-2.7f + 0.6f * static_cast<float>(i), 2.95f, 3.1f}, {0.6f, 0.08f, 0.5f}, {-20, 0, 0});
    }
    Part("Counter", t, kit.rounded, Lit("Counter", 0xB97A5A), {-3.2f, 0.55f, 2.6f}, {1.8f, 1.1f, 0.7f});
    Part("CounterTop", t, kit.box, Lit("CounterTop", 0xF5EDE6), {-3.2f, 1.12f, 2.6f}, {1.9f, 0.06f, 0.8f});
    Plant(t, "Plant", {2.6f, 0, 2.6f}, 1.2f, 0xE98F6F, 0x8CC08A);
    return root;
}

GameObject& Terrace(Transform* parent) {
    GameObject& root = Root("TalkSet_Terrace", parent, 0xBFE6F7, 0xA9B8D4, 0xFFFBEF, 0xFFFFFF);
    Transform& t = root.transform();
    Floor(t, 0xE8D7C0);
    const auto& kit = Kit();
    // A white railing, the sea and hills beyond.
    for (int i = 0; i < 15; ++i) {
        Part("Baluster" + std::to_string(i), t, kit.cylinder, Lit("Rail", 0xFFFFFF),
             {-3.5f + 0.5f * static_cast<float>(i), 0.45f, 2.6f}, {0.07f, 0.9f, 0.07f});
    }
    Part("Rail", t, kit.rounded, Lit("Rail", 0xFFFFFF), {0, 0.92f, 2.6f}, {7.6f, 0.08f, 0.14f});
    // The sea starts at z 4, below the floor, which ends at z 10; the overlap keeps a gap from
    // showing at the floor's edge.
    Part("Sea", t, kit.box, Lit("Sea", 0x7FC6E4), {0, -0.3f, 12}, {40, 0.1f, 16});
    // The centres of both hills lie below ground, so only low domes show; this one rises to -1.2 +
    // 2.5 = 1.3.
    Part("Hill", t, kit.sphere, Lit("Hill", 0x9FD39A), {-6, -1.2f, 14}, {14, 5, 5});
    Part("Hill2", t, kit.sphere, Lit("Hill", 0xB6E0A6), {7, -1.6f, 15}, {16, 5.5f, 5});
    Part("Cloud", t, kit.sphere, Flat("Cloud", Color::Hex(0xFFFFFF, 0.9f)), {2.5f, 4.6f, 14},
         {3, 0.9f, 0.2f});
    Part("Umbrella", t, kit.cone, Lit("Umbrella", 0xFFB36B), {-2.6f, 2.4f, 1.8f}, {1.9f, 0.5f, 1.9f});
    Part("UmbrellaPole", t, kit.cylinder, Lit("Pole", 0xFFFFFF), {-2.6f, 1.2f, 1.8f}, {0.06f, 2.4f, 0.06f});
    return root;
}

GameObject& Beach(Transform* parent) {
    GameObject& root = Root("TalkSet_Beach", parent, 0xFFC6A8, 0xC39AB4, 0xFFDDB8, 0xFFD0B0);
    Transform& t = root.transform();
    const auto& kit = Kit();
    Floor(t, 0xF4D9A8, "Sand");
    // Its top is at y 0.01, just above the sand, so from z 5 on the water covers the floor. The
    // foam strip, from 4.975 to 5.225, hides that edge.
    Part("Sea", t, kit.box, Lit("Sea", 0x8FB5D8), {0, -0.02f, 11}, {40, 0.06f, 12});
    Part("Foam", t, kit.box, Flat("Foam", Color::Hex(0xFFFFFF, 0.8f)), {0, 0.02f, 5.1f}, {40, 0.04f, 0.25f});
    Part("SunGlow", t, kit.sphere, Flat("SunGlow", Color::Hex(0xFFF0C0, 0.45f)), {1.8f, 1.8f, 16.5f},
         {5, 5, 0.1f});
    // Slightly nearer than the glow, so the disc is drawn in front of its wider halo.
    Part("Sun", t, kit.sphere, Flat("Sun", Color::Hex(0xFFF5D8)), {1.8f, 1.8f, 16.4f}, {2.6f, 2.6f, 0.1f});
    // A palm: a leaning trunk of rings and a crown of long leaves.
    Transform& palm = Bone("Palm", t, {-2.7f, 0, 2.4f}, {0, 0, -8}).transform();
    for (int i = 0; i < 7; ++i) {
        // Rings are 0.46 high at a step of 0.45, so they overlap slightly; the lean comes from the
        // bone, and the rings stay in a straight line along its y axis.
        Part("Ring" + std::to_string(i), palm, kit.cylinder, Lit("PalmTrunk", i % 2 ? 0xC49A6C : 0xB5895D),
             {0, 0.25f + 0.45f * static_cast<float>(i), 0}, {0.28f, 0.46f, 0.28f});
    }
    for (int i = 0; i < 6; ++i) {
        // All six share one centre and differ by 60 degrees of yaw. Each is 1.8 long and reaches
        // 0.9 to both sides of the trunk.
        Part("Frond" + std::to_string(i), palm, kit.sphere, Lit("Frond", 0x6FB77E), {0, 3.3f, 0},
             {0.3f, 0.1f, 1.8f}, {18, 60.0f * static_cast<float>(i), 0});
    }
    Part("Ball", t, kit.sphere, Lit("BeachBall", 0xFF8FA3), {2.2f, 0.25f, 1.6f}, Vector3{0.5f});
    // Only 0.01 wider than the ball but much flatter, so just its rim comes through as a thin
    // band.
    Part("BallStripe", t, kit.sphere, Lit("BeachBallStripe", 0xFFFFFF), {2.2f, 0.25f, 1.6f},
         {0.51f, 0.12f, 0.51f});
    return root;
}

GameObject& Rooftop(Transform* parent) {
    GameObject& root = Root("TalkSet_Rooftop", parent, 0x3C3566, 0x6F6A9E, 0xFFD9A8, 0xB8A8FF);
    Transform& t = root.transform();
    const auto& kit = Kit();
    Floor(t, 0x8A7FA6);
    Part("Parapet", t, kit.box, Lit("Parapet", 0x6C6290), {0, 0.45f, 2.8f}, {10, 0.9f, 0.25f});
    // The city at night: towers with lit windows.
    const float heights[] = {3.5f, 5.5f, 2.8f, 6.5f, 4.2f, 5.0f, 3.2f};
    for (int i = 0; i < 7; ++i) {
        const float x = -6.0f + 2.0f * static_cast<float>(i);
        // heights needs one entry per tower; raising the loop count without adding entries would
        // read past the array.
        const float h = heights[i];
        Transform& tower =
            Bone("Tower" + std::to_string(i), t, {x, 0, 10.0f + static_cast<float>(i % 2) * 2.0f})
                .transform();
        // Lowered by 1, a block spans y -1 to h - 1, so its foot is below floor level; the
        // tallest, 6.5, ends at 5.5.
        Part("Block", tower, kit.box, Lit("Tower", i % 2 ? 0x4E4680 : 0x5A5290), {0, h * 0.5f - 1.0f, 0},
             {1.6f, h, 1.2f});
        // The cast drops the fraction, so a 3.5 tower gets three windows. They climb by 0.6 while
        // the count grows by one per unit of height, which keeps the highest below the roof: for
        // 6.5 it is at 2.6.
        for (int w = 0; w < static_cast<int>(h); ++w) {
            Part("Lit", tower, kit.box, Flat("LitWindow", Color::Hex(w % 3 ? 0xFFE6A0 : 0xFFC4D8)),
                 {(w % 2 ? 0.35f : -0.35f), 0.6f * static_cast<float>(w) - 0.4f, -0.62f},
                 {0.3f, 0.3f, 0.02f});
        }
    }
    Part("Moon", t, kit.sphere, Flat("Moon", Color::Hex(0xFFF6DA)), {-2.5f, 5.2f, 14}, {1.4f, 1.4f, 0.1f});
    Garland(t, {-2.6f, 2.6f, 2.3f}, {2.6f, 2.6f, 2.3f}, 0xFFE9A8);
    return root;
}

GameObject& Library(Transform* parent) {
    GameObject& root = Root("TalkSet_Library", parent, 0xEADCC8, 0xAA9CB8, 0xFFEED6, 0xFFE8D8);
    Transform& t = root.transform();
    Floor(t, 0xA9785E);
    BackWall(t, 0xE6D3E6, 0x8E6A8E);
    // At z 3.05 the bookcase's back panel ends at 3.23, just clear of the skirting at 3.25.
    Shelf(t, {-2.0f, 0, 3.05f}, 0x9A6B52);
    Shelf(t, {0.0f, 0, 3.05f}, 0x9A6B52);
    Shelf(t, {2.0f, 0, 3.05f}, 0x9A6B52);
    const auto& kit = Kit();
    Part("LampShade", t, kit.cone, Lit("Shade", 0x8FC8A8), {-1.2f, 1.0f, 0.3f}, {0.34f, 0.26f, 0.34f});
    Part("LampStem", t, kit.cylinder, Lit("Brass", 0xD9B26A), {-1.2f, 0.84f, 0.3f}, {0.03f, 0.24f, 0.03f});
    return root;
}

GameObject& Cabin(Transform* parent) {
    GameObject& root = Root("TalkSet_Cabin", parent, 0xDCE8F5, 0xA8AED0, 0xFFE4C8, 0xE0ECFF);
    Transform& t = root.transform();
    const auto& kit = Kit();
    Floor(t, 0xB88A6A);
    BackWall(t, 0xC99574, 0x8C5E46);
    // Log wall: darker bands across the boards.
    for (int i = 0; i < 12; ++i) {
        // Twelve logs, 0.5 thick at a step of 0.5, cover y 0 to 6, the full wall. Their fronts
        // bulge out to z 3.03.
        Part("Log" + std::to_string(i), t, kit.cylinder, Lit("Log", i % 2 ? 0xC08A68 : 0xB27C5C),
             {0, 0.25f + 0.5f * static_cast<float>(i), 3.28f}, {0.5f, 8, 0.5f}, {0, 0, 90});
    }
    // Nearer than the windows of the other rooms, because at 3.27 the glass would be buried in the
    // logs.
    Window(t, {1.7f, 1.9f, 2.98f}, {1.5f, 1.3f, 0}, 0xFFFFFF, 0xE6F2FF);
    // A fireplace with a glow.
    Part("Hearth", t, kit.box, Lit("Stone", 0xB0A8B8), {-1.9f, 0.7f, 2.9f}, {1.6f, 1.4f, 0.5f});
    // Layered from back to front: the hearth's face at 2.65, this glow at 2.64 and the flame at
    // 2.6.
    Part("Fire", t, kit.box, Flat("FireGlow", Color::Hex(0xFF9A5A)), {-1.9f, 0.45f, 2.64f},
         {0.8f, 0.5f, 0.02f});
    GameObject& flame = Part("Flame", t, kit.cone, Flat("Flame", Color::Hex(0xFFD37A)), {-1.9f, 0.45f, 2.6f},
                             {0.5f, 0.5f, 0.05f});
    Tweens::Scale(flame.transform(), Vector3{0.55f, 0.62f, 0.05f}, 0.5f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    Part("Mantel", t, kit.box, Lit("Mantel", 0x8C5E46), {-1.9f, 1.45f, 2.8f}, {1.8f, 0.1f, 0.6f});
    Plant(t, "Fir", {2.9f, 0, 2.3f}, 1.0f, 0xE0605A, 0x5FA47A);
    return root;
}

GameObject& Garden(Transform* parent) {
    GameObject& root = Root("TalkSet_Garden", parent, 0xDDF1D6, 0xA6BFA8, 0xFFF8E4, 0xF4FFE8);
    Transform& t = root.transform();
    const auto& kit = Kit();
    Floor(t, 0xA8D59A, "Lawn");
    Tree(t, "TreeLeft", {-3.0f, 0, 3.2f}, 1.3f, 0xA77B5C, 0x7DBF80);
    Tree(t, "TreeRight", {3.2f, 0, 3.8f}, 1.1f, 0xA77B5C, 0x93CC83);
    for (int i = 0; i < 9; ++i) {
        Part("Hedge" + std::to_string(i), t, kit.sphere, Lit("Hedge", 0x6FAF74),
             {-4.0f + 1.0f * static_cast<float>(i), 0.4f, 4.4f}, {1.2f, 0.9f, 0.9f});
    }
    // Flower dots along the hedge: petals and a centre, in four colours and sizes.
    const unsigned petals[] = {0xFF9FB8, 0xFFE07A, 0xC9A6FF, 0xFFFFFF};
    for (int i = 0; i < 12; ++i) {
        const float x = -3.4f + 0.6f * static_cast<float>(i);
        // Colour repeats every 4 flowers and depth every 3, so among the twelve each colour
        // appears once in each of the three rows.
        Part("Flower" + std::to_string(i), t, kit.sphere, Lit("Petal", petals[i % 4]),
             {x, 0.12f, 3.6f - 0.2f * static_cast<float>(i % 3)},
             Vector3{0.16f + 0.04f * static_cast<float>(i % 2)});
    }
    // An arch of roses behind her.
    for (int i = 0; i <= 8; ++i) {
        // Half a turn in eight steps, with both ends included by i <= 8: ball 0 is at x 1.1, y
        // 1.1, ball 4 at the top, y 2.5, and ball 8 at x -1.1.
        const float a = 3.14159f * static_cast<float>(i) / 8.0f;
        Part("Arch" + std::to_string(i), t, kit.sphere, Lit("Rose", i % 2 ? 0xF2799A : 0x8CC48A),
             {1.1f * std::cos(a), 1.1f + 1.4f * std::sin(a), 2.8f}, Vector3{0.34f});
    }
    return root;
}

GameObject& Dinner(Transform* parent) {
    GameObject& root = Root("TalkSet_Dinner", parent, 0x6A4A6E, 0xA48CB4, 0xFFE0C0, 0xFFC8D8);
    Transform& t = root.transform();
    const auto& kit = Kit();
    Floor(t, 0x7A4E5E);
    BackWall(t, 0xB87088, 0xE6B86A);
    // Velvet curtains and a chandelier of glowing drops.
    for (int side : {-1, 1}) {
        for (int f = 0; f < 4; ++f) {
            Part("Curtain", t, kit.cylinder, Lit("Velvet", f % 2 ? 0xB2384E : 0xC24A60),
                 {static_cast<float>(side) * (2.0f + 0.28f * static_cast<float>(f)), 2.5f, 3.15f},
                 {0.3f, 5, 0.3f});
        }
    }
    Window(t, {0, 2.0f, 3.27f}, {2.2f, 1.8f, 0}, 0xE6B86A, 0x2E2A56);
    // Its back touches the front of the glass at 3.25, so it appears in the pane, to the right of
    // the mullion.
    Part("Moon", t, kit.sphere, Flat("Moon", Color::Hex(0xFFF2CC)), {0.5f, 2.4f, 3.24f}, {0.5f, 0.5f, 0.02f});
    for (int i = 0; i < 6; ++i) {
        // A full turn divided by the count, with i < 6: a seventh drop would land on the first.
        const float a = 6.2832f * static_cast<float>(i) / 6.0f;
        Part("Drop" + std::to_string(i), t, kit.sphere, Flat("Crystal", Color::Hex(0xFFEFC8)),
             {0.4f * std::cos(a), 2.75f, 1.0f + 0.4f * std::sin(a)}, Vector3{0.1f});
    }
    Part("Chandelier", t, kit.cylinder, Lit("Gold", 0xE6B86A), {0, 2.85f, 1.0f}, {0.9f, 0.05f, 0.9f});
    // The heights and places rely on BuildTable's top, about 0.77 high and centred on the origin;
    // moving the table leaves candles and rose behind.
    Candle(t, {-0.25f, 0.76f, 0.05f});
    Candle(t, {0.25f, 0.76f, 0.1f});
    Part("Rose", t, kit.sphere, Lit("Rose", 0xE0405E), {0, 0.86f, 0.0f}, Vector3{0.1f});
    return root;
}

struct Setting {
    const char* name;
    GameObject& (*build)(Transform*);
};

constexpr Setting Settings[] = {
    {"TalkSet_Cafe", Cafe},       {"TalkSet_Terrace", Terrace}, {"TalkSet_Beach", Beach},
    {"TalkSet_Library", Library}, {"TalkSet_Garden", Garden},   {"TalkSet_Cabin", Cabin},
    {"TalkSet_Rooftop", Rooftop}, {"TalkSet_Dinner", Dinner},
};

} // namespace

void BuildTable(Transform& root) {
    const auto& kit = Kit();
    Transform& table = Bone("Table", root, {0, 0, 0}).transform();
    const auto wood = Lit("TableWood", 0xC98F6E);
    Part("Top", table, kit.cylinder, wood, {0, 0.74f, 0}, {1.1f, 0.05f, 1.1f});
    Part("Cloth", table, kit.cylinder, Lit("Cloth", 0xFFF4F7), {0, 0.77f, 0}, {0.9f, 0.012f, 0.9f});
    Part("Stem", table, kit.cylinder, wood, {0, 0.37f, 0}, {0.1f, 0.74f, 0.1f});
    Part("Foot", table, kit.cylinder, wood, {0, 0.03f, 0}, {0.55f, 0.06f, 0.55f});
    Part("Cup", table, kit.cylinder, Lit("Cup", 0xFFFFFF), {-0.18f, 0.82f, -0.28f}, {0.1f, 0.1f, 0.1f});
    Part("Cup2", table, kit.cylinder, Lit("Cup", 0xFFFFFF), {0.2f, 0.82f, 0.3f}, {0.1f, 0.1f, 0.1f});
    const auto seat = Lit("ChairWood", 0xE3A986);
    for (const Vector3 at : {BoyAt, GirlAt}) {
        // The sign of z tells the two seats apart and points away from the table. A seat at z -1,
        // for example, gives a chair at -1.1 with its backrest at -1.32, behind the sitter. A z of
        // 0 would count as the girl's side.
        const float back = at.z < 0 ? -1.0f : 1.0f;
        Transform& chair =
            Bone(at.z < 0 ? "ChairBoy" : "ChairGirl", root, {at.x, 0, at.z + 0.1f * back}).transform();
        Part("Seat", chair, kit.rounded, seat, {0, 0.42f, 0}, {0.5f, 0.07f, 0.46f});
        Part("Back", chair, kit.rounded, seat, {0, 0.78f, 0.22f * back}, {0.5f, 0.6f, 0.06f});
        for (int x : {-1, 1}) {
            for (int z : {-1, 1}) {
                Part("Leg", chair, kit.box, seat,
                     {0.2f * static_cast<float>(x), 0.2f, 0.19f * static_cast<float>(z)},
                     {0.05f, 0.4f, 0.05f});
            }
        }
    }
}

void RegisterSettingPrefabs() {
    for (const Setting& s : Settings) {
        if (!Prefabs::Has(s.name)) {
            // The lambda keeps its own copy of the function pointer, so it does not depend on the
            // loop variable. Names already registered are skipped, which makes repeated calls
            // harmless.
            auto build = s.build;
            Prefabs::Register({s.name, [build](Transform* parent) -> GameObject& {
                                   return build(parent);
                               }});
        }
    }
}

} // namespace Velmora::Content::Scenes::TalkSet
