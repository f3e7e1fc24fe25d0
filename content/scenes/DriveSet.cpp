/*
 * Turns rows of a drive-stage table into prefabs that build a road with traffic, coins and scenery
 * on demand. RegisterStages checks a row's look and car kinds, registers one traffic prefab per
 * kind and lane, then registers the stage under its own name. The set is built only when that
 * prefab's factory runs BuildStage, which sets the global lighting, lays the path and lets a
 * Builder dress the surroundings. The route, the crossing's z and crossHalf are the shared
 * measures for placing things. The emitter refers to its cars by the names TrafficName makes.
 */
#include "DriveSet.h"

#include "content/models/Cars.h"
#include "content/models/Parts.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/camera/SmoothPath.h"
#include "engine/resources/ContentError.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/bonus/MoneyBonusObject.h"
#include "game/minigames/taxi/EnemyCarController.h"
#include "game/minigames/taxi/EnemyCarEmitter.h"
#include "game/toolkit/TagName.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Velmora::Content::Scenes::Drive {

using namespace Engine;
using Models::Kit;
using Models::Lit;
using Models::Part;

namespace {

// Traffic starts this far along the crossing road from the route, out of the chase view.
constexpr float TrafficStart = 24.0f;

// Chooses what Scenery puts beside the route. Water also makes Ground add banks and Roads add
// rails and piers.
enum class Side { Town, Water, Park, Market };

// One visual theme, with colours as 0xRRGGBB. The rows of Looks are filled by position, so the
// field order is part of the table: swapping two neighbours of the same type, such as night and
// rain, still compiles and silently changes the looks.
struct Look {
    const char* name;
    unsigned sky;
    // Painted on the one large plane, so in Water looks this is the colour of the water and the
    // banks lie over it.
    unsigned ground;
    unsigned road;
    unsigned ambient;
    unsigned sun;
    Vector3 sunEuler;
    Side side;
    bool night;
    // Wins over snow in Weather if a row sets both, though snow would still whiten roofs and
    // leaves.
    bool rain;
    bool snow;
    // Mostly picked with seed % 4, so seeds must not be negative.
    unsigned palette[4]; // buildings, stalls or blossoms
    unsigned leaves[2];
};

// Pastel places; night looks keep the colours soft and light the windows and lamps instead.
// clang-format off
const Look Looks[] = {
    {"downtown", 0xCDE7F7, 0xCFE3B5, 0xA9A3B8, 0xB0A8CC, 0xFFF4E2, {50, -30, 0}, Side::Town, false, false, false,
     {0xF6C6C8, 0xC9D8F2, 0xFBE3B8, 0xD3C4EC}, {0x9ED3AE, 0x86BE8C}},
    {"avenue_sunset", 0xFFCBB0, 0xD9D29A, 0xB39FA8, 0xC497B0, 0xFFD2A6, {18, -60, 0}, Side::Town, false, false, false,
     {0xF7B7A3, 0xE9A6C5, 0xFFD9A8, 0xC7A4D9}, {0xE8B07A, 0xC9A3D6}},
    {"bridge", 0xD6EEF8, 0x8CCBE6, 0xB3AFC2, 0xB4B8D6, 0xFFF8EA, {45, 20, 0}, Side::Water, false, false, false,
     {0xF2F2F7, 0xE9D2C0, 0xC9D8F2, 0xF6C6C8}, {0x9ED3AE, 0x86BE8C}},
    {"rain_night", 0x5A5E96, 0x7E86AA, 0x6A6488, 0xA8A8D8, 0xC8D0FF, {60, -20, 0}, Side::Town, true, true, false,
     {0x9A96CC, 0xB09AC8, 0x8AA6CC, 0xC09AC0}, {0x6FA08E, 0x7EB098}},
    {"harbour", 0xCFEAF2, 0xE8D9B8, 0xA8A2B6, 0xB2AECB, 0xFFF1D8, {40, 40, 0}, Side::Water, false, false, false,
     {0xF7B7A3, 0x9FD0E8, 0xFFE6A0, 0xF6C6C8}, {0x9ED3AE, 0x86BE8C}},
    {"market", 0xF9E3C8, 0xE7D3B0, 0xB5A7A0, 0xC2A9B8, 0xFFE8C8, {40, -45, 0}, Side::Market, false, false, false,
     {0xFF9DB5, 0x9FD8C0, 0xFFD47A, 0xA8B8F0}, {0x9ED3AE, 0xA8D59F}},
    {"snow_day", 0xE4ECF6, 0xF4F6FA, 0x9E9AB0, 0xC4C4DC, 0xFFFFFF, {50, -10, 0}, Side::Town, false, false, true,
     {0xF2B8C0, 0xB8CCF0, 0xF0DDB0, 0xD0C0EA}, {0x8FB8A8, 0xA8C8B8}},
    {"festival_night", 0x64528E, 0x8A80A8, 0x6E6690, 0xB4A4D8, 0xFFD0B0, {40, 30, 0}, Side::Market, true, false, false,
     {0xFF7FA6, 0x7FD8C0, 0xFFD47A, 0x9FA8F0}, {0x6FA08E, 0x7EB098}},
    {"park_morning", 0xD8F0F4, 0xBFE0A0, 0xC8B8A8, 0xB4B4D0, 0xFFF6E0, {40, -30, 0}, Side::Park, false, false, false,
     {0xFF9DB5, 0xFFF1A8, 0xC9B8F0, 0xFFFFFF}, {0x9ED3AE, 0x86BE8C}},
    {"park_lake", 0xCDEAF6, 0xB8DCA0, 0xC8B8A8, 0xB0B8D6, 0xFFF8EA, {50, 30, 0}, Side::Water, false, false, false,
     {0xFFB3C6, 0xFFF1A8, 0xBDE0F7, 0xFFFFFF}, {0xA8D59F, 0x86BE8C}},
    {"park_sunset", 0xFFC2A8, 0xD7D49A, 0xC9A89C, 0xC497B0, 0xFFD0A0, {15, -60, 0}, Side::Park, false, false, false,
     {0xFF9DB5, 0xFFD27A, 0xE9A6C5, 0xFFFFFF}, {0xF2A6BE, 0xE8B07A}},
    {"park_rain_night", 0x56608E, 0x6E9484, 0x6A6A8A, 0xA8AED8, 0xC8D0FF, {60, -20, 0}, Side::Park, true, true, false,
     {0x9D8FD0, 0x7FB0C8, 0xC8A0D0, 0xDDE0FF}, {0x6FA08E, 0x7EB098}},
    {"park_blossom", 0xF8E0EC, 0xC8E4A8, 0xD0B8B0, 0xC4AECC, 0xFFF0F0, {40, -40, 0}, Side::Park, false, false, false,
     {0xFFB3CB, 0xFFFFFF, 0xFFD1DF, 0xF7A6C2}, {0xFFC1D6, 0xF7A6C2}},
    {"park_autumn", 0xF6DCC0, 0xD8C890, 0xC0A898, 0xC4A8A8, 0xFFDDB0, {30, -50, 0}, Side::Park, false, false, false,
     {0xFFB070, 0xFFD47A, 0xE88A6A, 0xFFFFFF}, {0xF0A060, 0xE8C060}},
    {"park_snow", 0xE2EAF6, 0xF4F6FA, 0xB0A8BC, 0xC4C4DC, 0xFFFFFF, {45, 0, 0}, Side::Park, false, false, true,
     {0xF2B8C0, 0xB8CCF0, 0xFFFFFF, 0xD0C0EA}, {0x8FB8A8, 0xA8C8B8}},
    {"park_lanterns", 0x64528E, 0x6E8E7E, 0x6E6890, 0xB4A8D8, 0xFFD0B0, {40, 30, 0}, Side::Park, true, false, false,
     {0xFF7FA6, 0xFFD47A, 0x9FA8F0, 0x7FD8C0}, {0x6FA08E, 0x7EB098}},
};
// clang-format on

const Look* FindLook(const std::string& name) {
    // The match is exact and case-sensitive. The result points into the static table, so the stage
    // factories can keep it; an unknown name gives nullptr, which RegisterStages turns into an
    // error.
    for (const Look& look : Looks) {
        if (name == look.name) {
            return &look;
        }
    }
    return nullptr;
}

// A repeatable scatter for the set dressing (the game's own generator stays with the traffic).
float Hash(int a, int b) {
    // Unsigned products wrap on overflow, where the same products in int would be undefined. Only
    // the low 16 bits are kept, so the result runs from 0 to 1 with both ends possible. Equal
    // arguments give equal results, so a caller varies the second one per property: 1 for a
    // building's width, 2 for its height.
    auto h = (static_cast<unsigned>(a) * 73856093u) ^ (static_cast<unsigned>(b) * 19349663u);
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// RegisterTraffic and BuildStage must agree on this name, so both get it here. The lane is written
// with its sign and two decimals: 1.5 becomes +1.50. Lanes that round to the same hundredth share
// a name, and so share the prefab registered first.
std::string TrafficName(const std::string& kind, float lane) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "DriveTraffic_%s_%+.2f", kind.c_str(), static_cast<double>(lane));
    return buffer;
}

