/*
 * Builds the backdrop for each stage of the unlock scene from a table of colours plus one prop set
 * per place. RegisterPlacePrefabs walks that table and registers a builder per row. When a builder
 * runs, BuildPlace first recolours the ambient light, the scene's lights and the main camera, then
 * creates a root object and adds ground, sky bands and props beneath it. The scene-wide colours
 * are shared state that the place doesn't restore, so the place built last decides them. Sizes and
 * positions assume cameras on the -Z side, which is why details such as windows sit on faces
 * towards -Z.
 */
#include "UnLockSet.h"

#include "content/models/Parts.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <string>
#include <vector>

namespace Velmora::Content::Scenes::UnLockSet {
namespace {

using namespace Engine;
using Models::Bone;
using Models::Kit;
using Models::Lit;
using Models::Part;

// Picks the branch of BuildProps. A new value needs a case there and a row in Places(), otherwise
// it yields a bare ground and sky.
enum class Prop { Park, Street, Beach, BusStop, Cafe, Station, Snow, Rooftop };

// One row of the place table. The rows are filled by position, so reordering the fields would
// silently swap colours, as five of them share a type.
struct PlaceLook {
    // Serves both as the prefab's key and as the name of the root object, so it must match the
    // name in the stage table.
    const char* name;
    Prop prop;
    unsigned ground, skyHigh, skyLow, light, ambient;
    // Defaults to false so that daytime rows can leave it out; the rooftop row is the one that
    // sets it.
    bool night = false;
};

const std::vector<PlaceLook>& Places() {
    // Built on the first call and kept for the program's lifetime, so references to the rows stay
    // valid.
    static const std::vector<PlaceLook> places = {
        {"UnLockPlace_Park", Prop::Park, 0xBFE3A0, 0xA8D8FF, 0xE6F5FF, 0xFFF6EC, 0xA99CC8},
        {"UnLockPlace_Street", Prop::Street, 0xD9CFE6, 0xF6A4B9, 0xFFD39C, 0xFFE2C2, 0xB897B8},
        {"UnLockPlace_Beach", Prop::Beach, 0xFFE9B8, 0x8FD3FF, 0xD6F2FF, 0xFFF8E8, 0xB0B8D8},
        {"UnLockPlace_BusStop", Prop::BusStop, 0xC9C3D9, 0xB8C8E8, 0xE0E6F2, 0xF0F0FF, 0xA8A8C8},
        {"UnLockPlace_Cafe", Prop::Cafe, 0xF2D5B8, 0xFFD6C0, 0xFFF0D6, 0xFFE9CF, 0xC2A6BE},
        {"UnLockPlace_Station", Prop::Station, 0xB8B0C8, 0xC8B8E8, 0xF0E0F0, 0xFFF0E0, 0xA89CC0},
        {"UnLockPlace_Snow", Prop::Snow, 0xF4F6FF, 0xC8DCF8, 0xF4F0FF, 0xF4F6FF, 0xB8C0E0},
        {"UnLockPlace_Rooftop", Prop::Rooftop, 0x8C84A8, 0x34346A, 0x7A5A9C, 0xD6CCFF, 0x8C84B8, true},
    };
    return places;
}

// Fakes a gradient with four flat bands, blending from skyHigh at the top to skyLow at the bottom.
// The bands are 2.7 tall but only 2.6 apart, so neighbours overlap by 0.1 and no gap shows. For i
// = 1, t is 1/3 and the band is centred at y = 6.4, with two thirds of skyHigh in its colour.
void Sky(Transform& root, const PlaceLook& look) {
    const auto& kit = Kit();
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i) / 3.0f;
        const Color c = Color::Hex(look.skyHigh) * (1.0f - t) + Color::Hex(look.skyLow) * t;
        Part("SkyBand", root, kit.box, Models::Flat("Sky", c),
             {0, 9.0f - 2.6f * static_cast<float>(i), 14.0f}, {40, 2.7f, 0.1f});
    }
    // Moon, stars and clouds lie at z 13.5 to 13.6, just in front of the bands at 14; further back
    // the bands would hide them.
    if (look.night) {
        Part("Moon", root, kit.sphere, Models::Flat("Moon", Color::Hex(0xFFF6D8)), {-2.4f, 6.2f, 13.5f},
             {1.0f, 1.0f, 0.1f});
        // Spreads the stars evenly from x = -6 to 5.7 and uses a sine for the height, between 4.6
        // and 6.4. The scatter looks irregular, yet it is the same on each build because no random
        // source is involved.
        for (int i = 0; i < 14; ++i) {
            const auto f = static_cast<float>(i);
            Part("Star", root, kit.sphere, Models::Flat("Star", Color::White),
                 {-6.0f + 0.9f * f, 4.6f + 1.8f * std::fabs(std::sin(f * 1.7f)), 13.6f}, Vector3{0.08f});
        }
    } else {
        const auto cloud = Models::Flat("Cloud", Color::Hex(0xFFFFFF, 0.9f));
        Part("Cloud", root, kit.sphere, cloud, {2.4f, 5.6f, 13.5f}, {2.6f, 0.8f, 0.2f});
        Part("Cloud2", root, kit.sphere, cloud, {-3.0f, 6.8f, 13.5f}, {2.0f, 0.6f, 0.2f});
    }
}

