/*
 * Builds the flowers, stage settings, planter and pot out of simple shapes placed by code.
 * RegisterPrefabs walks the tables of kinds, colours and settings and registers a small builder
 * for each entry; the shapes are made only when such a builder is called. A flower is a common
 * stem with a head drawn by its kind's function, plus a collider and a controller. A setting is a
 * root that carries its mood colours, filled with scenery beyond the girl. The planter and the pot
 * are no prefabs: the scene builds them directly, and the planter has to exist before its
 * FlowerRoot can be looked up.
 */
#include "PickFlowerSet.h"

#include "content/models/Parts.h"
#include "content/scenes/SettingMood.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/pickflower/FlowerController.h"

#include <cmath>
#include <string>

namespace Velmora::Content::Scenes::PickFlowerSet {
namespace {

using namespace Engine;
using Models::Bone;
using Models::Flat;
using Models::Kit;
using Models::Lit;
using Models::Part;

constexpr float Pi = 3.14159265f;

// The name becomes the last part of the prefab's name, so renaming a colour changes the key its
// flowers are found by.
struct Colour {
    const char* name;
    unsigned rgb;
};
constexpr Colour Colours[] = {{"Pink", 0xFF8FB1},   {"Yellow", 0xFFD54F}, {"White", 0xFFFFFF},
                              {"Purple", 0xB48CF0}, {"Red", 0xF0506A},    {"Blue", 0x7FB2F5},
                              {"Orange", 0xFFA05A}};

// The cylinder is centred at half its height, so the foot stays at the origin and the top lands
// exactly at height, where BuildFlower puts the head.
void Stem(Transform& f, float height) {
    const auto green = Lit("Stem", 0x6DBA72);
    Part("Stem", f, Kit().cylinder, green, {0, height * 0.5f, 0}, {0.035f, height, 0.035f});
    Part("LeafL", f, Kit().sphere, green, {-0.07f, height * 0.35f, 0}, {0.14f, 0.05f, 0.07f}, {0, 0, 30});
    Part("LeafR", f, Kit().sphere, green, {0.07f, height * 0.5f, 0}, {0.14f, 0.05f, 0.07f}, {0, 0, -30});
}

using Head = void (*)(Transform&, unsigned);

// A cup of three tall petals.
void Tulip(Transform& h, unsigned rgb) {
    const auto m = Lit("Tulip", rgb);
    // Petals stand at 0, 120 and 240 degrees. Their 0.045 distance from the middle is less than
    // half their 0.11 width, so they overlap and close into a cup.
    for (int i = 0; i < 3; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 3.0f;
        Part("Petal", h, Kit().sphere, m, {0.045f * std::cos(a), 0.07f, 0.045f * std::sin(a)},
             {0.11f, 0.18f, 0.11f});
    }
}
// A ring of eight flat petals round a yellow heart.
void Daisy(Transform& h, unsigned rgb) {
    const auto m = Lit("Daisy", rgb);
    // The ring lies in the XY plane, upright and facing the cameras, unlike the tulip's, which
    // lies flat around the stem.
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 8.0f;
        Part("Petal", h, Kit().sphere, m, {0.09f * std::cos(a), 0.09f * std::sin(a) + 0.05f, -0.01f},
             {0.1f, 0.1f, 0.03f}, {0, 0, a * 180.0f / Pi});
    }
    // Nearer to the cameras (smaller z) than the petals, so it shows in front of them.
    Part("Heart", h, Kit().sphere, Lit("DaisyHeart", 0xF5B82E), {0, 0.05f, -0.03f}, {0.08f, 0.08f, 0.05f});
}
// Layers of round petals, smaller towards the top.
void Rose(Transform& h, unsigned rgb) {
    const auto m = Lit("Rose", rgb);
    Part("Outer", h, Kit().sphere, m, {0, 0.06f, 0}, {0.17f, 0.13f, 0.17f});
    Part("Middle", h, Kit().sphere, m, {0.01f, 0.11f, 0}, {0.12f, 0.1f, 0.12f}, {0, 40, 10});
    Part("Bud", h, Kit().sphere, Lit("RoseBud", rgb), {0, 0.15f, 0}, {0.07f, 0.07f, 0.07f});
}
// A big dark disc ringed with pointed petals.
void Sunflower(Transform& h, unsigned rgb) {
    const auto m = Lit("SunPetal", rgb);
    for (int i = 0; i < 12; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 12.0f;
        // Turning by the angle less 90 degrees points each petal's long axis outwards: the one at
        // the right (0 degrees) is turned by -90, the one at the top (90 degrees) not at all.
        Part("Petal", h, Kit().cone, m, {0.12f * std::cos(a), 0.12f * std::sin(a) + 0.08f, 0},
             {0.06f, 0.11f, 0.02f}, {0, 0, a * 180.0f / Pi - 90.0f});
    }
    // Tipped by 90 degrees so that the cylinder's round face, not its side, looks at the cameras.
    Part("Disc", h, Kit().cylinder, Lit("SunDisc", 0x8A5A3C), {0, 0.08f, -0.01f}, {0.16f, 0.03f, 0.16f},
         {90, 0, 0});
}
// Bells hanging from a bent tip.
void Bell(Transform& h, unsigned rgb) {
    const auto m = Lit("Bell", rgb);
    Part("Arc", h, Kit().cylinder, Lit("Stem", 0x6DBA72), {0.05f, 0.05f, 0}, {0.03f, 0.14f, 0.03f},
         {0, 0, -50});
    for (int i = 0; i < 2; ++i) {
        // The second bell sits further out and lower: (0.06, 0.02) for the first, (0.13, -0.03)
        // for the second.
        const float x = 0.06f + 0.07f * static_cast<float>(i);
        Part("Bell", h, Kit().cone, m, {x, 0.02f - 0.05f * static_cast<float>(i), 0}, {0.1f, 0.11f, 0.1f},
             {180, 0, 0});
    }
}
// Six pointed petals spread like a star.
void Lily(Transform& h, unsigned rgb) {
    const auto m = Lit("Lily", rgb);
    for (int i = 0; i < 6; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 6.0f;
        // The tilt is split between x and z so that each petal leans outwards on its own side: at
        // 0 degrees it is -60 about z, at 90 degrees 60 about x.
        Part("Petal", h, Kit().cone, m, {0.07f * std::cos(a), 0.07f, 0.07f * std::sin(a)},
             {0.06f, 0.16f, 0.03f}, {std::sin(a) * 60.0f, 0, -std::cos(a) * 60.0f});
    }
    Part("Stamen", h, Kit().sphere, Lit("Stamen", 0xF59E2E), {0, 0.09f, 0}, Vector3{0.04f});
}

// A flower's shape apart from its colour. The height is the stem's length, and it also sets where
// the head sits and how tall the grab box is.
struct Kind {
    const char* name;
    Head head;
    float height;
};
constexpr Kind Kinds[] = {{"Tulip", Tulip, 0.42f},        {"Daisy", Daisy, 0.4f}, {"Rose", Rose, 0.44f},
                          {"Sunflower", Sunflower, 0.5f}, {"Bell", Bell, 0.4f},   {"Lily", Lily, 0.44f}};

// The head hangs on its own bone at the stem's tip, so the head functions measure from there and
// need not know the height. The colour goes to the head alone; stem and leaves keep one green.
GameObject& BuildFlower(const std::string& name, const Kind& kind, unsigned rgb, Transform* parent) {
    GameObject& root = World::CreateGameObject(name, parent);
    Transform& f = root.transform();
    Stem(f, kind.height);
    Transform& head = Bone("Head", f, {0, kind.height, 0}).transform();
    kind.head(head, rgb);
    // A generous grab box around the whole flower, finger sized at phone scale.
    auto& box = root.AddComponent<BoxCollider>();
    // The box runs from 0.05 of the height below the foot to 1.25 of it above, which takes in the
    // head. For a tulip of 0.42 that is from about -0.02 to 0.53.
    box.center = {0, kind.height * 0.6f, 0};
    box.size = {0.3f, kind.height * 1.3f, 0.3f};
    root.AddComponent<Game::PickFlower::FlowerController>();
    return root;
}

// Common start of all the settings. The colours are only stored on the mood component; this
// function does not touch the camera or the lights.
GameObject& Root(const std::string& name, Transform* parent, unsigned sky, unsigned ambient, unsigned sun) {
    GameObject& root = World::CreateGameObject(name, parent);
    auto& mood = root.AddComponent<SettingMood>();
    mood.sky = Color::Hex(sky);
    mood.ambient = Color::Hex(ambient);
    mood.sun = Color::Hex(sun);
    return root;
}

// Half its thickness below zero, so the top face is at y = 0, where the props stand. Centred at z
// = 3 it reaches from -7 to 13, which also covers the cameras' side.
void Ground(Transform& t, unsigned rgb) {
    Part("Ground", t, Kit().box, Lit("Ground", rgb), {0, -0.05f, 3}, {20, 0.1f, 20});
}

// All sizes grow with s. The trunk ends at 1.6 s and the crown starts at 1.25 s, so the two
// overlap and no gap shows at any size.
void Tree(Transform& t, const Vector3& at, float s, unsigned leaf) {
    Transform& tree = Bone("Tree", t, at).transform();
    Part("Trunk", tree, Kit().cylinder, Lit("Trunk", 0xA77B5C), {0, 0.8f * s, 0},
         {0.25f * s, 1.6f * s, 0.25f * s});
    Part("Crown", tree, Kit().sphere, Lit("Crown", leaf), {0, 2.0f * s, 0}, Vector3{1.5f * s});
}

// Nine balls one unit apart but 1.2 wide, so they merge into one row from about -4.6 to 4.6. Their
// undersides dip just below the ground.
void Hedges(Transform& t, float z, unsigned rgb) {
    for (int i = 0; i < 9; ++i) {
        Part("Hedge", t, Kit().sphere, Lit("Hedge", rgb), {-4.0f + static_cast<float>(i), 0.45f, z},
             {1.2f, 1.0f, 0.9f});
    }
}

// The trim is centred 0.12 in front of the wall's middle, so it stands out 0.05 from the wall's
// face and sinks 0.01 into it. This keeps the two faces from lying in one plane and flickering.
void Wall(Transform& t, float z, unsigned rgb, unsigned trim) {
    Part("Wall", t, Kit().box, Lit("Wall", rgb), {0, 3, z}, {16, 6, 0.2f});
    Part("Trim", t, Kit().box, Lit("Trim", trim), {0, 0.1f, z - 0.12f}, {16, 0.2f, 0.06f});
}

// The name given to Root repeats this builder's key in the Settings table, as in the builders
// below; keep the two in step.
GameObject& Garden(Transform* p) {
    GameObject& r = Root("PickFlowerSet_Garden", p, 0xCDEBFA, 0xA9B8C8, 0xFFF8EA);
    Ground(r.transform(), 0xA8D59A);
    Hedges(r.transform(), 3.6f, 0x78B77C);
    Tree(r.transform(), {-2.6f, 0, 3.0f}, 1.2f, 0x8CC98A);
    Tree(r.transform(), {2.8f, 0, 3.4f}, 1.0f, 0x9DD08C);
    return r;
}
GameObject& Market(Transform* p) {
    GameObject& r = Root("PickFlowerSet_Market", p, 0xFFE9D6, 0xB8A2B8, 0xFFF0DC);
    Transform& t = r.transform();
    Ground(t, 0xD9C2A8);
    Wall(t, 3.2f, 0xFCE0CF, 0xC98A6E);
    // Strips 0.8 wide at steps of 0.8 meet edge to edge from -3.2 to 3.2, green and white in turn.
    for (int i = 0; i < 8; ++i) {
        Part("Awning", t, Kit().box, Lit("Awning", i % 2 ? 0xFFFFFF : 0x7FC8A9),
             {-2.8f + 0.8f * static_cast<float>(i), 2.6f, 2.8f}, {0.8f, 0.08f, 0.8f}, {-22, 0, 0});
    }
    Part("Stall", t, Kit().rounded, Lit("Stall", 0xC98F6E), {0, 0.45f, 2.7f}, {6, 0.9f, 0.6f});
    return r;
}
GameObject& Balcony(Transform* p) {
    GameObject& r = Root("PickFlowerSet_Balcony", p, 0xFFC9B0, 0xC09AB4, 0xFFDDBA);
    Transform& t = r.transform();
    Ground(t, 0xE8D7C0);
    // Fifteen posts from -3.5 to 3.5. The handrail starts at 0.98, just under their tops at 1.0,
    // so no gap shows between them.
    for (int i = 0; i < 15; ++i) {
        Part("Rail", t, Kit().cylinder, Lit("Rail", 0xFFFFFF),
             {-3.5f + 0.5f * static_cast<float>(i), 0.5f, 2.6f}, {0.06f, 1.0f, 0.06f});
    }
    Part("Handrail", t, Kit().rounded, Lit("Rail", 0xFFFFFF), {0, 1.02f, 2.6f}, {7.6f, 0.08f, 0.12f});
    // The hills rise to 1.5 and bulge towards the cameras, while the sun reaches down to 1.0, so
    // they hide its lower edge and it seems to be setting.
    Part("Sun", t, Kit().sphere, Flat("Sun", Color::Hex(0xFFF2CC)), {-1.8f, 2.2f, 14}, {2.4f, 2.4f, 0.1f});
    Part("Hills", t, Kit().sphere, Lit("Hills", 0xC79BC4), {0, -1.5f, 14}, {24, 6, 5});
    return r;
}
GameObject& Greenhouse(Transform* p) {
    GameObject& r = Root("PickFlowerSet_Greenhouse", p, 0xE4F5EA, 0xA8C0B0, 0xF4FFF0);
    Transform& t = r.transform();
    Ground(t, 0xB9A58E);
    for (int i = 0; i < 9; ++i) {
        Part("Frame", t, Kit().box, Lit("Frame", 0xFFFFFF), {-4.0f + static_cast<float>(i), 2.2f, 3.2f},
             {0.06f, 4.4f, 0.06f});
    }
    // Behind the white bars and partly transparent, so the bars stay clear in front of it.
    Part("Glass", t, Kit().box, Flat("Glass", Color::Hex(0xCFEFE4, 0.7f)), {0, 2.2f, 3.3f}, {9, 4.4f, 0.02f});
    Hedges(t, 2.9f, 0x5FA86E);
    return r;
}
GameObject& Evening(Transform* p) {
    GameObject& r = Root("PickFlowerSet_Evening", p, 0x4A4580, 0x7C74A8, 0xFFD9A8);
    Transform& t = r.transform();
    Ground(t, 0x6E8F70);
    Hedges(t, 3.4f, 0x4E7A5E);
    Part("Moon", t, Kit().sphere, Flat("Moon", Color::Hex(0xFFF6DA)), {2.0f, 3.2f, 12}, {1.2f, 1.2f, 0.1f});
    for (int i = 0; i < 7; ++i) {
        const float x = -3.0f + static_cast<float>(i);
        // The sine takes the index as radians, which hangs the lanterns unevenly: 2.3, 2.09, 2.07,
        // 2.26 and so on, between about 2.07 and 2.54.
        Part("Lantern", t, Kit().sphere, Flat("Lantern", Color::Hex(i % 2 ? 0xFFE3A0 : 0xFFC4D6)),
             {x, 2.3f - 0.25f * std::sin(static_cast<float>(i)), 2.6f}, Vector3{0.18f});
    }
    return r;
}
GameObject& Snow(Transform* p) {
    GameObject& r = Root("PickFlowerSet_Snow", p, 0xE3ECF7, 0xB0B8D6, 0xFFF4E6);
    Transform& t = r.transform();
    Ground(t, 0xF4F7FB);
    Tree(t, {-2.5f, 0, 3.2f}, 1.1f, 0xEAF1F8);
    Tree(t, {2.6f, 0, 3.6f}, 1.3f, 0xDDE8F4);
    Wall(t, 5.0f, 0xC99574, 0x8C5E46);
    return r;
}
GameObject& Park(Transform* p) {
    GameObject& r = Root("PickFlowerSet_Park", p, 0xFFE0EA, 0xB3A4C8, 0xFFF2E8);
    Transform& t = r.transform();
    Ground(t, 0xB4DBA0);
    // Cherry trees in bloom.
    Tree(t, {-2.4f, 0, 3.0f}, 1.2f, 0xFFC2D6);
    Tree(t, {2.5f, 0, 3.2f}, 1.1f, 0xFFB3CB);
    // Larger and further back, it fills the gap between the two side trees.
    Tree(t, {0.2f, 0, 5.0f}, 1.4f, 0xFFD3E0);
    return r;
}
GameObject& Wedding(Transform* p) {
    GameObject& r = Root("PickFlowerSet_Chapel", p, 0xFFF4F8, 0xC2B2CE, 0xFFF6EC);
    Transform& t = r.transform();
    Ground(t, 0xEDE3EA);
    Wall(t, 3.4f, 0xFFFFFF, 0xE6C9A8);
    // The end is included: eleven balls make ten steps over a half circle, from (1.3, 1.2) over
    // the top at 2.7 to (-1.3, 1.2). Both ends are pink, as even indices are.
    for (int i = 0; i <= 10; ++i) {
        const float a = Pi * static_cast<float>(i) / 10.0f;
        Part("Arch", t, Kit().sphere, Lit("Arch", i % 2 ? 0xFFFFFF : 0xFFC2D6),
             {1.3f * std::cos(a), 1.2f + 1.5f * std::sin(a), 3.0f}, Vector3{0.3f});
    }
    return r;
}

// Pairs a prefab name with the function that builds it; a new place needs its builder and a row in
// the table below.
struct Setting {
    const char* name;
    GameObject& (*build)(Transform*);
};
constexpr Setting Settings[] = {{"PickFlowerSet_Garden", Garden},   {"PickFlowerSet_Market", Market},
                                {"PickFlowerSet_Balcony", Balcony}, {"PickFlowerSet_Greenhouse", Greenhouse},
                                {"PickFlowerSet_Evening", Evening}, {"PickFlowerSet_Snow", Snow},
                                {"PickFlowerSet_Park", Park},       {"PickFlowerSet_Chapel", Wedding}};

} // namespace

