/*
 * Makes outdoor backdrops in two steps: a preset function returns a PlaceLook, and BuildPlace
 * applies it to the global render settings, the existing lights and cameras, and a stack of
 * ground, sky, sun and hill shapes. The prop builders after it take a root and positions and share
 * no state with the look, so they can be called in any order. The backdrop lies towards +Z, with
 * the sky at z = 24, and buildings have their windows on the -Z side.
 */
#include "OutdoorSets.h"

#include "content/models/Parts.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

#include <cmath>
#include <string>

namespace Velmora::Content::Scenes::OutdoorSets {
namespace {

using namespace Engine;
using Models::Bone;
using Models::Flat;
using Models::Kit;
using Models::Lit;
using Models::Part;

} // namespace

// The designators must keep the order in which PlaceLook declares its fields, and a field left
// out, here rim and stars, takes its default. skyBands runs from top to bottom; the background
// repeats the lowest band.
PlaceLook Noon() {
    return {.skyBands = {0x9FD4F2, 0xAEDCF3, 0xBFE3F4, 0xD0EAF5, 0xE2F2F6},
            .ground = 0xB6DC9A,
            .hillFar = 0xA9D3B5,
            .hillNear = 0x8CC39F,
            .sun = 0xFFFBE0,
            .sunAt = {3.0f, 8.5f, 22.8f},
            .light = Color::Hex(0xFFFBF0),
            .ambient = Color::Hex(0xAFB8D8),
            .background = Color::Hex(0xE2F2F6)};
}

PlaceLook Morning() {
    return {.skyBands = {0xC9C2F0, 0xD6CDF2, 0xE6D9F2, 0xF6E4EE, 0xFFF0E6},
            .ground = 0xC6E0A8,
            .hillFar = 0xCDB9E0,
            .hillNear = 0xB3A3D6,
            .sun = 0xFFF3D6,
            .sunAt = {-4.0f, 4.0f, 22.8f},
            .light = Color::Hex(0xFFF1E8),
            .ambient = Color::Hex(0xB4A8D4),
            .background = Color::Hex(0xFFF0E6)};
}

// Leaves out the hills, the sun and its position, so this look changes whenever PlaceLook's
// defaults do.
PlaceLook Sunset() {
    return {.skyBands = {0xF6A4B9, 0xF9B3B0, 0xFCC3A6, 0xFFD39C, 0xFFE2A0},
            .ground = 0xBFD79A,
            .light = Color::Hex(0xFFE2C2),
            .ambient = Color::Hex(0xB897B8),
            .rim = Color::Hex(0xFFD9B8),
            .background = Color::Hex(0xFFCBB0)};
}

PlaceLook Dusk() {
    return {.skyBands = {0x7E78C2, 0x9A86C9, 0xBC96C6, 0xE2A8BE, 0xF6C2B4},
            .ground = 0x9DBF95,
            .hillFar = 0x9A86B8,
            .hillNear = 0x7F6FA8,
            .sun = 0xFFD8C0,
            .sunAt = {2.0f, 1.6f, 22.8f},
            .light = Color::Hex(0xF6D6E0),
            .ambient = Color::Hex(0x9C8CC0),
            .rim = Color::Hex(0xFFC8D8),
            .background = Color::Hex(0xBC96C6)};
}

// The sun disc and its glow are drawn at night too, here pale and high; the stars flag adds the
// points in BuildPlace.
PlaceLook Night() {
    return {.skyBands = {0x3C3F7A, 0x4A4C88, 0x5C5A96, 0x6E68A2, 0x8478AE},
            .ground = 0x7FA08A,
            .hillFar = 0x5E5A8E,
            .hillNear = 0x4E4A7E,
            .sun = 0xFFF6D0,
            .sunAt = {3.5f, 8.0f, 22.8f},
            .light = Color::Hex(0xD8D6FF),
            .ambient = Color::Hex(0x8A86C0),
            .rim = Color::Hex(0xC8C8FF),
            .background = Color::Hex(0x4A4C88),
            .stars = true};
}

// The far hills repeat the colour of the lowest sky band.
PlaceLook Beach() {
    return {.skyBands = {0x8FD0F0, 0xA4DAF2, 0xBAE4F4, 0x9FDCE0, 0x7FCFD6},
            .ground = 0xF6E2B4,
            .hillFar = 0x7FCFD6,
            .hillNear = 0x6CC2CF,
            .sun = 0xFFFBE0,
            .sunAt = {-3.0f, 8.0f, 22.8f},
            .light = Color::Hex(0xFFFAF0),
            .ambient = Color::Hex(0xB0C0DC),
            .background = Color::Hex(0xBAE4F4)};
}

// Overwrites global settings, so the look applied last wins. The rim is set even if the look left
// it out, which keeps an earlier look's rim from lingering. Lights and cameras must exist before
// the call, as later ones are not reached.
void BuildPlace(Transform& root, const PlaceLook& look) {
    RenderSettings::ambientLight = look.ambient;
    RenderSettings::rimColor = look.rim;
    for (Light* light : World::FindObjectsOfType<Light>()) {
        light->color = look.light;
    }
    for (Camera* camera : World::FindObjectsOfType<Camera>()) {
        camera->backgroundColor = look.background;
    }
    const auto& kit = Kit();
    Transform& place = Bone("Place", root, {0, 0, 0}).transform();
    Part("Ground", place, kit.plane, Lit("Ground", look.ground), {0, 0, 6}, {44, 1, 44});
    // The bands are 2.3 high but 2.2 apart, so each overlaps the next by 0.1 and no seam shows.
    // Their centres go from 11 down to 2.2.
    for (int i = 0; i < 5; ++i) {
        const auto f = static_cast<float>(i);
        Part("SkyBand" + std::to_string(i), place, kit.box,
             Flat("SkyBand", Color::Hex(look.skyBands[static_cast<std::size_t>(i)])),
             {0, 11.0f - 2.2f * f, 24.0f}, {60, 2.3f, 0.1f});
    }
    // The glow sits 0.2 behind the disc: at 23.0 for the presets' z of 22.8, still in front of the
    // stars at 23.5 and the sky at 24.
    Part("SunGlow", place, kit.sphere, Flat("SunGlow", Color::Hex(look.sun, 0.4f)),
         look.sunAt + Vector3{0, 0, 0.2f}, {4.2f, 4.2f, 0.1f});
    Part("Sun", place, kit.sphere, Flat("Sun", Color::Hex(look.sun)), look.sunAt, {2.4f, 2.4f, 0.1f});
    if (look.stars) {
        const auto star = Flat("Star", Color::Hex(0xFFF8D8));
        for (int i = 0; i < 24; ++i) {
            const auto f = static_cast<float>(i);
            // Sines take the place of random numbers, so the sky is the same at each build. x
            // advances 1.2 per star and sways by up to 0.7, fabs keeps y between 6 and 11, and the
            // sizes cycle through 0.12, 0.18 and 0.24.
            Part("Star" + std::to_string(i), place, kit.sphere, star,
                 {-14.0f + 1.2f * f + 0.7f * std::sin(f * 2.3f), 6.0f + 5.0f * std::fabs(std::sin(f * 1.7f)),
                  23.5f},
                 Vector3{0.12f + 0.06f * static_cast<float>(i % 3)});
        }
    }
    const auto far = Lit("FarHill", look.hillFar);
    const auto near = Lit("NearHill", look.hillNear);
    // Centred below the ground so that only a cap shows: this one rises to -2 + 4 = 2.
    Part("HillFarLeft", place, kit.sphere, far, {-8, -2.0f, 19}, {18, 8, 6});
    Part("HillFarRight", place, kit.sphere, far, {9, -2.6f, 18}, {20, 8.5f, 6});
    Part("HillNear", place, kit.sphere, near, {1, -3.2f, 14}, {18, 6.5f, 5});
}

// The point given is the foot of the trunk, and size scales offsets and dimensions alike: a tree
// is 2.45 high at size 1 and 4.9 at size 2. The crown starts at 1.05, below the trunk's top at
// 1.4, which hides the joint.
void Tree(Transform& root, const Vector3& at, float size, unsigned leaves) {
    const auto& kit = Kit();
    Transform& tree = Bone("Tree", root, at).transform();
    Part("Trunk", tree, kit.cylinder, Lit("Trunk", 0xB98A6E), {0, 0.7f * size, 0},
         {0.24f * size, 1.4f * size, 0.24f * size});
    Part("Crown", tree, kit.sphere, Lit("Leaves", leaves), {0, 1.75f * size, 0}, Vector3{1.4f * size});
    Part("CrownLit", tree, kit.sphere, Lit("LeavesLit", Math::Lerp(Color::Hex(leaves), Color::White, 0.3f)),
         {-0.3f * size, 2.0f * size, -0.25f * size}, Vector3{0.8f * size});
    Part("CrownSide", tree, kit.sphere, Lit("Leaves", leaves), {0.5f * size, 1.4f * size, 0.1f * size},
         Vector3{0.85f * size});
}

// Both balls dip 0.05 times size below the given point, so the bush sits in the ground rather than
// touching it at one spot.
void Bush(Transform& root, const Vector3& at, float size, unsigned leaves) {
    const auto& kit = Kit();
    Transform& bush = Bone("Bush", root, at).transform();
    Part("Ball", bush, kit.sphere, Lit("Bush", leaves), {0, 0.35f * size, 0},
         {1.2f * size, 0.8f * size, 0.9f * size});
    Part("BallSide", bush, kit.sphere, Lit("Bush", leaves), {0.45f * size, 0.25f * size, 0},
         Vector3{0.6f * size});
}

void FlowerRow(Transform& root, const Vector3& from, const Vector3& to, int count) {
    const auto& kit = Kit();
    const unsigned petals[] = {0xFF9DB5, 0xFFF1A8, 0xC9B8F0, 0xFFFFFF};
    for (int i = 0; i < count; ++i) {
        // Both ends are included: five flowers stand at t = 0, 0.25, 0.5, 0.75 and 1. A single
        // flower would divide by zero, so it takes t = 0 and stands at from; a count of zero or
        // less plants none.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        const Vector3 p = Math::Lerp(from, to, t);
        // The shift of up to 0.08 is along x whichever way the row runs: a row along z wavers, one
        // along x gets uneven gaps.
        Part("Flower" + std::to_string(i), root, kit.sphere, Lit("Petal", petals[i % 4]),
             p + Vector3{0.08f * std::sin(static_cast<float>(i)), 0.08f, 0}, Vector3{0.12f});
    }
}

void Lamp(Transform& root, const Vector3& at, bool lit) {
    const auto& kit = Kit();
    const auto iron = Lit("LampIron", 0x6F5B8E);
    Transform& lamp = Bone("Lamp", root, at).transform();
    Part("Pole", lamp, kit.cylinder, iron, {0, 1.25f, 0}, {0.09f, 2.5f, 0.09f});
    Part("Foot", lamp, kit.cylinder, iron, {0, 0.06f, 0}, {0.24f, 0.12f, 0.24f});
    Part("Cap", lamp, kit.cone, iron, {0, 2.74f, 0}, {0.36f, 0.2f, 0.36f});
    Part("Bulb", lamp, kit.sphere, Flat("LampGlow", Color::Hex(lit ? 0xFFF1C4 : 0xF4ECF4)), {0, 2.55f, 0},
         Vector3{0.28f});
    // An unlit lamp keeps its bulb in a paler colour and loses only the halo.
    if (lit) {
        Part("Halo", lamp, kit.sphere, Flat("LampHalo", Color::Hex(0xFFE9B0, 0.28f)), {0, 2.55f, 0},
             Vector3{0.66f});
    }
}

// The count is of gaps, so one bulb more is hung, and it must be at least 1 because t is divided
// by it. The sag is 0.3 at the middle whatever the span: with 8 gaps, i = 2 gives t = 0.25 and a
// drop of 0.225.
void Garland(Transform& root, const Vector3& a, const Vector3& b, int bulbs) {
    const auto& kit = Kit();
    const unsigned colors[] = {0xFFF1B8, 0xFFC2D6, 0xFFE0A8, 0xC9E8FF};
    for (int i = 0; i <= bulbs; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(bulbs);
        Vector3 p = Math::Lerp(a, b, t);
        p.y -= 0.3f * 4.0f * t * (1.0f - t);
        Part("Bulb" + std::to_string(i), root, kit.sphere, Flat("Bulb", Color::Hex(colors[i % 4])), p,
             Vector3{0.09f});
    }
}

void Fence(Transform& root, const Vector3& from, const Vector3& to, unsigned color) {
    const auto& kit = Kit();
    const auto wood = Lit("Fence", color);
    const float length = Math::Distance(from, to);
    // Counts gaps, not posts: length 3.2 gives 6 gaps and 7 posts, about 0.53 apart. Rounding down
    // keeps the spacing at 0.5 or more, except below length 1, where the minimum of 2 applies.
    const int posts = std::max(2, static_cast<int>(length / 0.5f));
    for (int i = 0; i <= posts; ++i) {
        const Vector3 p = Math::Lerp(from, to, static_cast<float>(i) / static_cast<float>(posts));
        Part("Post" + std::to_string(i), root, kit.rounded, wood, p + Vector3{0, 0.3f, 0},
             {0.08f, 0.6f, 0.08f});
    }
    Transform& rail = Bone("Rail", root, (from + to) * 0.5f).transform();
    // The rails are stretched along z, so the bone at the midpoint is turned to point its z axis
    // towards the far end. The two ends must differ to give a direction.
    rail.LookAt(rail.Position() + (to - from));
    Part("RailHigh", rail, kit.rounded, wood, {0, 0.48f, 0}, {0.05f, 0.06f, length});
    Part("RailLow", rail, kit.rounded, wood, {0, 0.24f, 0}, {0.05f, 0.06f, length});
}

void Parasol(Transform& root, const Vector3& at, unsigned canopy, unsigned stripe) {
    const auto& kit = Kit();
    Transform& parasol = Bone("Parasol", root, at).transform();
    Part("Pole", parasol, kit.cylinder, Lit("ParasolPole", 0xFFF4E6), {0, 1.1f, 0}, {0.06f, 2.2f, 0.06f});
    Part("Canopy", parasol, kit.cone, Lit("Canopy", canopy), {0, 2.25f, 0}, {1.8f, 0.45f, 1.8f});
    Part("Stripe", parasol, kit.cone, Lit("CanopyStripe", stripe), {0, 2.3f, 0}, {1.1f, 0.36f, 1.1f});
}

void Building(Transform& root, const Vector3& at, const Vector3& size, unsigned wall, bool litWindows) {
    const auto& kit = Kit();
    Transform& house = Bone("Building", root, at).transform();
    // The point given is the middle of the base, so the walls are lifted by half their height.
    Part("Walls", house, kit.box, Lit("Wall", wall), {0, size.y * 0.5f, 0}, size);
    Part("Roof", house, kit.box, Lit("Roof", 0x9C7FB8), {0, size.y + 0.08f, 0},
         {size.x + 0.2f, 0.16f, size.z + 0.2f});
    const auto window = litWindows ? Flat("WindowLit", Color::Hex(0xFFE9A8)) : Lit("Window", 0xBFE3F4);
    // Rounding down keeps cells at least 0.9 wide, and the minimum of 1 gives even a narrow house
    // a window. Width 3 gives 3 columns, at x = -1, 0 and 1.
    const int columns = std::max(1, static_cast<int>(size.x / 0.9f));
    const int rows = std::max(1, static_cast<int>(size.y / 1.1f));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const float x =
                (static_cast<float>(c) + 0.5f) * size.x / static_cast<float>(columns) - size.x * 0.5f;
            // 0.6 instead of 0.5 lifts each window a little above the middle of its row: height 4
            // gives 3 rows, at about 0.8, 2.13 and 3.47.
            const float y = (static_cast<float>(r) + 0.6f) * size.y / static_cast<float>(rows);
            // Moved out by half its thickness, so the window lies on the wall's face instead of
            // being half buried in it.
            Part("Window", house, kit.box, window, {x, y, -size.z * 0.5f - 0.01f}, {0.42f, 0.5f, 0.02f});
        }
    }
}

} // namespace Velmora::Content::Scenes::OutdoorSets