// Stages may share a kind and lane, so a name already registered is left as it is. The factory
// captures copies because it runs later, when the caller's values may be gone.
void RegisterTraffic(const std::string& kind, float lane) {
    const std::string name = TrafficName(kind, lane);
    if (Prefabs::Has(name)) {
        return;
    }
    Prefabs::Register({name, [kind, lane](Transform* parent) -> GameObject& {
                           GameObject& car = World::CreateGameObject("TrafficCar", parent);
                           car.transform().SetLocalPosition({lane, 0, 0});
                           car.SetTag(std::string(TagName::Enemy));
                           const Vector3 size = Models::TrafficCarSize(kind);
                           auto& box = car.AddComponent<BoxCollider>();
                           // The size is read as half extents in x and z but as the full height in
                           // y: {1, 2, 2} gives a box 2 wide, 2 tall and 4 long, with its
                           // underside on the ground.
                           box.size = {size.x * 2, size.y, size.z * 2};
                           box.center = {0, size.y * 0.5f, 0};
                           box.isTrigger = true;
                           auto& body = car.AddComponent<Rigidbody>();
                           // Kinematic and without gravity, so the physics step neither drops the
                           // car nor pushes it off its lane.
                           body.isKinematic = true;
                           body.useGravity = false;
                           body.mass = 1.2f;
                           car.AddComponent<Game::Taxi::EnemyCarController>();
                           Models::BuildTrafficCar(kind, &car.transform());
                           return car;
                       }});
}