// `at` is the foot of the trunk. The smaller light sphere is shifted to -x and -z, so it breaks
// through the crown on the side the cameras see.
void Tree(Transform& root, const Vector3& at, unsigned leaves) {
    const auto& kit = Kit();
    Transform& t = Bone("Tree", root, at).transform();
    Part("Trunk", t, kit.cylinder, Lit("Trunk", 0xB98A6E), {0, 0.8f, 0}, {0.28f, 1.6f, 0.28f});
    Part("Crown", t, kit.sphere, Lit("Crown", leaves), {0, 2.0f, 0}, Vector3{1.6f});
    Part("CrownLit", t, kit.sphere, Lit("CrownLit", 0xFFE0C0), {-0.35f, 2.3f, -0.3f}, Vector3{0.8f});
}

// `lit` only changes the head's colour and adds a halo. No Light component is created, so a lit
// lamp doesn't brighten what stands around it.
void Lamp(Transform& root, const Vector3& at, bool lit) {
    const auto& kit = Kit();
    Transform& l = Bone("Lamp", root, at).transform();
    Part("Pole", l, kit.cylinder, Lit("LampIron", 0x6F5B8E), {0, 1.3f, 0}, {0.1f, 2.6f, 0.1f});
    Part("Head", l, kit.sphere, Models::Flat("LampGlow", Color::Hex(lit ? 0xFFF1C4 : 0xFFFFFF)), {0, 2.7f, 0},
         Vector3{0.32f});
    if (lit) {
        // At 0.3 opacity the halo lets the head show through; it is 0.8 wide around a head of
        // 0.32.
        Part("Halo", l, kit.sphere, Models::Flat("Halo", Color::Hex(0xFFE9B0, 0.3f)), {0, 2.7f, 0},
             Vector3{0.8f});
    }
}

// The back rest is at +z, so the seat opens towards the cameras. `at` is a point on the ground,
// relative to whichever parent is passed as root.
void Bench(Transform& root, const Vector3& at) {
    const auto& kit = Kit();
    Transform& b = Bone("Bench", root, at).transform();
    const auto wood = Lit("BenchWood", 0xE9A27C);
    Part("Seat", b, kit.rounded, wood, {0, 0.45f, 0}, {1.6f, 0.08f, 0.46f});
    Part("Back", b, kit.rounded, wood, {0, 0.8f, 0.22f}, {1.6f, 0.3f, 0.06f});
    for (int s : {-1, 1}) {
        Part("Leg", b, kit.box, Lit("BenchIron", 0x7E6A9E), {0.7f * static_cast<float>(s), 0.22f, 0},
             {0.07f, 0.45f, 0.42f});
    }
}

// `at` is the middle of the base, so the walls are raised by half their height to stand on it. The
// roof slab is 0.3 thick and centred 0.15 above the walls, which rests its underside on them, and
// it overhangs by 0.15 on each side.
void House(Transform& root, const Vector3& at, const Vector3& size, unsigned wall, unsigned roof, bool lit) {
    const auto& kit = Kit();
    Transform& h = Bone("House", root, at).transform();
    Part("Walls", h, kit.box, Lit("HouseWall", wall), {0, size.y * 0.5f, 0}, size);
    Part("Roof", h, kit.box, Lit("HouseRoof", roof), {0, size.y + 0.15f, 0},
         {size.x + 0.3f, 0.3f, size.z + 0.3f});
    const auto glass = Models::Flat("HouseWindow", Color::Hex(lit ? 0xFFE9A0 : 0xCFE8FF));
    // Window positions scale with the house. With size {2.2, 3.2, 2} they are at x = -0.55 and
    // 0.55, y = 1.92 and z = -1.01; the 0.01 offset keeps the panes in front of the wall instead
    // of inside it.
    for (int i = 0; i < 2; ++i) {
        Part("Window", h, kit.box, glass,
             {(i == 0 ? -0.25f : 0.25f) * size.x, size.y * 0.6f, -size.z * 0.5f - 0.01f},
             {0.3f * size.x, 0.25f * size.y, 0.02f});
    }
}

