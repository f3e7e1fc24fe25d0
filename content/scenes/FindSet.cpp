/*
 * Turns rows of the find tables into prefab templates and builds each stage when its template is
 * instantiated. RegisterStages checks the place name and the girl's spot, then stores BuildStage
 * behind the stage's name. BuildStage recolours the scene's lights and cameras, dresses the place
 * around the strolling area, lays out wandering points, scatters the crowd and puts the girl among
 * them. Positions come from Hash with a seed made from the stage name, so a stage's layout repeats
 * each time it is built.
 */
#include "FindSet.h"

#include "content/models/CharacterClips.h"
#include "content/models/Parts.h"
#include "content/scenes/Props.h"
#include "engine/anim/Animator.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/ContentError.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/find/FindGirlController.h"
#include "game/minigames/find/NpcController.h"
#include "game/minigames/find/WanderingPointManager.h"
#include "game/persistence/SaveData.h"
#include "game/room/SkinMaster.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Velmora::Content::Scenes::FindSet {

using namespace Engine;
using Models::Kit;
using Models::Lit;
using Models::Part;

namespace {

// Chooses the case in Dresser::Build. Fair and NightMarket share one case and differ by a night
// flag.
enum class Kind { Square, Beach, Station, Fair, Garden, Harbour, Snow, NightMarket };

// One row of the place table: the name used in the stage data, the props to set out and the
// colours. The accents are picked with an index kept below 3, so the array length and those
// expressions go together.
struct Place {
    const char* name;
    Kind kind;
    unsigned sky;
    unsigned ground;
    unsigned paving; // the strolling area
    unsigned ambient;
    unsigned sun;
    Vector3 sunEuler;
    unsigned accent[3];
};

// clang-format off
const Place Places[] = {
    {"square",       Kind::Square,      0xCDE7F7, 0xBFDDA8, 0xF2E2D2, 0xB4ACCE, 0xFFF4E2, {50, -30, 0}, {0xFF9DB5, 0x9FD0E8, 0xFFE6A0}},
    {"beach",        Kind::Beach,       0xC8ECF8, 0xF6E3B4, 0xF9EACB, 0xB8B8D6, 0xFFF8E8, {55, 20, 0},  {0xFF8FA8, 0x7FD0E0, 0xFFD27A}},
    {"station",      Kind::Station,     0xDCE4F2, 0xC9C4D8, 0xE4DEEA, 0xB0AACC, 0xFFF2E6, {45, -40, 0}, {0x8FA8E0, 0xF2A6BE, 0xFFE08A}},
    {"fair",         Kind::Fair,        0xFFE2CC, 0xCFE3A8, 0xF4DCC8, 0xC4A8C0, 0xFFE2C2, {25, -55, 0}, {0xFF7FA6, 0x7FD8C0, 0xFFD47A}},
    {"garden",       Kind::Garden,      0xD8F0F4, 0xB4DC98, 0xE8DCC0, 0xB4B4D0, 0xFFF6E0, {40, -30, 0}, {0xFFB3CB, 0xFFF1A8, 0xC9B8F0}},
    {"harbour_walk", Kind::Harbour,     0xCFEAF2, 0xE6D8BE, 0xEADCC8, 0xB2AECB, 0xFFF1D8, {40, 40, 0},  {0xF7B7A3, 0x9FD0E8, 0xFFE6A0}},
    {"snow_plaza",   Kind::Snow,        0xE4ECF6, 0xF4F6FA, 0xE6EAF2, 0xC4C4DC, 0xFFFFFF, {50, -10, 0}, {0xF2B8C0, 0xB8CCF0, 0xF0DDB0}},
    {"night_market", Kind::NightMarket, 0x6A5A96, 0x8A82A8, 0x9E94B8, 0xB8ACD8, 0xFFD8B8, {40, 30, 0},  {0xFF7FA6, 0x7FD8C0, 0xFFD47A}},
};
// clang-format on

const Place* FindPlace(const std::string& name) {
    // Exact, case-sensitive match. The pointer leads into a static table, so RegisterStages can
    // keep it inside a template's lambda; an unknown name gives null, which it turns into an
    // error.
    for (const Place& place : Places) {
        if (name == place.name) {
            return &place;
        }
    }
    return nullptr;
}

// A repeatable scatter (the game's own generator stays with the people's choices).
float Hash(unsigned a, unsigned b) {
    // Different factors for a and b keep the pair from being symmetric. Unsigned arithmetic wraps
    // on overflow, which is well defined.
    unsigned h = (a * 73856093u) ^ (b * 19349663u) ^ 0x9E3779B9u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The shift above folds the high half into the low 16 bits used here. Dividing by 65535 gives
    // 0 to 1 with both ends possible, so a caller that makes an index of it must handle exactly 1.
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// FNV-1a over the bytes of the text. Renaming a stage therefore changes its layout. The cast keeps
// the result the same whether char is signed or not.
unsigned Seed(const std::string& text) {
    unsigned h = 2166136261u;
    for (char c : text) {
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return h;
}

// Works on global render settings and on the lights and cameras found in the world, not on the
// stage's own objects, so the stage built last decides the look. The scene's camera and light must
// exist by then to be coloured.
void ApplyLight(const Place& place) {
    RenderSettings::ambientLight = Color::Hex(place.ambient);
    RenderSettings::rimColor = Color::Hex(0xFFF2E6);
    RenderSettings::rimStrength = 0.4f;
    for (Light* light : World::FindObjectsOfType<Light>()) {
        light->color = Color::Hex(place.sun);
        light->transform().SetEulerAngles(place.sunEuler);
    }
    for (Camera* camera : World::FindObjectsOfType<Camera>()) {
        camera->backgroundColor = Color::Hex(place.sky);
    }
}

// Puts the props of one place under set. It holds references, so it must not outlive the place or
// the transform; BuildStage uses it as a temporary within one statement.
struct Dresser {
    const Place& place;
    Transform& set;
    unsigned seed;

    void Tree(const Vector3& at, float size, unsigned leaves) {
        const auto& kit = Kit();
        // size scales the heights as well as the parts, so the tree keeps its proportions: at 1.4
        // the trunk's centre is 0.84 high and the crown's 2.38.
        Part("Trunk", set, kit.cylinder, Lit("Trunk", 0xB98A6E), at + Vector3{0, 0.6f * size, 0},
             {0.25f * size, 0.6f * size, 0.25f * size});
        Part("Crown", set, kit.sphere, Lit("Leaves", leaves), at + Vector3{0, 1.7f * size, 0},
             Vector3{1.5f * size});
    }
    void Bench(const Vector3& at, float yaw) {
        const auto& kit = Kit();
        const auto wood = Lit("BenchWood", 0xE6B98F);
        // Seat and back differ in height alone, so turning each about its own centre turns the
        // bench as a whole. A sideways offset would have to be rotated by yaw as well.
        Part("BenchSeat", set, kit.rounded, wood, at + Vector3{0, 0.45f, 0}, {1.6f, 0.1f, 0.5f}, {0, yaw, 0});
        Part("BenchBack", set, kit.rounded, wood, at + Vector3{0, 0.8f, 0}, {1.6f, 0.4f, 0.08f}, {0, yaw, 0});
    }
    void Stall(const Vector3& at, unsigned colour) {
        const auto& kit = Kit();
        Part("Counter", set, kit.rounded, Lit("StallWood", 0xE6B98F), at + Vector3{0, 0.5f, 0},
             {1.8f, 1.0f, 1.0f});
        // Four strips 0.45 wide, centred at -0.675, -0.225, 0.225 and 0.675, cover -0.9 to 0.9,
        // which is the counter's width of 1.8.
        for (int i = 0; i < 4; ++i) {
            Part("Awning", set, kit.box, Lit("Awning", i % 2 == 0 ? colour : 0xFFFFFF),
                 at + Vector3{-0.675f + 0.45f * static_cast<float>(i), 2.0f, 0}, {0.45f, 0.1f, 1.3f},
                 {10, 0, 0});
        }
        for (float x : {-0.8f, 0.8f}) {
            Part("Pole", set, kit.cylinder, Lit("StallWood", 0xE6B98F), at + Vector3{x, 1.0f, 0.5f},
                 {0.08f, 1.0f, 0.08f});
        }
    }
    void Lamp(const Vector3& at, bool night) {
        const auto& kit = Kit();
        Part("LampPost", set, kit.cylinder, Lit("LampIron", 0x6F5B8E), at + Vector3{0, 1.3f, 0},
             {0.1f, 1.3f, 0.1f});
        Part("LampHead", set, kit.sphere, Models::Flat("LampGlow", Color::Hex(night ? 0xFFE9A8 : 0xFFF6DA)),
             at + Vector3{0, 2.7f, 0}, Vector3{night ? 0.5f : 0.36f});
    }

    void Build() {
        const auto& kit = Kit();
        Part("Ground", set, kit.plane, Lit("Ground", place.ground), {0, 0, 4}, {60, 1, 60});
        // The slab reaches 0.8 past the strolling area on each side. Its centre z is a literal
        // while its length follows NearZ and FarZ, so if those move, the 3.25 here and in the side
        // edging has to move to their midpoint. At 0.02 thick and centred at 0.01, it rests on the
        // ground at height 0.
        Part("Paving", set, kit.box, Lit("Paving", place.paving), {0, 0.01f, 3.25f},
             {HalfWidth * 2 + 1.6f, 0.02f, FarZ - NearZ + 1.6f});
        // Edging stones round the strolling area.
        const auto edge = Lit("Edging", 0xFFFFFF);
        for (float side : {-1.0f, 1.0f}) {
            Part("EdgeSide", set, kit.box, edge, {side * (HalfWidth + 0.8f), 0.04f, 3.25f},
                 {0.16f, 0.06f, FarZ - NearZ + 1.6f});
        }
        // 1.76 is the paving's margin of 1.6 plus the 0.16 width of a side stone, so the back
        // stone closes both corners. The near side has no edging.
        Part("EdgeBack", set, kit.box, edge, {0, 0.04f, FarZ + 0.8f}, {HalfWidth * 2 + 1.76f, 0.06f, 0.16f});
        const unsigned* a = place.accent;
        // The props below stand beyond HalfWidth or FarZ, outside the area where points and people
        // are scattered. There is no default: a Kind without a case gets just the ground, paving
        // and edging.
        switch (place.kind) {
        case Kind::Square: {
            // A round fountain behind the crowd, trees and benches along the sides.
            Part("Basin", set, kit.cylinder, Lit("Basin", 0xF4EEF8), {0, 0.3f, FarZ + 3.0f},
                 {3.2f, 0.3f, 3.2f});
            Part("Water", set, kit.cylinder, Lit("Water", 0x9FD8F0), {0, 0.5f, FarZ + 3.0f},
                 {2.8f, 0.05f, 2.8f});
            Part("Column", set, kit.cylinder, Lit("Basin", 0xF4EEF8), {0, 1.2f, FarZ + 3.0f},
                 {0.4f, 0.9f, 0.4f});
            Part("Spout", set, kit.sphere, Lit("Water", 0xBDE7F7), {0, 2.3f, FarZ + 3.0f}, Vector3{0.7f});
            // FarZ sets how many trees there are. Those at z 0 and 3 get green crowns, and from 6
            // on they are pink.
            for (float z = 0; z < FarZ; z += 3.0f) {
                for (float side : {-1.0f, 1.0f}) {
                    Tree({side * (HalfWidth + 2.4f), 0, z}, 1.0f, z < 4 ? 0x9ED3AE : 0xF2A6BE);
                }
            }
            Bench({-HalfWidth - 1.4f, 0, 1.5f}, 90);
            Bench({HalfWidth + 1.4f, 0, 5.0f}, -90);
            break;
        }
        case Kind::Beach: {
            Part("Sea", set, kit.box, Lit("Sea", 0x8CCBE6), {0, 0.02f, FarZ + 9.0f}, {80, 0.04f, 14});
            // The sea is 14 deep around FarZ + 9, so it starts at FarZ + 2; the surf covers that
            // edge and lies 0.01 higher to stay visible.
            Part("Surf", set, kit.box, Lit("Surf", 0xFFFFFF), {0, 0.03f, FarZ + 2.1f}, {80, 0.04f, 0.3f});
            for (int i = 0; i < 4; ++i) {
                // Even numbers go left and odd ones right while z keeps growing, so the sides are
                // staggered: left at 0.5 and 5.3, right at 2.9 and 7.7.
                const float side = i % 2 == 0 ? -1.0f : 1.0f;
                const Vector3 at{side * (HalfWidth + 1.8f), 0, 0.5f + 2.4f * static_cast<float>(i)};
                Part("ParasolPole", set, kit.cylinder, Lit("Pole", 0xFFFFFF), at + Vector3{0, 1.0f, 0},
                     {0.08f, 1.0f, 0.08f});
                Part("Parasol", set, kit.cone, Lit("Parasol", a[i % 3]), at + Vector3{0, 2.1f, 0},
                     {2.0f, 0.6f, 2.0f});
                // -side shifts the towel towards the paving, and taking the accent one step on
                // from the parasol's gives the pair different colours.
                Part("Towel", set, kit.box, Lit("Towel", a[(i + 1) % 3]),
                     at + Vector3{-side * 0.4f, 0.02f, 0.8f}, {0.8f, 0.02f, 1.6f});
            }
            break;
        }
        case Kind::Station: {
            Part("Platform", set, kit.box, Lit("Platform", 0xD8D0E0), {0, 0.2f, FarZ + 1.8f},
                 {40, 0.4f, 2.0f});
            // The platform's top is at 0.4; the stripe is centred 0.01 above that, so its upper
            // half shows.
            Part("Stripe", set, kit.box, Lit("Stripe", 0xFFE08A), {0, 0.41f, FarZ + 1.0f}, {40, 0.02f, 0.2f});
            for (float side : {-1.0f, 1.0f}) {
                Part("Rail", set, kit.box, Lit("Rail", 0x8A86A0), {0, 0.06f, FarZ + 3.6f + side * 0.5f},
                     {40, 0.1f, 0.12f});
            }
            Part("Train", set, kit.rounded, Lit("Train", 0x8FA8E0), {-2, 1.6f, FarZ + 3.6f},
                 {14, 2.6f, 2.4f});
            for (int i = 0; i < 6; ++i) {
                // Centres run from -7.5 to 3.5, even about the train's x of -2. The train's near
                // face is at FarZ + 2.4, and the panes stand out 0.04 in front of it.
                Part("TrainWindow", set, kit.box, Lit("Glass", 0xDDEFFA),
                     {-7.5f + 2.2f * static_cast<float>(i), 2.0f, FarZ + 2.38f}, {1.4f, 0.8f, 0.04f});
            }
            Part("ClockPost", set, kit.cylinder, Lit("Post", 0x6F5B8E), {HalfWidth + 1.6f, 1.4f, 4},
                 {0.14f, 1.4f, 0.14f});
            Part("Clock", set, kit.cylinder, Lit("Clock", 0xFFFFFF), {HalfWidth + 1.6f, 3.0f, 4},
                 {0.8f, 0.1f, 0.8f}, {90, 0, 0});
            Bench({-HalfWidth - 1.4f, 0, 2.0f}, 90);
            Bench({-HalfWidth - 1.4f, 0, 5.5f}, 90);
            break;
        }
        case Kind::Fair:
        case Kind::NightMarket: {
            const bool night = place.kind == Kind::NightMarket;
            if (!night) {
                // A Ferris wheel over the far end.
                Transform& wheel = Models::Bone("Wheel", set, {3.0f, 6.0f, FarZ + 7.0f}).transform();
                // The wheel's parts are children of this one pivot, so the single tween below
                // turns them all, cabins included.
                Part("Hub", wheel, kit.cylinder, Lit("Hub", 0xFFFFFF), {0, 0, 0}, {0.8f, 0.3f, 0.8f},
                     {90, 0, 0});
                for (int i = 0; i < 8; ++i) {
                    const float angle = 45.0f * static_cast<float>(i);
                    // Each bar passes through the hub and is 9 long, twice the cabins' radius of
                    // 4.5, so its ends reach the cabins.
                    Part("Spoke", wheel, kit.box, Lit("Spoke", 0xFFFFFF), {0, 0, 0}, {0.12f, 9.0f, 0.12f},
                         {0, 0, angle});
                    const float r = 4.5f;
                    const float rad = angle * 0.0174533f;
                    Part("Cabin", wheel, kit.rounded, Lit("Cabin", a[i % 3]),
                         {r * std::cos(rad), r * std::sin(rad), 0}, {0.9f, 0.9f, 0.9f});
                }
                Tweens::LocalRotate(wheel, {0, 0, 360}, 30.0f)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Restart);
            }
            for (int i = 0; i < 4; ++i) {
                const float side = i % 2 == 0 ? -1.0f : 1.0f;
                // With three accents and four stalls, the fourth takes the first colour again.
                Stall({side * (HalfWidth + 1.8f), 0, 0.5f + 2.5f * static_cast<float>(i)}, a[i % 3]);
            }
            // Bunting or lanterns strung over the back of the area.
            for (int i = -8; i <= 8; ++i) {
                // The square of f gives a parabola: the ends at f = -8 and 8 hang at 3.6 and the
                // middle at 3.6 - 0.012 * 64, about 2.83. Adding 8 to i before the modulo keeps
                // the accent index from going negative, since -8 % 3 is -2 in C++.
                const float f = static_cast<float>(i);
                Part("Bunting", set, kit.sphere,
                     night ? Models::Flat("Lantern", Color::Hex(i % 2 == 0 ? 0xFFE3A0 : 0xFFB3CB))
                           : Lit("Flag", a[static_cast<std::size_t>(i + 8) % 3]),
                     {0.5f * f, 3.6f - 0.012f * (64.0f - f * f), FarZ + 1.2f}, Vector3{0.3f});
            }
            for (float side : {-1.0f, 1.0f}) {
                Lamp({side * (HalfWidth + 1.0f), 0, FarZ + 1.2f}, night);
            }
            break;
        }
        case Kind::Garden: {
            for (int i = 0; i < 10; ++i) {
                const float side = i % 2 == 0 ? -1.0f : 1.0f;
                // Sides alternate at each step of 1, so hedges on one side are 2 apart and, at 1.1
                // deep, leave gaps of 0.9.
                const float z = -0.5f + 1.0f * static_cast<float>(i);
                Part("Hedge", set, kit.rounded, Lit("Hedge", 0x86BE8C), {side * (HalfWidth + 1.4f), 0.45f, z},
                     {1.0f, 0.9f, 1.1f});
                Part("Bloom", set, kit.sphere, Lit("Bloom", a[static_cast<std::size_t>(i) % 3]),
                     {side * (HalfWidth + 1.4f), 1.0f, z}, Vector3{0.35f});
            }
            // A rose arch behind.
            for (float side : {-1.0f, 1.0f}) {
                Part("ArchPost", set, kit.cylinder, Lit("Arch", 0xFFFFFF), {side * 1.6f, 1.4f, FarZ + 2.0f},
                     {0.18f, 1.4f, 0.18f});
            }
            // The top is 3.6 wide and so reaches 0.2 past the centres of the posts, which stand
            // 1.6 to each side.
            Part("ArchTop", set, kit.rounded, Lit("ArchRoses", 0xFFB3CB), {0, 2.9f, FarZ + 2.0f},
                 {3.6f, 0.4f, 0.4f});
            Tree({-4.5f, 0, FarZ + 4}, 1.4f, 0x9ED3AE);
            Tree({4.5f, 0, FarZ + 4}, 1.5f, 0xC9A3D6);
            break;
        }
        case Kind::Harbour: {
            Part("Water", set, kit.box, Lit("Harbour", 0x8CCBE6), {0, -0.05f, FarZ + 8.0f}, {80, 0.04f, 12});
            Part("Quay", set, kit.box, Lit("Quay", 0xD8D0E0), {0, 0.1f, FarZ + 1.8f}, {80, 0.2f, 0.6f});
            for (int i = 0; i < 3; ++i) {
                const float x = -5.0f + 5.0f * static_cast<float>(i);
                Part("Hull", set, kit.rounded, Lit("Hull", a[i]), {x, 0.3f, FarZ + 5.0f}, {3.2f, 0.8f, 1.3f});
                // Squashed to 0.1 in z, the cone becomes a flat triangular sail.
                Part("Sail", set, kit.cone, Lit("Sail", 0xFFFFFF), {x, 2.3f, FarZ + 5.0f},
                     {1.4f, 3.0f, 0.1f});
            }
            for (float z = 0; z < FarZ; z += 2.6f) {
                Part("Bollard", set, kit.cylinder, Lit("Bollard", 0x6F5B8E), {HalfWidth + 1.2f, 0.3f, z},
                     {0.3f, 0.3f, 0.3f});
                Part("Crate", set, kit.rounded, Lit("Crate", 0xE6B98F), {-HalfWidth - 1.5f, 0.35f, z + 0.6f},
                     Vector3{0.7f});
            }
            break;
        }
        case Kind::Snow: {
            for (int i = 0; i < 4; ++i) {
                const float side = i % 2 == 0 ? -1.0f : 1.0f;
                const Vector3 at{side * (HalfWidth + 1.8f), 0, 0.5f + 2.4f * static_cast<float>(i)};
                Part("SnowBody", set, kit.sphere, Lit("Snow", 0xFFFFFF), at + Vector3{0, 0.5f, 0},
                     Vector3{1.0f});
                Part("SnowHead", set, kit.sphere, Lit("Snow", 0xFFFFFF), at + Vector3{0, 1.25f, 0},
                     Vector3{0.65f});
                Part("Scarf", set, kit.cylinder, Lit("Scarf", a[i % 3]), at + Vector3{0, 0.98f, 0},
                     {0.6f, 0.1f, 0.6f});
                // The nose sits on the -Z side of the head, towards the near end of the area, and
                // is laid over so that the cone points that way.
                Part("Nose", set, kit.cone, Lit("Carrot", 0xFFA060), at + Vector3{0, 1.25f, -0.35f},
                     {0.1f, 0.25f, 0.1f}, {-90, 0, 0});
            }
            Tree({-4.2f, 0, FarZ + 3}, 1.4f, 0xF4F8FF);
            Tree({4.2f, 0, FarZ + 3}, 1.3f, 0xF4F8FF);
            Tree({0, 0, FarZ + 5}, 1.8f, 0x8FB8A8);
            break;
        }
        }
    }
};

// Skins a person of the crowd may wear: any but the girl's current one.
std::vector<std::string> CrowdSkins() {
    // Skins are compared by name; with no current girl skin, none is left out. An empty result is
    // allowed and gives a stage without a crowd.
    std::vector<std::string> models;
    const SkinData* girl = SkinMasterPack::Get().GetCurrentGirlSkin();
    for (const SkinData& skin : SkinMasterPack::Get().All()) {
        if ((girl == nullptr || skin.name != girl->name) && Prefabs::Has(skin.modelTemplate)) {
            models.push_back(skin.modelTemplate);
        }
    }
    return models;
}

// Out of her way: a spot closer to her than GirlClearance is pushed out to that distance.
Vector3 AwayFrom(const Vector2& girl, Vector3 p) {
    // girl is a position on the ground, so its y is world z.
    const Vector2 d{p.x - girl.x, p.z - girl.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length >= GirlClearance) {
        return p;
    }
    // An offset of (0.3, 0.4) is 0.5 long and gives the direction (0.6, 0.8). Almost on top of her
    // there is no usable direction and the division could be by zero, so +x is taken instead.
    const Vector2 dir = length > 1e-3f ? d / length : Vector2{1, 0};
    p.x = std::clamp(girl.x + dir.x * GirlClearance, -HalfWidth, HalfWidth);
    p.z = girl.y + dir.y * GirlClearance;
    return p;
}

// Runs at each instantiation of the template, so it reads the girl's skin at that time and not at
// registration. The objects it makes hang under the returned root; the lighting does not, and
// nothing here puts it back when the root goes.
GameObject& BuildStage(const Game::Find::FindStage& stage, const Place& place, Transform* parent) {
    ApplyLight(place);
    GameObject& root = World::CreateGameObject(stage.name, parent);
    Transform& t = root.transform();
    const unsigned seed = Seed(stage.name);

    Transform& set = World::CreateGameObject("Place", &t).transform();
    Dresser{place, set, seed}.Build();

    // Wandering points on a jittered grid over the whole area.
    GameObject& points = World::CreateGameObject("WanderingPoints", &t);
    points.AddComponent<Game::Find::WanderingPointManager>();
    // The grid is a little deeper than wide: 12 points give sqrt(9) = 3 columns and 4 rows. The
    // row count is rounded up, so 10 points also get 4 rows, with one point in the last; the loops
    // stop once enough are made.
    const int columns =
        std::max(2, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(stage.points) * 0.75f))));
    const int rows = (stage.points + columns - 1) / columns;
    int made = 0;
    for (int r = 0; r < rows && made < stage.points; ++r) {
        for (int c = 0; c < columns && made < stage.points; ++c, ++made) {
            // Each point stays in the middle 60 percent of its cell, which keeps neighbours at
            // least 0.4 of a cell apart. For column 1 of 3 and a hash of 0.5, u is 1.5 / 3 = 0.5,
            // the centre line. u takes the even draws and v the odd ones.
            const float u =
                (static_cast<float>(c) + 0.2f + 0.6f * Hash(seed, static_cast<unsigned>(made) * 2)) /
                static_cast<float>(columns);
            const float v =
                (static_cast<float>(r) + 0.2f + 0.6f * Hash(seed, static_cast<unsigned>(made) * 2 + 1)) /
                static_cast<float>(rows);
            GameObject& point = World::CreateGameObject("Point", &points.transform());
            // The wandering targets are pushed off her as well as the starting spots, which leaves
            // room around her.
            point.transform().SetLocalPosition(
                AwayFrom(stage.girlAt, {-HalfWidth + 2 * HalfWidth * u, 0, NearZ + (FarZ - NearZ) * v}));
        }
    }

    // The crowd: a skin each, a little taller or shorter, starting scattered over the area.
    Transform& crowd = World::CreateGameObject("Crowd", &t).transform();
    const std::vector<std::string> skins = CrowdSkins();
    for (int i = 0; i < stage.people && !skins.empty(); ++i) {
        // Each person has seven draw numbers, from n * 7 + 3 to n * 7 + 9, and no two people share
        // one. Here + 7 is still free; an eighth draw would need a larger stride.
        const auto n = static_cast<unsigned>(i);
        // The modulo catches a hash of exactly 1: with 5 skins that gives index 5, which wraps to
        // 0.
        const std::string& model =
            skins[static_cast<std::size_t>(Hash(seed, n * 7 + 3) * static_cast<float>(skins.size())) %
                  skins.size()];
        GameObject& person = Instantiate(Prefabs::Get(model), &crowd);
        person.name = "Person";
        person.transform().SetLocalPosition(
            AwayFrom(stage.girlAt, {-HalfWidth + 2 * HalfWidth * Hash(seed, n * 7 + 4), 0,
                                    NearZ + (FarZ - NearZ) * Hash(seed, n * 7 + 5)}));
        person.transform().SetLocalEulerAngles({0, 360.0f * Hash(seed, n * 7 + 6), 0});
        // Scales run from 0.92 to 1.06.
        person.transform().SetLocalScale(Vector3{0.92f + 0.14f * Hash(seed, n * 7 + 8)});
        // A model without an animator is left as it is. Root motion is off so that the clips do
        // not shift the person's transform themselves.
        if (auto* animator = person.GetComponent<Animator>()) {
            animator->SetController(Models::CrowdController());
            animator->applyRootMotion = false;
        }
        auto& npc = person.AddComponent<Game::Find::NpcController>();
        npc.idleTimeRange = stage.idleTimeRange;
        // Between 0.85 and 1.15 of the stage's speed, so that people do not move in step.
        npc.speed = stage.speed * (0.85f + 0.3f * Hash(seed, n * 7 + 9));
    }

    // The girl waits in her saved skin; her capsule is a finger-sized target.
    auto& girl = Props::Character<Game::Find::FindGirlController>(
        t, "FindGirl", {stage.girlAt.x, 0, stage.girlAt.y}, 360.0f * Hash(seed, 991));
    // She shares the crowd's controller, so her animation set does not give her away.
    girl.animCtrl = Models::CrowdController();
    girl.applyRootMotion = false;
    girl.lookAround = stage.lookAround;
    auto& body = girl.gameObject().AddComponent<CapsuleCollider>();
    // Centre 0.8 and height 1.9 reach from -0.15 to 1.75, and the radius makes the capsule 0.9
    // wide, so a tap slightly off her body still hits. The crowd gets no collider here.
    body.center = {0, 0.8f, 0};
    body.radius = 0.45f;
    body.height = 1.9f;
    return root;
}

} // namespace