// Where the route passes a given z, from its way-points (the curve runs close to them).
float RouteX(const Game::Taxi::DriveStage& stage, float z) {
    // Route points keep z in their y field. Between points x is interpolated: from (0, 0) to (2,
    // 10), z = 5 gives t = 0.5 and x = 1. Beyond either end the end point's x is held. The route
    // must have at least one point, and z should rise along it.
    const auto& r = stage.route;
    if (z <= r.front().y) {
        return r.front().x;
    }
    for (std::size_t i = 1; i < r.size(); ++i) {
        if (z <= r[i].y) {
            // Here z is above the previous point and not above this one, so the divisor is
            // positive even when two points share a z.
            const float t = (z - r[i - 1].y) / (r[i].y - r[i - 1].y);
            return r[i - 1].x + (r[i].x - r[i - 1].x) * t;
        }
    }
    return r.back().x;
}

// Writes global render settings and changes the lights and cameras already in the world, not just
// the stage's own. That is why it runs when a stage is built and not when it is registered; if two
// stages are built, the later look stays.
void ApplyLook(const Look& look) {
    RenderSettings::ambientLight = Color::Hex(look.ambient);
    RenderSettings::rimColor = look.night ? Color::Hex(0xA8B0FF) : Color::Hex(0xFFF2E6);
    RenderSettings::rimStrength = look.night ? 0.55f : 0.4f;
    for (Light* light : World::FindObjectsOfType<Light>()) {
        light->color = Color::Hex(look.sun);
        light->intensity = look.night ? 0.85f : 1.0f;
        light->transform().SetEulerAngles(look.sunEuler);
    }
    for (Camera* camera : World::FindObjectsOfType<Camera>()) {
        camera->backgroundColor = Color::Hex(look.sky);
    }
}

// Lives only as long as one BuildStage call, so it can hold references to the stage, look and set.
// BuildStage fills the fields by position, so their order matters.
struct Builder {
    const Game::Taxi::DriveStage& stage;
    const Look& look;
    End end;
    Transform& set;
    // The z of the last way-point. Ground and Weather centre themselves on half of it, which
    // assumes a drive that starts near z = 0.
    float endZ = 0;
    float crossHalf = 0; // half the crossing road's width

    void Ground() {
        Part("Ground", set, Kit().plane, Lit("Ground", look.ground),
             {RouteX(stage, endZ * 0.5f), 0, endZ * 0.5f}, {220, 1, endZ + 160});
        GameObject& solid = World::CreateGameObject("GroundSolid", &set);
        solid.transform().SetLocalPosition({0, -0.5f, endZ * 0.5f});
        // One unit thick and centred at -0.5, so the top face lies exactly at y = 0.
        solid.AddComponent<BoxCollider>().size = {400, 1, endZ + 300};
        if (look.side == Side::Water) {
            // Banks of land along the crossing road and at both ends; water elsewhere.
            const auto bank = Lit("Bank", look.name == std::string("park_lake") ? 0xB8DCA0 : 0xE8D9B8);
            // The rail test in Roads repeats these extents: this bank reaches crossHalf + 4 from
            // the crossing's middle, the start bank ends at z = 3 and the end bank begins at endZ
            // - 3. Change them together, or rails will stand on land or be missing over water.
            Part("BankCrossing", set, Kit().box, bank, {0, 0.005f, stage.crossingZ},
                 {220, 0.02f, crossHalf * 2 + 8});
            Part("BankStart", set, Kit().box, bank, {0, 0.005f, -12}, {220, 0.02f, 30});
            Part("BankEnd", set, Kit().box, bank, {0, 0.005f, endZ + 14}, {220, 0.02f, 34});
        }
    }