// Adds the objects that set one place apart from another. The switch has no default, so the
// branches must cover the enum, and each branch must end in break to avoid mixing two sets.
void BuildProps(Transform& root, const PlaceLook& look) {
    const auto& kit = Kit();
    switch (look.prop) {
    case Prop::Park:
        Tree(root, {-2.2f, 0, 3.0f}, 0xF2A6BE);
        Tree(root, {2.6f, 0, 4.0f}, 0x9ED3AE);
        Bench(root, {1.3f, 0, 1.6f});
        Lamp(root, {-1.2f, 0, 1.8f}, false);
        break;
    case Prop::Street:
        House(root, {-2.4f, 0, 4}, {2.2f, 3.2f, 2}, 0xFFE0D6, 0xC97FA0, true);
        House(root, {0.2f, 0, 5}, {2.4f, 4.0f, 2}, 0xFFF1DC, 0x8C7BB0, true);
        House(root, {2.8f, 0, 4}, {2.0f, 2.8f, 2}, 0xD6E8FF, 0xE46A5E, true);
        Lamp(root, {1.4f, 0, 1.6f}, true);
        break;
    case Prop::Beach:
        // The sea covers z = 4 to 14. The foam strip straddles its near edge at z = 4 and is 0.01
        // higher, so it covers the line where sand meets water.
        Part("Sea", root, kit.box, Lit("Sea", 0x7FC8E8), {0, -0.02f, 9}, {40, 0.04f, 10});
        Part("Foam", root, kit.box, Lit("Foam", 0xFFFFFF), {0, -0.01f, 4.05f}, {40, 0.04f, 0.2f});
        for (int s : {-1, 1}) {
            Transform& palm = Bone("Palm", root, {2.2f * static_cast<float>(s), 0, 2.6f}).transform();
            // Multiplying the tilt by s mirrors it, so the two palms lean by 6 degrees in opposite
            // directions.
            Part("Trunk", palm, kit.cylinder, Lit("PalmTrunk", 0xD9A46C), {0, 1.2f, 0}, {0.2f, 2.4f, 0.2f},
                 {0, 0, 6.0f * static_cast<float>(s)});
            // Five leaves at steps of 72 degrees fill the full turn: 0, 72, 144, 216 and 288.
            for (int i = 0; i < 5; ++i) {
                const float a = 72.0f * static_cast<float>(i);
                Part("Leaf", palm, kit.sphere, Lit("PalmLeaf", 0x86BE8C), {0, 2.4f, 0}, {1.3f, 0.1f, 0.35f},
                     {0, a, -18});
            }
        }
        Part("Umbrella", root, kit.cone, Lit("Umbrella", 0xFF8FB1), {-1.2f, 1.7f, 1.8f}, {1.6f, 0.4f, 1.6f});
        Part("UmbrellaPole", root, kit.cylinder, Lit("Pole", 0xFFFFFF), {-1.2f, 0.85f, 1.8f},
             {0.05f, 1.7f, 0.05f});
        break;
    // The braces limit the scope of `shelter`. Without them the later case labels would jump past
    // its initialisation, which C++ rejects.
    case Prop::BusStop: {
        Transform& shelter = Bone("Shelter", root, {0.9f, 0, 1.8f}).transform();
        Part("Roof", shelter, kit.rounded, Lit("ShelterRoof", 0x6F86C8), {0, 2.3f, 0}, {2.4f, 0.1f, 1.0f});
        Part("Glass", shelter, kit.box, Models::Flat("ShelterGlass", Color::Hex(0xDDF0FF, 0.5f)),
             {0, 1.2f, 0.45f}, {2.3f, 2.1f, 0.04f});
        // A flat cylinder tipped by 90 degrees about x, so its round face is turned to the
        // cameras; the station clock is made the same way.
        Part("Sign", shelter, kit.cylinder, Lit("BusSign", 0xFFD36B), {-1.4f, 2.2f, -0.2f},
             {0.5f, 0.04f, 0.5f}, {90, 0, 0});
        Part("SignPole", shelter, kit.cylinder, Lit("Pole", 0x6F5B8E), {-1.4f, 1.1f, -0.2f},
             {0.06f, 2.2f, 0.06f});
        // Parented to the shelter, so the offset is local: the bench ends up at {0.9, 0, 1.9}
        // under the place's root.
        Bench(shelter, {0, 0, 0.1f});
        House(root, {-2.6f, 0, 5}, {2.4f, 3.6f, 2}, 0xE6F0FF, 0x6F86C8, false);
        break;
    }
    case Prop::Cafe:
        House(root, {0, 0, 3.4f}, {5.0f, 3.0f, 1.6f}, 0xFFF4E6, 0xE46A5E, false);
        // The strips are as wide as their spacing, 0.84, so they join without gaps. Six of them
        // run from x = -2.52 to 2.52 and just cover the 5.0 wide front, in alternating colours.
        for (int i = 0; i < 6; ++i) {
            Part("Awning", root, kit.box, Lit("Awning", i % 2 == 0 ? 0xFF8FB1 : 0xFFFFFF),
                 {-2.1f + 0.84f * static_cast<float>(i), 2.5f, 2.4f}, {0.84f, 0.08f, 0.9f}, {-15, 0, 0});
        }
        for (int s : {-1, 1}) {
            Transform& table = Bone("CafeTable", root, {1.7f * static_cast<float>(s), 0, 1.4f}).transform();
            Part("Top", table, kit.cylinder, Lit("CafeTable", 0xFFFFFF), {0, 0.7f, 0}, {0.7f, 0.04f, 0.7f});
            Part("Leg", table, kit.cylinder, Lit("Pole", 0x6F5B8E), {0, 0.35f, 0}, {0.06f, 0.7f, 0.06f});
            Part("Cup", table, kit.cylinder, Lit("Cup", 0x9ED3AE), {0.1f, 0.78f, 0}, {0.1f, 0.12f, 0.1f});
        }
        break;
    case Prop::Station:
        Part("Platform", root, kit.box, Lit("PlatformEdge", 0xFFE07A), {0, 0.01f, 2.6f}, {20, 0.03f, 0.25f});
        Part("Track", root, kit.box, Lit("Track", 0x8C7BB0), {0, -0.3f, 3.8f}, {20, 0.6f, 2.0f});
        // Carriages 3.0 long at a spacing of 3.2 leave a gap of 0.2 between them. Their front is
        // at z = 3.0, so the windows at 2.99 lie directly on it.
        for (int i = 0; i < 3; ++i) {
            Part("Carriage", root, kit.rounded, Lit("Train", i == 1 ? 0x9CCBFF : 0xC9E6FF),
                 {-3.2f + 3.2f * static_cast<float>(i), 1.3f, 3.9f}, {3.0f, 2.2f, 1.8f});
            Part("TrainWindow", root, kit.box, Models::Flat("TrainWindow", Color::Hex(0xFFF6D8)),
                 {-3.2f + 3.2f * static_cast<float>(i), 1.6f, 2.99f}, {2.2f, 0.6f, 0.02f});
        }
        Part("Clock", root, kit.cylinder, Lit("Clock", 0xFFFFFF), {-1.4f, 2.6f, 2.0f}, {0.5f, 0.06f, 0.5f},
             {90, 0, 0});
        break;
    case Prop::Snow:
        Tree(root, {-2.0f, 0, 3.2f}, 0xF4F6FF);
        Tree(root, {2.4f, 0, 4.2f}, 0xE6F0FF);
        {
            Transform& man = Bone("Snowman", root, {1.3f, 0, 1.6f}).transform();
            const auto snow = Lit("Snowman", 0xFFFFFF);
            Part("Base", man, kit.sphere, snow, {0, 0.35f, 0}, Vector3{0.7f});
            Part("Body", man, kit.sphere, snow, {0, 0.85f, 0}, Vector3{0.5f});
            Part("Head", man, kit.sphere, snow, {0, 1.22f, 0}, Vector3{0.34f});
            Part("Nose", man, kit.cone, Lit("Carrot", 0xFFB347), {0, 1.22f, -0.2f}, {0.06f, 0.16f, 0.06f},
                 {-90, 0, 0});
            Part("Scarf", man, kit.cylinder, Lit("Scarf", 0xFF6F9C), {0, 1.05f, 0}, {0.4f, 0.08f, 0.4f});
        }
        // Derives start point and fall time from the index, so the flakes drift out of step
        // without random numbers. Flake 5 starts at {-1.7, 3.5, 3.0} and takes 3.0 + 1.1 = 4.1 to
        // come down to y = 0.1. Linear easing keeps the speed constant during the fall.
        for (int i = 0; i < 24; ++i) {
            const auto f = static_cast<float>(i);
            GameObject& flake =
                Part("Flake", root, kit.sphere, Models::Flat("Flake", Color::White),
                     {-3.0f + 0.26f * f, 3.0f + std::fmod(f * 0.7f, 1.5f), 1.0f + std::fmod(f, 3.0f)},
                     Vector3{0.05f});
            Tweens::LocalMoveY(flake.transform(), 0.1f, 3.0f + std::fmod(f, 1.3f))
                .SetEase(Ease::Linear)
                .SetLoops(-1);
        }
        break;
    case Prop::Rooftop:
        Part("Parapet", root, kit.box, Lit("Parapet", 0xB8ACD6), {0, 0.4f, 2.2f}, {12, 0.8f, 0.2f});
        for (int i = 0; i < 7; ++i) {
            const auto f = static_cast<float>(i);
            // Gives roof heights between 2.0 and 4.5 above the deck. The houses start 2 below it
            // and get 2 added to their height, so the skyline still ends at h: for i = 0, h is 2
            // and the house reaches from -2 to 2.
            const float h = 2.0f + 2.5f * std::fabs(std::sin(f * 1.9f));
            House(root, {-6.0f + 2.0f * f, -2.0f, 8.0f + std::fmod(f, 2.0f)}, {1.6f, h + 2.0f, 1.6f},
                  0x5A4E8A, 0x4A3D63, true);
        }
        // Thirteen bulbs from x = -3 to 3 hang on half a sine wave: the ends are at y = 2.4 and
        // the middle one, i = 6, sags to 2.15.
        for (int i = 0; i <= 12; ++i) {
            Part("Bulb", root, kit.sphere, Models::Flat("Bulb", Color::Hex(i % 2 == 0 ? 0xFFF1B8 : 0xFFC2D6)),
                 {-3.0f + 0.5f * static_cast<float>(i),
                  2.4f - 0.25f * std::sin(static_cast<float>(i) / 12.0f * 3.14f), 2.1f},
                 Vector3{0.1f});
        }
        break;
    }
}

