/*
 * Dresses the dinner set in two independent halves: a table with chairs and glasses that is the
 * same everywhere, and a room built from one of several looks. RegisterPlacePrefabs turns each
 * look into a prefab; spawning one first recolours the ambient light and the lights in the world,
 * then BuildPlace raises floor, wall, window, plants and food. The halves meet only through the
 * shared TableTop height and the origin, so moving one alone leaves the plates off the table. The
 * cameras stand on the -Z side, so a smaller z means nearer to the viewer.
 */
#include "MealsPaymentSet.h"

#include "content/models/Parts.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <string>
#include <vector>

namespace Velmora::Content::Scenes::Meals {
namespace {

using namespace Engine;
using Models::Bone;
using Models::Kit;
using Models::Lit;
using Models::Part;

enum class Dish { Steak, Pasta, Sushi, Pizza, Cake, Soup };

// The rows in Places() fill this by position, so the field order is part of the data. Swapping two
// of the flags still compiles and silently changes the rooms.
struct PlaceLook {
    const char* name;
    // Packed 0xRRGGBB values. trim is shared by the wainscot, the window frame, the roofs outside
    // and the pot in the left corner; light and ambient colour no part and go to ApplyLight.
    unsigned floor, wall, trim, sky, skyLow, light, ambient;
    Dish dish;
    bool night = false;    // moon and stars in the window, candle lit
    bool lanterns = false; // a garland across the wall
    bool plants = false;
    bool lamps = false;
    bool frames = false;
    bool tiles = false; // chequered floor
    bool curtains = false;
    // Used for the curtains, every third garland bulb, the framed hearts, the pot on the right and
    // the daytime rose.
    unsigned accent = 0xFF8FB1;
};

// The eight places, from a bright lunch to a late candlelit dinner.
const std::vector<PlaceLook>& Places() {
    // Built once, on the first call, so the returned reference stays valid. The flags after the
    // dish read night, lanterns, plants, lamps, frames, tiles, curtains: the bistro's third, fifth
    // and seventh are true, which gives a plant, pictures and curtains by day.
    static const std::vector<PlaceLook> places = {
        {"MealsPlace_Bistro", 0xE8C9A8, 0xFFF1DC, 0xE9A27C, 0xBFE3FF, 0xE6F5FF, 0xFFF6EC, 0xB3A6D0,
         Dish::Pasta, false, false, true, false, true, false, true, 0xFF8FB1},
        {"MealsPlace_Cafe", 0xD9E7C9, 0xFDF7E6, 0x9ED3AE, 0xC8EEFF, 0xFFF5D6, 0xFFF8E8, 0xB8B0D6, Dish::Cake,
         false, false, true, false, false, true, false, 0x9ED3AE},
        {"MealsPlace_Pizzeria", 0xF2D5B8, 0xFFE6D0, 0xE46A5E, 0xFFD9A6, 0xFFF0D0, 0xFFE9CF, 0xC2A6BE,
         Dish::Pizza, false, true, false, false, true, true, false, 0xE46A5E},
        {"MealsPlace_Sushi", 0xE3D3B8, 0xF7EBD9, 0x8C6E5E, 0xFFC8B0, 0xFFE6C8, 0xFFE6CC, 0xB89FB8,
         Dish::Sushi, false, true, true, false, false, false, false, 0xE46A5E},
        {"MealsPlace_Sunset", 0xE0B8B0, 0xFFE0D6, 0xC97FA0, 0xF6A4B9, 0xFFD39C, 0xFFE2C2, 0xB897B8,
         Dish::Soup, false, false, true, true, false, false, true, 0xF2A6BE},
        {"MealsPlace_Garden", 0xC9DDB0, 0xE9F4E0, 0x86BE8C, 0x9FC4F0, 0xD6B8E8, 0xE8E4FF, 0x9C94C8,
         Dish::Steak, true, true, true, false, false, false, false, 0xC9B8F0},
        {"MealsPlace_Rooftop", 0x9C8FB8, 0xB8ACD6, 0x6F5B8E, 0x4A4A8A, 0x8C6EB0, 0xD6CCFF, 0x8C84B8,
         Dish::Sushi, true, true, false, true, false, true, false, 0xFFD39C},
        {"MealsPlace_Candlelight", 0x8C6E7E, 0xB88C9C, 0x6F4A63, 0x3A3A6E, 0x6E5A9C, 0xFFD6B0, 0x8C7090,
         Dish::Steak, true, false, true, true, true, false, true, 0xFF6F9C},
    };
    return places;
}

// Stacks thin slabs towards the camera: sky at z -0.05, houses at -0.055, clouds or moon at -0.06,
// bars at -0.07, curtains at -0.1. These small steps decide what covers what, so a new layer needs
// a depth of its own.
void Window(Transform& room, const PlaceLook& look, float x) {
    const auto& kit = Kit();
    Transform& w = Bone("Window", room, {x, 1.75f, 1.78f}).transform();
    Part("Frame", w, kit.rounded, Lit("WindowFrame", look.trim), {0, 0, 0}, {1.3f, 1.5f, 0.08f});
    Part("SkyHigh", w, kit.box, Models::Flat("Sky", Color::Hex(look.sky)), {0, 0.3f, -0.05f},
         {1.12f, 0.66f, 0.02f});
    // The halves overlap so that no gap shows: the upper one reaches down to 0.3 - 0.33 = -0.03,
    // this one up to -0.34 + 0.33 = -0.01.
    Part("SkyLow", w, kit.box, Models::Flat("SkyLow", Color::Hex(look.skyLow)), {0, -0.34f, -0.05f},
         {1.12f, 0.66f, 0.02f});
    Part("Mullion", w, kit.box, Lit("Mullion", look.trim), {0, 0, -0.07f}, {0.05f, 1.36f, 0.03f});
    Part("Transom", w, kit.box, Lit("Mullion", look.trim), {0, 0, -0.07f}, {1.16f, 0.05f, 0.03f});
    if (look.night) {
        Part("Moon", w, kit.sphere, Models::Flat("Moon", Color::Hex(0xFFF6D8)), {0.3f, 0.35f, -0.06f},
             {0.22f, 0.22f, 0.02f});
        for (int i = 0; i < 6; ++i) {
            const auto f = static_cast<float>(i);
            // The sine scatters the heights in a fixed pattern, between 0.03 and 0.27, which keeps
            // the stars below the moon's centre at 0.35.
            Part("Star", w, kit.sphere, Models::Flat("Star", Color::Hex(0xFFFFFF)),
                 {-0.45f + 0.16f * f, 0.15f + 0.12f * std::sin(f * 2.3f), -0.06f}, Vector3{0.03f});
        }
    } else {
        const auto cloud = Models::Flat("Cloud", Color::Hex(0xFFFFFF, 0.9f));
        Part("Cloud", w, kit.sphere, cloud, {-0.2f, 0.3f, -0.06f}, {0.4f, 0.14f, 0.02f});
        Part("Cloud2", w, kit.sphere, cloud, {0.28f, 0.12f, -0.06f}, {0.3f, 0.1f, 0.02f});
    }
    // Roofs of the town below.
    const auto roofs = Lit("Roofs", Color::Hex(look.trim).WithAlpha(1.0f));
    // Odd houses are 0.1 taller and raised by 0.06, about half of that, so the bottoms stay nearly
    // level while the roofs alternate: even ones span -0.67 to -0.37, odd ones -0.66 to -0.26.
    for (int i = 0; i < 4; ++i) {
        const auto f = static_cast<float>(i);
        Part("House", w, kit.box, roofs,
             {-0.42f + 0.28f * f, -0.52f + 0.06f * static_cast<float>(i % 2), -0.055f},
             {0.22f, 0.3f + 0.1f * static_cast<float>(i % 2), 0.02f});
    }
    if (look.curtains) {
        for (int side : {-1, 1}) {
            Part("Curtain", w, kit.rounded, Lit("Curtain", look.accent),
                 {0.72f * static_cast<float>(side), 0, -0.1f}, {0.22f, 1.6f, 0.06f});
        }
    }
}

// The point given is on the floor; the pot is lifted by half its height. The lighter ball is
// pushed towards -Z, as it would otherwise be mostly buried in the big one.
void Plant(Transform& room, const Vector3& at, unsigned pot) {
    const auto& kit = Kit();
    Transform& p = Bone("Plant", room, at).transform();
    Part("Pot", p, kit.cylinder, Lit("Pot", pot), {0, 0.2f, 0}, {0.32f, 0.4f, 0.32f});
    const auto leaves = Lit("Leaves", 0x86BE8C);
    Part("Leaves", p, kit.sphere, leaves, {0, 0.7f, 0}, {0.6f, 0.7f, 0.6f});
    Part("LeavesLit", p, kit.sphere, Lit("LeavesLit", 0xA8D59F), {-0.1f, 0.85f, -0.12f}, Vector3{0.35f});
}

void FloorLamp(Transform& room, const Vector3& at, bool lit) {
    const auto& kit = Kit();
    Transform& l = Bone("Lamp", room, at).transform();
    Part("Pole", l, kit.cylinder, Lit("LampPole", 0x6F5B8E), {0, 0.75f, 0}, {0.05f, 1.5f, 0.05f});
    Part("Foot", l, kit.cylinder, Lit("LampPole", 0x6F5B8E), {0, 0.03f, 0}, {0.3f, 0.06f, 0.3f});
    Part("Shade", l, kit.cone, Lit("Shade", 0xFFF1C4), {0, 1.6f, 0}, {0.42f, 0.34f, 0.42f});
    // The shade is the same by day; only this translucent ball, wider than the shade, marks a lamp
    // that is on.
    if (lit) {
        Part("Glow", l, kit.sphere, Models::Flat("LampGlow", Color::Hex(0xFFF1C4, 0.35f)), {0, 1.5f, 0},
             Vector3{0.7f});
    }
}

void Garland(Transform& room, unsigned accent) {
    const auto& kit = Kit();
    const unsigned bulbs[] = {0xFFF1B8, accent, 0xFFE0A8};
    // Fifteen bulbs, as both ends count. 4t(1-t) is 0 at the ends and 1 in the middle, so i = 7
    // gives t = 0.5, x = 0 and the lowest y, 2.65.
    for (int i = 0; i <= 14; ++i) {
        const float t = static_cast<float>(i) / 14.0f;
        const float x = -2.4f + 4.8f * t;
        const float y = 2.95f - 0.3f * 4.0f * t * (1.0f - t) * 1.0f;
        GameObject& bulb = Part("Bulb", room, kit.sphere, Models::Flat("Bulb", Color::Hex(bulbs[i % 3])),
                                {x, y, 1.7f}, Vector3{0.09f});
        // Durations run from 0.8 to 1.1 by i % 4, so neighbouring bulbs drift out of step instead
        // of pulsing together.
        Tweens::Scale(bulb.transform(), 0.12f, 0.8f + 0.1f * static_cast<float>(i % 4))
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
}

void Frames(Transform& room, unsigned accent) {
    const auto& kit = Kit();
    const Vector3 at[] = {{-1.75f, 1.9f, 1.76f}, {1.7f, 2.05f, 1.76f}};
    // Counted by hand because the loop runs over positions; it names the bones Picture0 and
    // Picture1 and picks the canvas tint.
    int i = 0;
    for (const Vector3& p : at) {
        Transform& f = Bone("Picture" + std::to_string(i), room, p).transform();
        Part("Frame", f, kit.rounded, Lit("PictureFrame", 0xD9A46C), {0, 0, 0}, {0.5f, 0.4f, 0.04f});
        Part("Canvas", f, kit.box, Models::Flat("PictureCanvas", Color::Hex(i == 0 ? 0xFFF4E6 : 0xE6F0FF)),
             {0, 0, -0.025f}, {0.4f, 0.3f, 0.01f});
        Transform& heart = Models::BuildHeart("PictureHeart", &f, Color::Hex(accent)).transform();
        heart.SetLocalPosition({0, 0, -0.035f});
        heart.SetLocalScale({0.16f, 0.16f, 0.02f});
        ++i;
    }
}

// Heights are measured from the plate's underside. The plate ends at 0.02, so a steak 0.04 high
// has its centre at 0.04. The switch has no default: a Dish value without a case would get a bare
// plate.
void DishAt(Transform& table, Dish dish, const Vector3& at) {
    const auto& kit = Kit();
    Transform& d = Bone("Dish", table, at).transform();
    Part("Plate", d, kit.cylinder, Lit("Plate", 0xFFFFFF), {0, 0.01f, 0}, {0.3f, 0.02f, 0.3f});
    switch (dish) {
    case Dish::Steak:
        Part("Steak", d, kit.rounded, Lit("Steak", 0xB9735E), {0, 0.04f, 0}, {0.14f, 0.04f, 0.1f});
        Part("Greens", d, kit.sphere, Lit("Greens", 0x8FCF9A), {0.08f, 0.04f, 0.05f}, Vector3{0.06f});
        break;
    case Dish::Pasta:
        Part("Pasta", d, kit.sphere, Lit("Pasta", 0xFFE2A0), {0, 0.04f, 0}, {0.18f, 0.07f, 0.18f});
        Part("Sauce", d, kit.sphere, Lit("Sauce", 0xE46A5E), {0, 0.07f, 0}, {0.08f, 0.03f, 0.08f});
        break;
    case Dish::Sushi:
        for (int i = 0; i < 3; ++i) {
            const float x = -0.07f + 0.07f * static_cast<float>(i);
            Part("Rice", d, kit.rounded, Lit("Rice", 0xFFFBF2), {x, 0.035f, 0}, {0.05f, 0.035f, 0.09f});
            // The fish begins at 0.06 - 0.0075 = 0.0525, exactly where the rice ends, so changing
            // one thickness means moving the other.
            Part("Fish", d, kit.rounded, Lit("Fish", 0xFFA48C), {x, 0.06f, 0}, {0.055f, 0.015f, 0.1f});
        }
        break;
    case Dish::Pizza:
        Part("Crust", d, kit.cylinder, Lit("Crust", 0xE9B070), {0, 0.03f, 0}, {0.27f, 0.02f, 0.27f});
        Part("Cheese", d, kit.cylinder, Lit("Cheese", 0xFFE07A), {0, 0.042f, 0}, {0.23f, 0.01f, 0.23f});
        for (int i = 0; i < 4; ++i) {
            // 1.57 is about a quarter turn, and 0.4 turns the ring off the axes. The 0.06 radius
            // plus half a slice, 0.025, stays within the cheese's 0.115.
            const float a = 1.57f * static_cast<float>(i) + 0.4f;
            Part("Pepperoni", d, kit.cylinder, Lit("Pepperoni", 0xD45C5C),
                 {0.06f * std::cos(a), 0.05f, 0.06f * std::sin(a)}, {0.05f, 0.01f, 0.05f});
        }
        break;
    case Dish::Cake:
        Part("Cake", d, kit.cylinder, Lit("Cake", 0xFFD6E4), {0, 0.06f, 0}, {0.14f, 0.09f, 0.14f});
        Part("Cream", d, kit.cylinder, Lit("Cream", 0xFFFFFF), {0, 0.11f, 0}, {0.15f, 0.02f, 0.15f});
        Part("Berry", d, kit.sphere, Lit("Berry", 0xE4405E), {0, 0.13f, 0}, Vector3{0.04f});
        break;
    case Dish::Soup:
        Part("Bowl", d, kit.cylinder, Lit("Bowl", 0xFFF4E6), {0, 0.05f, 0}, {0.18f, 0.08f, 0.18f});
        Part("Soup", d, kit.cylinder, Lit("Soup", 0xFFB36B), {0, 0.09f, 0}, {0.15f, 0.01f, 0.15f});
        break;
    }
}

GameObject& BuildPlace(const PlaceLook& look, Transform* parent) {
    const auto& kit = Kit();
    GameObject& root = World::CreateGameObject(look.name, parent);
    Transform& room = root.transform();
    if (look.tiles) {
        for (int x = -4; x < 4; ++x) {
            for (int z = -3; z < 3; ++z) {
                // The test is against 0 because the indices start below zero: -7 % 2 is -1 in C++,
                // so testing for 1 would miss negative odd sums. The z term reduces to z + 0.5,
                // which gives centres from -2.5 to 2.5.
                Part("Tile", room, kit.box, Lit("Tile", (x + z) % 2 == 0 ? look.floor : 0xFFFFFF),
                     {0.5f + static_cast<float>(x), -0.02f, 0.5f * static_cast<float>(z) * 2.0f + 0.5f},
                     {1.0f, 0.02f, 1.0f});
            }
        }
    } else {
        Part("Floor", room, kit.plane, Lit("Floor", look.floor), {0, 0, 0}, {12, 1, 12});
    }
    Part("Wall", room, kit.box, Lit("Wall", look.wall), {0, 2.0f, 1.9f}, {10, 4, 0.1f});
    Part("Wainscot", room, kit.box, Lit("Wainscot", look.trim), {0, 0.4f, 1.84f}, {10, 0.8f, 0.04f});
    Part("Rail", room, kit.rounded, Lit("Rail", 0xFFFFFF), {0, 0.82f, 1.82f}, {10, 0.05f, 0.06f});
    Window(room, look, -0.4f);
    if (look.plants) {
        Plant(room, {1.55f, 0, 1.3f}, look.accent);
    }
    // The left corner is never empty: this flag chooses between a lamp and a plant, whatever the
    // plants flag says. The pizzeria has both flags off and still gets this plant.
    if (look.lamps) {
        FloorLamp(room, {-1.5f, 0, 1.3f}, look.night);
    } else {
        Plant(room, {-1.6f, 0, 1.35f}, look.trim);
    }
    if (look.lanterns) {
        Garland(room, look.accent);
    }
    if (look.frames) {
        Frames(room, look.accent);
    }
    // What is served, on the table (world placement: the table stands at the origin).
    Transform& served = Bone("Served", room, {0, TableTop + 0.04f, 0}).transform();
    // Both diners get the same dish. The plates are 0.3 wide and 0.52 apart between centres, which
    // leaves 0.22 free between them.
    DishAt(served, look.dish, {-0.26f, 0, 0.08f});
    DishAt(served, look.dish, {0.26f, 0, 0.08f});
    Transform& c = Bone("Centrepiece", served, {0.05f, 0, 0.16f}).transform();
    if (look.night) {
        Part("Candle", c, kit.cylinder, Lit("Candle", 0xFFF4E6), {0, 0.08f, 0}, {0.05f, 0.16f, 0.05f});
        GameObject& flame = Part("Flame", c, kit.sphere, Models::Flat("Flame", Color::Hex(0xFFD36B)),
                                 {0, 0.19f, 0}, {0.035f, 0.06f, 0.035f});
        // The flame gets taller as it gets thinner, and back, like a flicker. At its first size
        // its lower end, 0.19 - 0.03, meets the candle's top at 0.16.
        Tweens::Scale(flame.transform(), Vector3{0.03f, 0.07f, 0.03f}, 0.3f).SetLoops(-1, LoopType::Yoyo);
        Part("Halo", c, kit.sphere, Models::Flat("FlameHalo", Color::Hex(0xFFE9B0, 0.3f)), {0, 0.19f, 0},
             Vector3{0.16f});
    } else {
        Part("Vase", c, kit.cylinder, Lit("Vase", 0xC9E6FF), {0, 0.07f, 0}, {0.07f, 0.14f, 0.07f});
        Part("Rose", c, kit.sphere, Lit("Rose", look.accent), {0, 0.18f, 0}, Vector3{0.07f});
    }
    return root;
}

// Changes global state that nothing here restores, so the place spawned last decides the light.
// Lights created after the call keep their own colour.
void ApplyLight(const PlaceLook& look) {
    RenderSettings::ambientLight = Color::Hex(look.ambient);
    for (Light* light : World::FindObjectsOfType<Light>()) {
        light->color = Color::Hex(look.light);
    }
}

} // namespace

// Heights stack up from TableTop: the cloth ends 0.02 above it and the runner starts at 0.0225,
// just high enough not to be hidden.
void BuildTable(Transform& root) {
    const auto& kit = Kit();
    Transform& table = Bone("Table", root, {0, 0, 0}).transform();
    const auto wood = Lit("TableWood", 0xB98A6E);
    Part("Top", table, kit.rounded, wood, {0, TableTop - 0.02f, 0}, {1.0f, 0.05f, 0.72f});
    Part("Cloth", table, kit.rounded, Lit("Cloth", 0xFFFFFF), {0, TableTop + 0.01f, 0},
         {1.04f, 0.02f, 0.76f});
    Part("Runner", table, kit.box, Lit("Runner", 0xFFB3CB), {0, TableTop + 0.025f, 0}, {0.3f, 0.005f, 0.78f});
    Part("Leg", table, kit.cylinder, wood, {0, TableTop * 0.5f, 0}, {0.1f, TableTop, 0.1f});
    Part("Base", table, kit.cylinder, wood, {0, 0.02f, 0}, {0.5f, 0.04f, 0.5f});
    // The sign mirrors the seats. It also moves the chair's back to the side away from the table:
    // the boy's stands at -0.72 - 0.2 = -0.92.
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        Transform& chair = Bone(side < 0 ? "ChairBoy" : "ChairGirl", root, {0.72f * fs, 0, 0}).transform();
        const auto seat = Lit("ChairWood", 0xE9A27C);
        Part("Seat", chair, kit.rounded, seat, {0, 0.42f, 0}, {0.42f, 0.06f, 0.42f});
        Part("Back", chair, kit.rounded, seat, {0.2f * fs, 0.75f, 0}, {0.05f, 0.62f, 0.42f});
        for (int corner = 0; corner < 4; ++corner) {
            // The two low bits of corner pick the signs of x and z, so 0 to 3 visit each corner
            // once; 2 gives x = -0.17, z = 0.17.
            Part("Leg", chair, kit.cylinder, Lit("ChairLeg", 0x8C6E5E),
                 {0.17f * ((corner & 1) ? 1.0f : -1.0f), 0.2f, 0.17f * ((corner & 2) ? 1.0f : -1.0f)},
                 {0.04f, 0.4f, 0.04f});
        }
        Part("Glass", table, kit.cylinder, Models::Flat("Glass", Color::Hex(0xDDF0FF, 0.6f)),
             {0.3f * fs, TableTop + 0.1f, 0.22f}, {0.05f, 0.14f, 0.05f});
    }
}

void RegisterPlacePrefabs() {
    for (const PlaceLook& look : Places()) {
        // A second call finds the names and registers nothing again.
        if (Prefabs::Has(look.name)) {
            continue;
        }
        const PlaceLook copy = look;
        // The factory holds its own copy of the look and runs only on spawning, so registering
        // changes no light. The return type must be written out: a deduced one would be a
        // GameObject by value instead of a reference.
        Prefabs::Register({look.name, [copy](Transform* parent) -> GameObject& {
                               ApplyLight(copy);
                               return BuildPlace(copy, parent);
                           }});
    }
}

} // namespace Velmora::Content::Scenes::Meals