    // Lays the route as short slabs, then the crossing road over it. Flat pieces are stacked in
    // small steps of y (route 0.02, crossing 0.03, markings 0.045 and 0.055), because surfaces at
    // the same height would flicker through each other.
    void Roads(const SmoothPath& path) {
        const auto& kit = Kit();
        const auto road = Lit("Road", look.road);
        const auto line = Lit("RoadLine", look.night ? 0xE8E0B0 : 0xFFFFFF);
        const float length = path.PathLength();
        // The road starts before the path and runs on past it. The curve is sampled only from 0 to
        // its length and the rest follows the end tangent: d = -6 samples at 0 and steps back 6.
        // Slabs are 2.3 long but 2 apart, and the overlap covers the joints on bends.
        for (float d = -6.0f; d < length + 8.0f; d += 2.0f) {
            const float at = std::clamp(d, 0.0f, length);
            Vector3 p = path.EvaluatePositionAtDistance(at);
            const Vector3 forward = path.EvaluateTangentAtDistance(at);
            p += forward * (d - at);
            const float yaw = std::atan2(forward.x, forward.z) * 57.29578f;
            Part("Road", set, kit.box, road, {p.x, 0.02f, p.z}, {4.6f, 0.04f, 2.3f}, {0, yaw, 0});
            // d takes even whole values, so this marks every second slab, leaving out the stretch
            // where the crossing road lies on top.
            if (static_cast<int>(d) % 4 == 0 && std::abs(p.z - stage.crossingZ) > crossHalf + 0.5f) {
                Part("Dash", set, kit.box, line, {p.x, 0.045f, p.z}, {0.14f, 0.02f, 1.0f}, {0, yaw, 0});
            }
            if (look.side == Side::Water && std::abs(p.z - stage.crossingZ) > crossHalf + 4 && p.z > 3 &&
                p.z < endZ - 3) {
                // The bridge deck's rails and piers.
                const auto rail = Lit("Rail", 0xF2F2F7);
                for (float side : {-1.0f, 1.0f}) {
                    // The heading turned a quarter round points across the road, so the rails
                    // follow its bends. 2.45 puts them just outside the slab's half width of 2.3.
                    const Vector3 edge = p + Vector3{forward.z, 0, -forward.x} * (2.45f * side);
                    Part("Rail", set, kit.box, rail, {edge.x, 0.55f, edge.z}, {0.12f, 0.1f, 2.1f},
                         {0, yaw, 0});
                    Part("Post", set, kit.box, rail, {edge.x, 0.3f, edge.z}, {0.12f, 0.5f, 0.12f},
                         {0, yaw, 0});
                }
                if (static_cast<int>(d) % 10 == 0) {
                    Part("Pier", set, kit.cylinder, Lit("Pier", 0xD8D0E0), {p.x, -0.6f, p.z},
                         {1.2f, 1.2f, 1.2f});
                }
            }
        }
        // The crossing road, its lane lines and the zebra where the route meets it.
        const float x0 = RouteX(stage, stage.crossingZ);
        Part("CrossRoad", set, kit.box, road, {x0, 0.03f, stage.crossingZ}, {200, 0.04f, crossHalf * 2});
        const auto kerb = Lit("Kerb", look.snow ? 0xFFFFFF : 0xE6DCEC);
        for (float side : {-1.0f, 1.0f}) {
            Part("CrossKerb", set, kit.box, kerb, {x0, 0.06f, stage.crossingZ + side * crossHalf},
                 {200, 0.1f, 0.25f});
        }
        // Pairs each lane with the one listed before it, so lanes must be listed in order across
        // the road. Lanes at -1.5 and 1.5 give one line at 0; a single lane gives none.
        for (std::size_t i = 1; i < stage.lanes.size(); ++i) {
            const float between = (stage.lanes[i - 1] + stage.lanes[i]) * 0.5f;
            for (int k = -20; k <= 20; ++k) {
                Part("LaneDash", set, kit.box, line,
                     {x0 + 3.0f * static_cast<float>(k), 0.055f, stage.crossingZ + LaneZ(between)},
                     {1.2f, 0.02f, 0.12f});
            }
        }
        for (int k = -3; k <= 3; ++k) {
            for (float side : {-1.0f, 1.0f}) {
                // Stripes 1.3 deep, centred 0.9 beyond the edge, cover 0.25 to 1.55 outside the
                // crossing road. Their x is taken from the route at this z, since the route may
                // shift sideways between the two zebras.
                const float z = stage.crossingZ + side * (crossHalf + 0.9f);
                Part("Zebra", set, kit.box, line,
                     {RouteX(stage, z) + 0.6f * static_cast<float>(k), 0.055f, z}, {0.35f, 0.02f, 1.3f});
            }
        }
    }

    // A lane's offset in the emitter's frame, as a world z offset from the crossing's middle.
    [[nodiscard]] float LaneZ(float lane) const { return stage.fromLeft ? -lane : lane; }

    // Heights and widths scale together from the foot, so a tree of any size still stands on the
    // ground.
    void Tree(const Vector3& at, float size, int seed) {
        const auto& kit = Kit();
        const auto trunk = Lit("Trunk", 0xB98A6E);
        const auto leaves = Lit("Leaves", look.snow ? 0xF4F8FF : look.leaves[seed % 2]);
        Part("Trunk", set, kit.cylinder, trunk, at + Vector3{0, 0.6f * size, 0},
             {0.25f * size, 0.6f * size, 0.25f * size});
        Part("Crown", set, kit.sphere, leaves, at + Vector3{0, 1.6f * size, 0}, Vector3{1.5f * size});
        Part("CrownTop", set, kit.sphere, leaves, at + Vector3{0.2f * size, 2.2f * size, 0.1f * size},
             Vector3{0.95f * size});
    }

    void Lamp(const Vector3& at) {
        const auto& kit = Kit();
        const auto iron = Lit("LampIron", 0x6F5B8E);
        const auto glow = Models::Flat("LampGlow", Color::Hex(look.night ? 0xFFE9A8 : 0xFFF6DA));
        Part("LampPost", set, kit.cylinder, iron, at + Vector3{0, 1.4f, 0}, {0.12f, 1.4f, 0.12f});
        Part("LampHead", set, kit.sphere, glow, at + Vector3{0, 2.9f, 0}, Vector3{look.night ? 0.55f : 0.4f});
    }