// Registers every kind in every colour, 6 times 7 or 42 flowers, under names such as
// "Flower_Tulip_Pink", then the 8 settings. Names already present are skipped, so repeated calls
// are harmless and an earlier registration is kept.
void RegisterPrefabs() {
    for (const Kind& kind : Kinds) {
        for (const Colour& colour : Colours) {
            const std::string name = std::string("Flower_") + kind.name + "_" + colour.name;
            if (!Prefabs::Has(name)) {
                // The builder runs long after this loop, so it holds copies of the name and
                // colour. The pointer to the kind stays valid because the table lives as long as
                // the program.
                const Kind* k = &kind;
                const unsigned rgb = colour.rgb;
                Prefabs::Register({name, [name, k, rgb](Transform* parent) -> GameObject& {
                                       return BuildFlower(name, *k, rgb, parent);
                                   }});
            }
        }
    }
    for (const Setting& s : Settings) {
        if (!Prefabs::Has(s.name)) {
            auto build = s.build;
            Prefabs::Register({s.name, [build](Transform* parent) -> GameObject& {
                                   return build(parent);
                               }});
        }
    }
}

// Everything is measured from PlanterTop, so changing that constant moves the box, soil, planks
// and flowers together.
void BuildPlanter(Transform& root) {
    Transform& planter = Bone("Planter", root, PlanterAt).transform();
    const auto wood = Lit("PlanterWood", 0xC98F6E);
    Part("Box", planter, Kit().rounded, wood, {0, PlanterTop * 0.5f, 0}, {2.4f, PlanterTop, 0.42f});
    Part("Soil", planter, Kit().box, Lit("Soil", 0x7A5440), {0, PlanterTop - 0.01f, 0}, {2.3f, 0.02f, 0.34f});
    for (int i = 0; i < 4; ++i) {
        // Strips at -0.9, -0.3, 0.3 and 0.9, set 0.015 proud of the box's front so that they stay
        // visible.
        Part("Plank", planter, Kit().box, Lit("Plank", 0xB97A5A),
             {-0.9f + 0.6f * static_cast<float>(i), PlanterTop * 0.5f, -0.215f}, {0.04f, PlanterTop, 0.02f});
    }
    // Flowers have their origin at the foot of the stem, so a child at local height 0 stands on
    // the soil. The scene finds this object by name.
    Bone("FlowerRoot", planter, {0, PlanterTop, 0});
}

GameObject& BuildPot(Transform& parent) {
    GameObject& pot = World::CreateGameObject("Pot", &parent);
    const auto clay = Lit("Clay", 0xE98F6F);
    // The origin is at the rim; the pot hangs below it.
    Part("Body", pot.transform(), Kit().cylinder, clay, {0, -0.11f, 0}, {0.2f, 0.2f, 0.2f});
    Part("Rim", pot.transform(), Kit().cylinder, Lit("Rim", 0xF2A283), {0, -0.01f, 0}, {0.24f, 0.04f, 0.24f});
    Part("Soil", pot.transform(), Kit().cylinder, Lit("Soil", 0x7A5440), {0, 0.0f, 0}, {0.19f, 0.01f, 0.19f});
    auto& box = pot.AddComponent<BoxCollider>();
    // Larger than the pot: a drop near it counts, as a finger would expect.
    box.center = {0, 0.0f, 0};
    // Centred on the rim, it reaches 0.16 each way, 0.04 beyond the rim's radius of 0.12 and well
    // above the opening, where a flower is brought in.
    box.size = {0.32f, 0.32f, 0.32f};
    return pot;
}

} // namespace Velmora::Content::Scenes::PickFlowerSet