// Builds one place under `parent` and returns its root. Besides creating objects it changes
// scene-wide state, so lights and the main camera should exist before it runs; a light added
// afterwards keeps its own colour.
GameObject& BuildPlace(const PlaceLook& look, Transform* parent) {
    RenderSettings::ambientLight = Color::Hex(look.ambient);
    for (Light* light : World::FindObjectsOfType<Light>()) {
        light->color = Color::Hex(look.light);
    }
    // Without a main camera the background colour is skipped and the place is still built.
    if (Camera* camera = Camera::Main()) {
        camera->backgroundColor = Color::Hex(look.skyLow);
    }
    GameObject& root = World::CreateGameObject(look.name, parent);
    Part("Ground", root.transform(), Kit().plane, Lit("Ground", look.ground), {0, 0, 4}, {40, 1, 30});
    Sky(root.transform(), look);
    BuildProps(root.transform(), look);
    return root;
}

} // namespace

// Names that are already registered are skipped, so repeated calls do no harm and an earlier
// registration under the same name wins.
void RegisterPlacePrefabs() {
    for (const PlaceLook& look : Places()) {
        if (Prefabs::Has(look.name)) {
            continue;
        }
        // The builder keeps its own copy of the row, so it doesn't depend on the loop variable
        // when it runs later.
        const PlaceLook copy = look;
        Prefabs::Register({look.name, [copy](Transform* parent) -> GameObject& {
                               return BuildPlace(copy, parent);
                           }});
    }
}

} // namespace Velmora::Content::Scenes::UnLockSet