    // The seed alone decides the size, 3.5 to 5.5 wide and 3 to 10 tall, so a stage looks the same
    // each time it is built. The block is raised by half its height to stand on the ground.
    void Building(const Vector3& at, float facing, int seed) {
        const auto& kit = Kit();
        const float w = 3.5f + 2.0f * Hash(seed, 1);
        const float h = 3.0f + 7.0f * Hash(seed, 2);
        const auto wall = Lit("Wall", look.palette[seed % 4]);
        Part("Block", set, kit.rounded, wall, at + Vector3{0, h * 0.5f, 0}, {w, h, 4.0f});
        Part("RoofCap", set, kit.rounded, Lit("RoofCap", look.snow ? 0xFFFFFF : 0xF4EEF8),
             at + Vector3{0, h + 0.12f, 0}, {w + 0.3f, 0.25f, 4.3f});
        const auto window =
            look.night ? Models::Flat("WindowLit", Color::Hex(0xFFE6A0)) : Lit("Window", 0xDDEFFA);
        for (float y = 1.4f; y < h - 0.6f; y += 1.6f) {
            for (float x = -w * 0.5f + 0.9f; x < w * 0.5f - 0.5f; x += 1.3f) {
                // Keyed by seed and window position, so the same rooms stay dark in each build,
                // roughly a third of them.
                if (look.night && Hash(seed, static_cast<int>(y * 10 + x * 3)) < 0.35f) {
                    continue; // some rooms are dark
                }
                Part("Window", set, kit.box, window, at + Vector3{x, y, 0} + Vector3{facing * 2.02f, 0, 0},
                     {0.06f, 0.7f, 0.6f}, {0, 90, 0});
            }
        }
    }

    void Stall(const Vector3& at, int seed) {
        const auto& kit = Kit();
        const auto canvas = Lit("Awning", look.palette[seed % 4]);
        const auto white = Lit("AwningWhite", 0xFFFFFF);
        const auto wood = Lit("StallWood", 0xE6B98F);
        Part("Counter", set, kit.rounded, wood, at + Vector3{0, 0.5f, 0}, {2.2f, 1.0f, 1.2f});
        // Four stripes of 0.55, centred from -0.825 to 0.825, cover exactly the counter's width of
        // 2.2.
        for (int i = 0; i < 4; ++i) {
            Part("Awning", set, kit.box, i % 2 == 0 ? canvas : white,
                 at + Vector3{-0.825f + 0.55f * static_cast<float>(i), 2.1f, 0}, {0.55f, 0.1f, 1.6f},
                 {12, 0, 0});
        }
        for (float x : {-1.0f, 1.0f}) {
            Part("Pole", set, kit.cylinder, wood, at + Vector3{x, 1.05f, 0.6f}, {0.1f, 1.05f, 0.1f});
        }
        Part("Goods", set, kit.sphere, Lit("Goods", look.palette[(seed + 1) % 4]), at + Vector3{0, 1.15f, 0},
             {1.4f, 0.3f, 0.7f});
    }

    void Flowers(const Vector3& at, int seed) {
        const auto& kit = Kit();
        Part("Bush", set, kit.sphere, Lit("Bush", look.snow ? 0xE8F0F8 : look.leaves[1]),
             at + Vector3{0, 0.35f, 0}, {1.4f, 0.8f, 1.1f});
        // Four blooms step through four palette entries, so each entry is used once whatever the
        // seed; the seed only sets which comes first.
        for (int i = 0; i < 4; ++i) {
            Part("Bloom", set, kit.sphere, Lit("Bloom", look.palette[(seed + i) % 4]),
                 at + Vector3{-0.45f + 0.3f * static_cast<float>(i), 0.72f, 0.3f * Hash(seed, i)},
                 Vector3{0.22f});
        }
    }