// Table t fills master t in row order. The first bad row throws, and templates registered from
// earlier rows stay registered.
std::array<Game::StageMaster, 3> RegisterStages(const Game::Find::FindStageTables& tables,
                                                const std::string& source) {
    std::array<Game::StageMaster, 3> masters;
    for (std::size_t t = 0; t < 3; ++t) {
        for (std::size_t i = 0; i < tables.tables[t].size(); ++i) {
            const Game::Find::FindStage& stage = tables.tables[t][i];
            // Names the row in error messages, counting from 0, as in tables[0].stages[2].
            const std::string row = "tables[" + std::to_string(t) + "].stages[" + std::to_string(i) + "]";
            const Place* place = FindPlace(stage.place);
            if (place == nullptr) {
                throw ContentError(source, 0, row + ": no place is called \"" + stage.place + "\"");
            }
            // girlAt.y is her z. The check comes before registration, so a row that fails it is
            // not registered here.
            if (std::abs(stage.girlAt.x) > GirlHalfWidth || stage.girlAt.y < GirlNearZ ||
                stage.girlAt.y > GirlFarZ) {
                throw ContentError(source, 0,
                                   row + ": \"girlAt\" must lie where she shows on screen (x within " +
                                       std::to_string(GirlHalfWidth) + ", z from " +
                                       std::to_string(GirlNearZ) + " to " + std::to_string(GirlFarZ) + ")");
            }
            // A name that is already registered keeps its first template, so a repeated call
            // registers nothing twice. The name is still listed in the master below.
            if (!Prefabs::Has(stage.name)) {
                // The row is captured by value because the template outlives the tables, which
                // LoadFindStageMasters passes as a temporary. place can stay a plain pointer,
                // since it leads into the static Places.
                Prefabs::Register({stage.name, [stage, place](Transform* parent) -> GameObject& {
                                       return BuildStage(stage, *place, parent);
                                   }});
            }
            masters[t].stages.push_back(stage.name);
        }
    }
    return masters;
}

} // namespace Velmora::Content::Scenes::FindSet