    // Walks the route in rows 6.5 apart with one plot per side, hangs lanterns in night looks,
    // then lines the crossing road. One seed counter runs through both plot loops and decides
    // sizes, colours and extras, so one more or one fewer increment changes everything placed
    // after it.
    void Scenery() {
        int seed = 0;
        for (float z = -14.0f; z < endZ + 40.0f; z += 6.5f) {
            if (std::abs(z - stage.crossingZ) < crossHalf + 3.5f) {
                continue; // the crossing road runs through here
            }
            for (float side : {-1.0f, 1.0f}) {
                // Skipped rows never reach this, so the left side (-1) gets odd numbers and the
                // right side even ones. Park flowers therefore stand only on the right, and park
                // lamps only on the left in every second row.
                ++seed;
                // Between 6 and 8.5 from the route, clear of the road's half width of 2.3. The
                // cases shift from here: stalls towards the road, houses and boats away from it.
                const float x = RouteX(stage, z) + side * (6.0f + 2.5f * Hash(seed, 7));
                const Vector3 at{x, 0, z};
                switch (look.side) {
                case Side::Town:
                    Building(at + Vector3{side * 2.0f, 0, 0}, -side, seed);
                    // Multiples of three change sides in turn: 3 is left, 6 right, 9 left.
                    if (seed % 3 == 0) {
                        Lamp(Vector3{RouteX(stage, z) + side * 3.2f, 0, z + 2.0f});
                    }
                    break;
                case Side::Market:
                    Stall(at + Vector3{-side * 2.0f, 0, 0}, seed);
                    Building(at + Vector3{side * 3.0f, 0, 0}, -side, seed + 3);
                    break;
                case Side::Park:
                    Tree(at, 1.0f + 0.5f * Hash(seed, 3), seed);
                    if (seed % 2 == 0) {
                        Flowers(Vector3{RouteX(stage, z) + side * 3.6f, 0, z + 1.5f}, seed);
                    }
                    if (seed % 4 == 1) {
                        Lamp(Vector3{RouteX(stage, z) + side * 3.0f, 0, z - 2.0f});
                    }
                    break;
                case Side::Water:
                    // Multiples of four fall on the right, so the boats lie on that side only, 12
                    // to 14.5 from the route.
                    if (seed % 4 == 0) {
                        // Sail boats on the water.
                        const auto& kit = Kit();
                        Part("Hull", set, kit.rounded, Lit("Hull", look.palette[seed % 4]),
                             at + Vector3{side * 6, 0.2f, 0}, {1.2f, 0.5f, 3.0f});
                        Part("Sail", set, kit.cone, Lit("Sail", 0xFFFFFF), at + Vector3{side * 6, 1.6f, 0},
                             {1.2f, 2.2f, 0.1f});
                    }
                    break;
                }
            }
        }
        if (look.night) {
            // Strings of glowing lanterns across the way.
            const auto& kit = Kit();
            const auto glow = Models::Flat("Lantern", Color::Hex(0xFFE3A0));
            const auto warm = Models::Flat("LanternPink", Color::Hex(0xFFB3CB));
            for (float z = 6.0f; z < endZ; z += 12.0f) {
                if (std::abs(z - stage.crossingZ) < crossHalf + 2.0f) {
                    continue;
                }
                const float x = RouteX(stage, z);
                for (int i = -3; i <= 3; ++i) {
                    const float f = static_cast<float>(i);
                    // The square makes the string sag: the middle lantern hangs at 4.2 - 0.45 =
                    // 3.75, the outer ones at 4.2.
                    Part("Lantern", set, kit.sphere, i % 2 == 0 ? glow : warm,
                         {x + 0.9f * f, 4.2f - 0.05f * (9.0f - f * f), z}, Vector3{0.32f});
                }
            }
        }
        // Along the crossing road: houses or trees on both kerbs, out of the lanes.
        for (int k = -6; k <= 6; ++k) {
            // Keeps the plots within 6 of the route open for the junction; the others stand 12 to
            // 36 away on both sides.
            if (k == 0 || k == 1 || k == -1) {
                continue;
            }
            for (float side : {-1.0f, 1.0f}) {
                ++seed;
                const Vector3 at{RouteX(stage, stage.crossingZ) + 6.0f * static_cast<float>(k), 0,
                                 stage.crossingZ + side * (crossHalf + 3.0f)};
                if (look.side == Side::Town || look.side == Side::Market) {
                    // Houses go only on the far side. The near side, from which the drive
                    // approaches, gets lamps, which hide less of the crossing traffic.
                    if (side > 0) {
                        Building(at + Vector3{0, 0, 1.5f}, 0, seed);
                    } else {
                        Lamp(at);
                    }
                } else {
                    Tree(at, 0.9f, seed);
                }
            }
        }
    }

    // Stands just past the end of the path. Offsets follow the set's axes and ignore the path's
    // last heading, so the front faces the arriving car only if the route finishes roughly along
    // +z. An end other than ParkGate gets the café.
    void Destination(const Vector3& at) {
        const auto& kit = Kit();
        if (end == End::ParkGate) {
            const auto stone = Lit("GateStone", 0xF4EAF0);
            const auto iron = Lit("GateIron", 0x6F5B8E);
            for (float side : {-1.0f, 1.0f}) {
                // Pillars 0.8 wide at 3.3 to each side leave an opening of 5.8 for the 4.6 wide
                // road.
                Part("GatePillar", set, kit.rounded, stone, at + Vector3{side * 3.3f, 1.6f, 3},
                     {0.8f, 3.2f, 0.8f});
                Part("GateTop", set, kit.sphere, Lit("GateLamp", 0xFFE9A8),
                     at + Vector3{side * 3.3f, 3.5f, 3}, Vector3{0.6f});
            }
            Part("GateArch", set, kit.rounded, iron, at + Vector3{0, 3.6f, 3}, {7.4f, 0.35f, 0.3f});
            GameObject& heart = Models::BuildHeart("GateHeart", &set, Color::Hex(0xFF6F9C));
            heart.transform().SetLocalPosition(at + Vector3{0, 4.3f, 3});
            heart.transform().SetLocalScale(Vector3{1.1f});
            heart.transform().SetLocalEulerAngles({0, 180, 0});
            for (int i = 0; i < 6; ++i) {
                Flowers(at + Vector3{-6.0f + 2.4f * static_cast<float>(i), 0, 6.5f}, i);
            }
            Tree(at + Vector3{-6, 0, 9}, 1.5f, 1);
            Tree(at + Vector3{6, 0, 9}, 1.6f, 2);
        } else {
            // A café with a striped awning and a heart over the door.
            const auto wall = Lit("CafeWall", 0xFFF1E6);
            Part("Cafe", set, kit.rounded, wall, at + Vector3{0, 2.2f, 7}, {8, 4.4f, 4});
            for (int i = 0; i < 8; ++i) {
                Part("CafeAwning", set, kit.box, Lit("CafeStripe", i % 2 == 0 ? 0xFF8FB8 : 0xFFFFFF),
                     at + Vector3{-3.5f + static_cast<float>(i), 3.0f, 4.6f}, {1.0f, 0.12f, 1.6f},
                     {-15, 0, 0});
            }
            Part("CafeDoor", set, kit.rounded, Lit("CafeDoor", 0xB98A6E), at + Vector3{0, 1.1f, 4.95f},
                 {1.3f, 2.2f, 0.1f});
            GameObject& heart = Models::BuildHeart("CafeHeart", &set, Color::Hex(0xFF6F9C));
            heart.transform().SetLocalPosition(at + Vector3{0, 4.0f, 4.9f});
            heart.transform().SetLocalScale(Vector3{1.0f});
            heart.transform().SetLocalEulerAngles({0, 180, 0});
            for (float side : {-1.0f, 1.0f}) {
                Part("Table", set, kit.cylinder, Lit("CafeTable", 0xFFFFFF),
                     at + Vector3{side * 3.0f, 0.5f, 3.6f}, {0.9f, 0.5f, 0.9f});
                Part("Parasol", set, kit.cone, Lit("Parasol", look.palette[side > 0 ? 0 : 2]),
                     at + Vector3{side * 3.0f, 2.0f, 3.6f}, {1.8f, 0.5f, 1.8f});
            }
        }
    }

    void Weather() {
        if (!look.rain && !look.snow) {
            return;
        }
        // Falling over the whole drive; cheap particles, no collisions.
        GameObject& weather = World::CreateGameObject(look.rain ? "Rain" : "Snow", &set);
        weather.transform().SetLocalPosition({RouteX(stage, endZ * 0.5f), 12, endZ * 0.5f});
        // The tilt points local z at the ground and lays local y along the drive, which is why the
        // emission box below has its long side in y.
        weather.transform().SetLocalEulerAngles({90, 0, 0});
        auto& ps = weather.AddComponent<ParticleSystem>();
        ps.main.simulationSpace = ParticleSimulationSpace::World;
        // Enough for the longest lifetimes: rain needs up to 600 * 1.1 = 660 particles and snow
        // 160 * 4 = 640. Raise this along with the rate or lifetime, or emission will stall at the
        // cap.
        ps.main.maxParticles = 700;
        // With the speeds below, the shortest rain streak travels 14 * 0.9 = 12.6 and so reaches
        // the ground from 12 up; slow flakes may end in the air after 7.5.
        ps.main.startLifetime = {look.rain ? 0.9f : 3.0f, look.rain ? 1.1f : 4.0f};
        ps.main.startSpeed = {look.rain ? 14.0f : 2.5f, look.rain ? 16.0f : 3.5f};
        ps.main.startSize = {look.rain ? 0.08f : 0.14f, look.rain ? 0.12f : 0.22f};
        ps.main.startColor = look.rain ? Color::Hex(0xC8D4FF, 0.7f) : Color::White;
        ps.emission.rateOverTime = look.rain ? 600.0f : 160.0f;
        ps.shape.type = ParticleShapeType::Box;
        ps.shape.boxSize = {26, endZ + 30, 0.5f};
        ps.renderer.spriteName = "SoftParticle";
    }
};

// The trigger and the script sit on the root while only the coin child turns, so neither the
// pick-up area nor the burst spins with it.
GameObject& MoneyPickUp(Transform& parent, const Vector3& at) {
    const auto& kit = Kit();
    GameObject& money = World::CreateGameObject("Money", &parent);
    money.transform().SetLocalPosition(at);
    auto& trigger = money.AddComponent<SphereCollider>();
    trigger.radius = 0.8f;
    trigger.center = {0, 1.0f, 0};
    trigger.isTrigger = true;
    GameObject& coin = Part("Coin", money.transform(), kit.cylinder, Lit("CoinGold", 0xFFD27A), {0, 1.0f, 0},
                            {0.9f, 0.12f, 0.9f}, {90, 0, 0});
    Part("CoinMark", coin.transform(), kit.box, Lit("CoinMark", 0xF2A93B), {0, 0.6f, 0}, {0.16f, 0.4f, 0.5f});
    // One full turn per loop at constant speed. The end angle of 360 looks the same as the start,
    // so the restart does not show.
    Tweens::LocalRotate(coin.transform(), {90, 360, 0}, 1.6f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    GameObject& burst = World::CreateGameObject("MoneyBurst", &money.transform());
    burst.transform().SetLocalPosition({0, 1.0f, 0});
    auto& ps = burst.AddComponent<ParticleSystem>();
    ps.main.looping = false;
    ps.main.duration = 0.3f;
    ps.main.startLifetime = {0.4f, 0.7f};
    ps.main.startSpeed = {2.0f, 4.0f};
    ps.main.startSize = {0.15f, 0.3f};
    ps.main.startColor = Color::Hex(0xFFE08A);
    ps.emission.rateOverTime = 0;
    ps.emission.bursts.push_back({0.0f, 24});
    ps.shape.type = ParticleShapeType::Sphere;
    ps.shape.radius = 0.3f;
    ps.renderer.spriteName = "SoftParticle";
    // Kept inactive so the burst does not go off when the coin is created; the pick-up script
    // receives a reference to it.
    burst.SetActive(false);
    auto& pickUp = money.AddComponent<Bonus::Scripts::MoneyBonusObject>();
    pickUp.particle = burst;
    pickUp.renderer = *coin.GetComponent<MeshRenderer>();
    return money;
}

// The path needs its way-points before Roads samples it, and the lane spread must be known before
// the Builder is made. Route and lanes must not be empty, since their first or last entries are
// read.
GameObject& BuildStage(const Game::Taxi::DriveStage& stage, const Look& look, End end, Transform* parent) {
    ApplyLook(look);
    GameObject& root = World::CreateGameObject(stage.name, parent);
    Transform& t = root.transform();

    auto& path = World::CreateGameObject("Route", &t).AddComponent<SmoothPath>();
    std::vector<Vector3> points;
    for (const Vector2& p : stage.route) {
        points.push_back({p.x, 0, p.y});
    }
    path.SetWaypoints(points);

    Transform& set = World::CreateGameObject("Set", &t).transform();
    float lo = stage.lanes.front();
    float hi = stage.lanes.front();
    for (float lane : stage.lanes) {
        lo = std::min(lo, lane);
        hi = std::max(hi, lane);
    }
    // crossHalf is half the spread of the lanes plus 1.9 of room for the outer cars: lanes at -1.5
    // and 1.5 give 1.5 + 1.9 = 3.4. A single lane still gets a road 3.8 wide.
    Builder builder{stage, look, end, set, stage.route.back().y, (hi - lo) * 0.5f + 1.9f};
    builder.Ground();
    builder.Roads(path);
    builder.Scenery();
    const Vector3 last = path.EvaluatePositionAtDistance(path.PathLength());
    builder.Destination(last);
    builder.Weather();

    // Traffic: from far up the crossing road, so every car drives into view.
    const float side = stage.fromLeft ? -1.0f : 1.0f;
    const float centre = (lo + hi) * 0.5f;
    GameObject& traffic = World::CreateGameObject("Traffic", &t);
    // Taking off LaneZ(centre) puts the middle of the lanes on the crossing's middle. For lanes 0
    // and 3 from the left, centre is 1.5 and the emitter sits at crossingZ + 1.5, so the lanes
    // fall at +1.5 and -1.5.
    traffic.transform().SetLocalPosition(
        {RouteX(stage, stage.crossingZ) + side * TrafficStart, 0, stage.crossingZ - builder.LaneZ(centre)});
    // A yaw of 90 turns local +z to world +x, so traffic from the left heads right, and -90
    // mirrors it. The same turn sends local x to world -z, hence the sign change in LaneZ.
    traffic.transform().SetLocalEulerAngles({0, stage.fromLeft ? 90.0f : -90.0f, 0});
    auto& emitter = traffic.AddComponent<Game::Taxi::EnemyCarEmitter>();
    emitter.intervalRange = stage.intervalRange;
    emitter.speedRange = stage.speedRange;
    emitter.onPlayStart = stage.onPlayStart;
    // One template per kind and lane, so two kinds on three lanes give six. RegisterStages has
    // registered these names from the same two lists.
    for (const std::string& kind : stage.cars) {
        for (float lane : stage.lanes) {
            emitter.enemyTemplates.push_back(TrafficName(kind, lane));
        }
    }

    Transform& money = World::CreateGameObject("Money", &t).transform();
    const float length = path.PathLength();
    for (int i = 0; i < stage.money; ++i) {
        // Spreads the coins from 12% of the path to below 92%: four coins lie at 12, 32, 52 and
        // 72%.
        const float d =
            length * (0.12f + 0.8f * static_cast<float>(i) / static_cast<float>(std::max(stage.money, 1)));
        Vector3 at = path.EvaluatePositionAtDistance(d);
        if (std::abs(at.z - stage.crossingZ) < builder.crossHalf + 1.0f) {
            // Moves the coin on by the whole width of the tested band, 2 * (crossHalf + 1), or 8.8
            // for a crossHalf of 3.4. Where the path runs straight along z, that clears the
            // crossing from any point in the band.
            at = path.EvaluatePositionAtDistance(d + builder.crossHalf * 2 + 2.0f);
        }
        MoneyPickUp(money, at);
    }
    return root;
}

} // namespace

// Keeps table order. These are the exact strings FindLook accepts in a stage's look field.
std::vector<std::string> LookNames() {
    std::vector<std::string> names;
    for (const Look& look : Looks) {
        names.emplace_back(look.name);
    }
    return names;
}

// Returns the stage names in table order, including those registered earlier, whose first prefab
// is kept. The first unknown look or car kind throws with its zero-based row, and prefabs
// registered up to then remain.
Game::StageMaster RegisterStages(const Game::Taxi::DriveStageTable& table, const std::string& source,
                                 End end) {
    Game::StageMaster master;
    const auto& kinds = Models::TrafficCarKinds();
    for (std::size_t i = 0; i < table.stages.size(); ++i) {
        const Game::Taxi::DriveStage& stage = table.stages[i];
        const std::string row = "stages[" + std::to_string(i) + "]";
        const Look* look = FindLook(stage.look);
        if (look == nullptr) {
            throw ContentError(source, 0, row + ": no look is called \"" + stage.look + "\"");
        }
        for (const std::string& kind : stage.cars) {
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
                throw ContentError(source, 0, row + ": no car kind is called \"" + kind + "\"");
            }
            for (float lane : stage.lanes) {
                RegisterTraffic(kind, lane);
            }
        }
        if (!Prefabs::Has(stage.name)) {
            // The capture copies the stage, because the table may be gone when the factory runs.
            // The look can stay a pointer, as it refers to the static table.
            Prefabs::Register({stage.name, [stage, look, end](Transform* parent) -> GameObject& {
                                   return BuildStage(stage, *look, end, parent);
                               }});
        }
        master.stages.push_back(stage.name);
    }
    return master;
}

} // namespace Velmora::Content::Scenes::Drive
