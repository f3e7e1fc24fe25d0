/*
 * Builds the sunset park around the kiss and the obstacle layouts that can stand in its path.
 * BuildSunsetPark lays the scenery under one Park bone and encloses it with invisible walls,
 * ApplySunsetLight tints the global render settings and the lights that already exist, and
 * RegisterObstaclePrefabs hands the layout builders to the prefab registry. Parts made with
 * SolidBox, SolidSphere or Wall get a collider and stop the kiss; those made with plain Part have
 * none of their own. Moving pieces run on endless tweens started while they are built, and
 * colliders on or below a tweened transform travel with it.
 */
#include "KissSet.h"

#include "content/models/Parts.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <functional>
#include <string>

namespace Velmora::Content::Scenes::Kiss {
namespace {

using namespace Engine;
using Models::Bone;
using Models::Kit;
using Models::Lit;
using Models::Part;

// ---- Helpers ---------------------------------------------------------------------------------

// A part the kiss collides with: its box (or sphere) collider matches the scaled mesh.
GameObject& SolidBox(const std::string& name, Transform& parent, const MeshPtr& mesh,
                     const MaterialPtr& material, const Vector3& at, const Vector3& size,
                     const Vector3& euler = {0, 0, 0}) {
    GameObject& part = Part(name, parent, mesh, material, at, size, euler);
    // The collider gets no size of its own: it sits on the object Part has scaled, so changing a
    // part's size changes its solid volume as well.
    part.AddComponent<BoxCollider>();
    return part;
}

GameObject& SolidSphere(const std::string& name, Transform& parent, const MaterialPtr& material,
                        const Vector3& at, const Vector3& size) {
    GameObject& part = Part(name, parent, Kit().sphere, material, at, size);
    part.AddComponent<SphereCollider>();
    return part;
}

// An invisible wall: the kiss lands on it when it leaves the promenade.
void Wall(const std::string& name, Transform& parent, const Vector3& center, const Vector3& size) {
    GameObject& wall = World::CreateGameObject(name, &parent);
    wall.transform().SetLocalPosition(center);
    // The size goes on the collider and not on the transform's scale, so center and size both read
    // directly in the parent's units.
    wall.AddComponent<BoxCollider>().size = size;
}

// Back and forth between two local positions for ever, easing at both ends.
void Shuttle(Transform& target, const Vector3& from, const Vector3& to, float seconds, float delay = 0.0f) {
    // The tween is given just its end, so the start is set here; the target also waits at this
    // spot while a delay runs.
    target.SetLocalPosition(from);
    // A loop count of -1 never ends and Yoyo retraces the move, so seconds is one leg: the lone
    // pigeon's 1.5 makes a 3 second round trip.
    Tweens::LocalMove(target, to, seconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetDelay(delay);
}

// Rocks the target about its own origin, so callers put the bone where the thing hinges or hangs:
// the wing root, the lantern's cord, the top of the sign's cord.
void Swing(Transform& target, const Vector3& from, const Vector3& to, float seconds) {
    target.SetLocalEulerAngles(from);
    Tweens::LocalRotate(target, to, seconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

// ---- Set dressing ----------------------------------------------------------------------------

void BuildTree(Transform& park, const std::string& name, const Vector3& at, float size,
               const MaterialPtr& trunk, const MaterialPtr& leaves, const MaterialPtr& light) {
    const auto& kit = Kit();
    Transform& tree = Bone(name, park, at).transform();
    // Every measure scales with size while the foot stays on the ground. At size 1.2 the trunk is
    // 1.68 high, centred at 0.84, and its top ends inside the crown, which spans 1.26 to 2.94.
    Part("Trunk", tree, kit.cylinder, trunk, {0, 0.7f * size, 0}, {0.24f * size, 1.4f * size, 0.24f * size});
    Part("Crown", tree, kit.sphere, leaves, {0, 1.75f * size, 0}, Vector3{1.4f * size});
    Part("CrownLit", tree, kit.sphere, light, {-0.3f * size, 2.0f * size, -0.25f * size},
         Vector3{0.8f * size});
    Part("CrownSide", tree, kit.sphere, leaves, {0.5f * size, 1.4f * size, 0.1f * size},
         Vector3{0.85f * size});
}

void BuildLamp(Transform& park, const std::string& name, const Vector3& at, const MaterialPtr& iron,
               const MaterialPtr& glow) {
    const auto& kit = Kit();
    Transform& lamp = Bone(name, park, at).transform();
    // The pole is the lamp's one solid part. Both lamps stand inside the side walls, so a kiss
    // drifting sideways can land on a pole first.
    SolidBox("Pole", lamp, kit.cylinder, iron, {0, 1.25f, 0}, {0.09f, 2.5f, 0.09f});
    Part("Foot", lamp, kit.cylinder, iron, {0, 0.06f, 0}, {0.24f, 0.12f, 0.24f});
    Part("Cap", lamp, kit.cone, iron, {0, 2.74f, 0}, {0.36f, 0.2f, 0.36f});
    Part("Bulb", lamp, kit.sphere, glow, {0, 2.55f, 0}, Vector3{0.28f});
    Part("Halo", lamp, kit.sphere, Models::Flat("LampHalo", Color::Hex(0xFFE9B0, 0.28f)), {0, 2.55f, 0},
         Vector3{0.62f});
}

void BuildBench(Transform& park, const Vector3& at, float yaw) {
    const auto& kit = Kit();
    const auto wood = Lit("BenchWood", 0xE9A27C);
    const auto iron = Lit("BenchIron", 0x7E6A9E);
    Transform& bench = Bone("Bench", park, at, {0, yaw, 0}).transform();
    Part("Seat", bench, kit.rounded, wood, {0, 0.45f, 0}, {1.6f, 0.08f, 0.46f});
    // At yaw 0 the backrest stands on the seat's +Z side.
    Part("BackLow", bench, kit.rounded, wood, {0, 0.72f, 0.21f}, {1.6f, 0.12f, 0.06f});
    Part("BackHigh", bench, kit.rounded, wood, {0, 0.92f, 0.23f}, {1.6f, 0.12f, 0.06f});
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        Part(side < 0 ? "Leg_L" : "Leg_R", bench, kit.box, iron, {0.68f * fs, 0.24f, 0.02f},
             {0.07f, 0.48f, 0.42f});
        Part(side < 0 ? "Arm_L" : "Arm_R", bench, kit.rounded, iron, {0.78f * fs, 0.62f, 0},
             {0.07f, 0.06f, 0.46f});
    }
}

void BuildSky(Transform& park) {
    const auto& kit = Kit();
    // Bands of the evening sky behind the hills, from rose at the top to gold at the horizon.
    const unsigned bands[] = {0xF6A4B9, 0xF9B3B0, 0xFCC3A6, 0xFFD39C, 0xFFE2A0};
    for (int i = 0; i < 5; ++i) {
        const auto f = static_cast<float>(i);
        // Bands are 2.3 high but step down by 2.2, so neighbours overlap by 0.1 and no gap shows
        // between the colours.
        Part("SkyBand" + std::to_string(i), park, kit.box, Models::Flat("SkyBand", Color::Hex(bands[i])),
             {0, 11.0f - 2.2f * f, 24.0f}, {60, 2.3f, 0.1f});
    }
    // Glow, sun and clouds stand at z 23, 22.8 and 21, in front of the bands at 24, so these thin
    // shapes layer without sharing a depth.
    Part("SunGlow", park, kit.sphere, Models::Flat("SunGlow", Color::Hex(0xFFF3C6, 0.45f)),
         {-2.6f, 3.2f, 23.0f}, {5.0f, 5.0f, 0.1f});
    Part("Sun", park, kit.sphere, Models::Flat("Sun", Color::Hex(0xFFF6D8)), {-2.6f, 3.2f, 22.8f},
         {2.8f, 2.8f, 0.1f});
    const auto cloud = Models::Flat("SunsetCloud", Color::Hex(0xFFE6E4, 0.9f));
    const Vector3 clouds[] = {{2.8f, 6.8f, 21}, {-4.5f, 8.2f, 21}, {0.8f, 9.6f, 21}};
    int c = 0;
    for (const auto& at : clouds) {
        Transform& puff = Bone("Cloud" + std::to_string(c++), park, at).transform();
        Part("Puff", puff, kit.sphere, cloud, {0, 0, 0}, {2.6f, 0.9f, 0.2f});
        Part("PuffSide", puff, kit.sphere, cloud, {1.1f, -0.15f, 0}, {1.6f, 0.7f, 0.2f});
    }
    const auto far = Lit("FarHill", 0xC79BC4);
    const auto near = Lit("NearHill", 0xA884B6);
    // The hills are stretched spheres sunk into the ground so that just the top shows: this one is
    // centred at -2 and 8 high, so it rises to 2.
    Part("HillFarLeft", park, kit.sphere, far, {-8, -2.0f, 19}, {18, 8, 6});
    Part("HillFarRight", park, kit.sphere, far, {9, -2.6f, 18}, {20, 8.5f, 6});
    Part("HillNear", park, kit.sphere, near, {1, -3.2f, 14}, {18, 6.5f, 5});
}

void BuildStringLights(Transform& park) {
    const auto& kit = Kit();
    const auto wire = Lit("Wire", 0x6F5B8E);
    const unsigned bulbs[] = {0xFFF1B8, 0xFFC2D6, 0xFFE0A8};
    // A garland from one lamp to the other, sagging in the middle, high above the kiss's path.
    const Vector3 a{-1.6f, 2.6f, 2.3f};
    // Both ends repeat the lamp positions given in BuildSunsetPark, so moving a lamp there means
    // moving its end of the garland here.
    const Vector3 b{2.1f, 2.6f, 1.5f};
    for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f;
        Vector3 p = Math::Lerp(a, b, t);
        // A parabola that is zero at both ends and deepest at t = 0.5, where 0.35 * 4 * 0.25 =
        // 0.35 lowers the bulb from 2.6 to 2.25.
        p.y -= 0.35f * 4.0f * t * (1.0f - t);
        Part("Bulb" + std::to_string(i), park, kit.sphere, Models::Flat("Bulb", Color::Hex(bulbs[i % 3])), p,
             Vector3{0.09f});
        // Thirteen bulbs need twelve strands: the last bulb has no next one to reach.
        if (i < 12) {
            Vector3 q = Math::Lerp(a, b, t + 1.0f / 12.0f);
            // The same sag, taken at the next bulb's t. The two formulas must stay equal or the
            // strands miss the bulbs.
            q.y -= 0.35f * 4.0f * (t + 1.0f / 12.0f) * (1.0f - t - 1.0f / 12.0f);
            Transform& seg = Bone("Wire" + std::to_string(i), park, (p + q) * 0.5f).transform();
            // The bone sits midway between two bulbs and turns its Z axis along the strand, which
            // is why the box below carries the distance in z. The offset q - p is in park's space
            // but is added to a world point, so this relies on park not being rotated.
            seg.LookAt(seg.TransformPoint({0, 0, 0}) + (q - p));
            Part("Strand", seg, kit.box, wire, {0, 0, 0}, {0.015f, 0.015f, Math::Distance(q, p)});
        }
    }
}

// ---- Obstacle layouts ------------------------------------------------------------------------

GameObject& LayoutRoot(const char* name, Transform* parent) {
    // The root is left at its parent's origin, so the positions in a layout share the coordinates
    // of BoyAt and GirlAt as long as that parent is not moved.
    return World::CreateGameObject(name, parent);
}

// A wicker basket of flowers hanging on a chain from a branch above the path.
void HangingBasket(Transform& root, const std::string& name, const Vector3& at) {
    const auto& kit = Kit();
    Transform& basket = Bone(name, root, at).transform();
    const auto wicker = Lit("Wicker", 0xD9A46C);
    // The collider is a box around a round bowl: its corners reach about 0.35 from the middle,
    // while the mesh ends at 0.25.
    SolidBox("Bowl", basket, kit.cylinder, wicker, {0, -0.06f, 0}, {0.5f, 0.26f, 0.5f});
    Part("Rim", basket, kit.cylinder, Lit("WickerRim", 0xC68E58), {0, 0.08f, 0}, {0.54f, 0.05f, 0.54f});
    const unsigned blooms[] = {0xFF8FB1, 0xFFF1A8, 0xFF6F9C, 0xFFFFFF, 0xC9B8F0};
    for (int i = 0; i < 5; ++i) {
        // Five blooms stand 72 degrees apart on a ring of radius 0.16; the factor turns degrees
        // into the radians cos and sin take.
        const float angle = 72.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
        Part("Bloom" + std::to_string(i), basket, kit.sphere, Lit("Bloom", Color::Hex(blooms[i])),
             {0.16f * std::cos(angle), 0.16f, 0.16f * std::sin(angle) - 0.02f}, Vector3{0.15f});
    }
    Part("Leaves", basket, kit.sphere, Lit("BasketLeaves", 0x8FCF9A), {0, 0.1f, 0}, {0.46f, 0.16f, 0.46f});
    // The chain's top ends at the same height wherever the basket hangs. For at.y = 1.22 the chain
    // is 1.48 long and, starting 0.1 above the bone, reaches 2.8. That is past the ceiling wall's
    // underside at 2.6, so the kiss cannot slip over it. A height of 2.7 or more would leave no
    // length.
    const float chain = 2.7f - at.y;
    SolidBox("Chain", basket, kit.box, Lit("Chain", 0x8C7BB0), {0, 0.1f + chain * 0.5f, 0},
             {0.03f, chain, 0.03f});
}

// A plump pigeon flapping from one side of the path to the other.
void Pigeon(Transform& root, const std::string& name, const Vector3& from, const Vector3& to, float seconds,
            float delay) {
    const auto& kit = Kit();
    Transform& bird = Bone(name, root, from).transform();
    // One box on the bird's bone stands for the whole pigeon. The parts below have no collider, so
    // the flapping does not change what the kiss hits.
    bird.gameObject().AddComponent<BoxCollider>().size = {0.56f, 0.34f, 0.34f};
    const auto feathers = Lit("Feathers", 0xC9C3D9);
    Part("Body", bird, kit.sphere, feathers, {0, 0, 0}, {0.32f, 0.26f, 0.3f});
    Part("Head", bird, kit.sphere, feathers, {0, 0.13f, -0.1f}, Vector3{0.17f});
    Part("Neck", bird, kit.sphere, Lit("NeckSheen", 0x9FD3C7), {0, 0.05f, -0.1f}, {0.18f, 0.1f, 0.12f});
    Part("Beak", bird, kit.cone, Lit("Beak", 0xFFB347), {0, 0.12f, -0.2f}, {0.05f, 0.07f, 0.05f},
         {-90, 0, 0});
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        Part(side < 0 ? "Eye_L" : "Eye_R", bird, kit.sphere, Models::Flat("PigeonEye", Color::Hex(0x3A2E4A)),
             {0.05f * fs, 0.16f, -0.17f}, Vector3{0.03f});
        Transform& wing = Bone(side < 0 ? "Wing_L" : "Wing_R", bird, {0.12f * fs, 0.04f, 0}).transform();
        Part("Feather", wing, kit.sphere, Lit("Wing", 0xB3ABCB), {0.1f * fs, 0, 0}, {0.24f, 0.05f, 0.18f});
        // Multiplying by fs mirrors the angles so that both wings beat together: the right one
        // goes from -25 to 30 and the left one from 25 to -30, both from low to high.
        Swing(wing, {0, 0, -25.0f * fs}, {0, 0, 30.0f * fs}, 0.12f);
    }
    Shuttle(bird, from, to, seconds, delay);
}

// Paper lanterns on a cord strung across the path: too close together to pass between.
void LanternString(Transform& root, float z, float lanternY) {
    const auto& kit = Kit();
    // lanternY is the height of the paper globes' centres, which hang 0.36 below the cord. With
    // 1.53 the cord runs at 1.89 and the paper spans 1.35 to 1.71.
    const float cordY = lanternY + 0.36f;
    // Centred at 0.3 and 5.2 long, the cord runs from x -2.3 to 2.9. It ends inside the two side
    // walls and leaves no opening beside it.
    SolidBox("Cord", root, kit.box, Lit("Cord", 0x6F5B8E), {0.3f, cordY, z}, {5.2f, 0.03f, 0.03f});
    const unsigned paper[] = {0xFF9DB5, 0xFFD39C, 0xFFF1B8, 0xC9B8F0};
    int i = 0;
    // Makes 11 lanterns, from x -1.7 to 2.3. The limit lies 0.05 past the last one, so rounding in
    // the repeated 0.4 steps cannot drop it. Globes 0.34 wide at this spacing leave gaps of 0.06.
    for (float x = -1.7f; x <= 2.35f; x += 0.4f, ++i) {
        Transform& lantern = Bone("Lantern" + std::to_string(i), root, {x, cordY, z}).transform();
        Part("String", lantern, kit.box, Lit("Cord", 0x6F5B8E), {0, -0.09f, 0}, {0.015f, 0.18f, 0.015f});
        auto glow = Lit("Paper", Color::Hex(paper[i % 4]));
        glow->SetColor("_EmissionColor", Color::Hex(0x40301A));
        SolidSphere("Paper", lantern, glow, {0, -0.36f, 0}, {0.34f, 0.36f, 0.34f});
        Part("Top", lantern, kit.cylinder, Lit("LanternCap", 0x7E6A9E), {0, -0.19f, 0},
             {0.16f, 0.04f, 0.16f});
        Part("Bottom", lantern, kit.cylinder, Lit("LanternCap", 0x7E6A9E), {0, -0.54f, 0},
             {0.14f, 0.04f, 0.14f});
        // Legs of 1.1, 1.23 and 1.36 seconds keep neighbouring lanterns out of step.
        Swing(lantern, {0, 0, -4}, {0, 0, 4}, 1.1f + 0.13f * static_cast<float>(i % 3));
    }
}

// A balloon on a ribbon, bobbing up and down; the ribbon blocks the way under it too.
void Balloon(Transform& root, const std::string& name, const Vector3& low, float rise, float seconds,
             float delay, unsigned color) {
    const auto& kit = Kit();
    Transform& balloon = Bone(name, root, low).transform();
    auto skin = Lit("Balloon", Color::Hex(color));
    SolidSphere("Ball", balloon, skin, {0, 0, 0}, {0.36f, 0.42f, 0.36f});
    Part("Shine", balloon, kit.sphere, Models::Flat("BalloonShine", Color::Hex(0xFFFFFF, 0.7f)),
         {-0.08f, 0.1f, -0.15f}, {0.07f, 0.1f, 0.04f});
    Part("Knot", balloon, kit.cone, skin, {0, -0.23f, 0}, {0.07f, 0.06f, 0.07f}, {180, 0, 0});
    // Hangs from 0.25 to 0.95 below the ball's centre and moves with it. The pink balloon's ribbon
    // reaches the ground at the bottom of its ride, and ends at 1.45 - 0.95 = 0.5 at the top.
    SolidBox("Ribbon", balloon, kit.box, Lit("Ribbon", 0xFFFFFF), {0, -0.6f, 0}, {0.02f, 0.7f, 0.02f});
    Shuttle(balloon, low, low + Vector3{0, rise, 0}, seconds, delay);
}

GameObject& BuildBasket(Transform* parent) {
    GameObject& root = LayoutRoot("KissObstacles_Basket", parent);
    // Seen from above, the straight line from KissStart to GirlAt passes z 1.7 at x of about 0.19,
    // well within the bowl's half width of 0.25.
    HangingBasket(root.transform(), "Basket", {0.15f, 1.22f, 1.7f});
    return root;
}

GameObject& BuildPigeon(Transform* parent) {
    GameObject& root = LayoutRoot("KissObstacles_Pigeon", parent);
    // Halfway through its flight the bird is at x 0.2, close to the straight line from boy to
    // girl, and the sine easing makes it fastest there.
    Pigeon(root.transform(), "Pigeon", {-0.9f, 1.22f, 1.9f}, {1.3f, 1.28f, 1.9f}, 1.5f, 0.0f);
    return root;
}

GameObject& BuildLanterns(Transform* parent) {
    GameObject& root = LayoutRoot("KissObstacles_Lanterns", parent);
    LanternString(root.transform(), 1.6f, 1.53f);
    return root;
}

GameObject& BuildBalloons(Transform* parent) {
    GameObject& root = LayoutRoot("KissObstacles_Balloons", parent);
    Balloon(root.transform(), "BalloonPink", {-0.05f, 0.9f, 1.5f}, 0.55f, 1.3f, 0.0f, 0xFF8FB1);
    // Stands further along the path than the pink one and starts 0.65 seconds later, half of a 1.3
    // second climb, so the two do not rise together.
    Balloon(root.transform(), "BalloonBlue", {0.45f, 0.7f, 2.35f}, 0.5f, 1.3f, 0.65f, 0x9CCBFF);
    return root;
}

// A rose arch over the path with a heart sign swinging in it.
GameObject& BuildArch(Transform* parent) {
    const auto& kit = Kit();
    GameObject& root = LayoutRoot("KissObstacles_Arch", parent);
    // Centred at x 0.15 like the path. The posts, 0.75 to either side, come to -0.6 and 0.9,
    // inside the kerbs.
    Transform& arch = Bone("Arch", root.transform(), {0.15f, 0, 1.9f}).transform();
    const auto trellis = Lit("Trellis", 0xFFFFFF);
    const auto leaves = Lit("ArchLeaves", 0x8FCF9A);
    const auto rose = Lit("Rose", 0xFF6F9C);
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        SolidBox(side < 0 ? "Post_L" : "Post_R", arch, kit.rounded, trellis, {0.75f * fs, 1.05f, 0},
                 {0.16f, 2.1f, 0.16f});
        for (int i = 0; i < 4; ++i) {
            // Greenery climbs each post in steps of 0.45, the vines set slightly outwards and the
            // roses inwards and further forward. None of it is solid.
            Part("Vine", arch, kit.sphere, leaves,
                 {0.75f * fs + 0.04f * fs, 0.4f + 0.45f * static_cast<float>(i), -0.04f}, Vector3{0.2f});
            Part("Rose", arch, kit.sphere, rose,
                 {0.75f * fs - 0.06f * fs, 0.6f + 0.45f * static_cast<float>(i), -0.1f}, Vector3{0.09f});
        }
    }
    SolidBox("Beam", arch, kit.rounded, trellis, {0, 2.15f, 0}, {1.7f, 0.14f, 0.18f});
    for (int i = 0; i < 6; ++i) {
        Part("BeamRose", arch, kit.sphere, i % 2 == 0 ? rose : leaves,
             {-0.7f + 0.28f * static_cast<float>(i), 2.25f, -0.08f}, Vector3{0.14f});
    }
    // The sign hangs from the beam and swings across the middle of the arch.
    Transform& pivot = Bone("SignPivot", arch, {0.05f, 2.08f, 0}).transform();
    // The cord ends 0.6 below the pivot, exactly where the 0.4 high board begins. At rest the
    // board's centre is at 2.08 - 0.8 = 1.28, about the height of KissStart.
    SolidBox("SignCord", pivot, kit.box, Lit("Cord", 0x6F5B8E), {0, -0.3f, 0}, {0.02f, 0.6f, 0.02f});
    GameObject& board =
        SolidBox("Sign", pivot, kit.rounded, Lit("SignBoard", 0xFFF4E6), {0, -0.8f, 0}, {0.44f, 0.4f, 0.06f});
    GameObject& heart = Models::BuildHeart("SignHeart", &board.transform(), Color::Hex(0xFF6F9C));
    // The heart is a child of the scaled board, so these numbers are fractions of the board's
    // size. Its scale becomes 0.6 * 0.44 = 0.264 across and 0.65 * 0.4 = 0.26 up, nearly even, and
    // z -0.6 * 0.06 = -0.036 puts it just in front of the face at -0.03.
    heart.transform().SetLocalPosition({0, 0, -0.6f});
    heart.transform().SetLocalScale({0.6f, 0.65f, 0.3f});
    Swing(pivot, {0, 0, -16}, {0, 0, 16}, 1.7f);
    return root;
}

// Everything at once: a basket to get around first, then a pigeon crossing before her.
GameObject& BuildGarden(Transform* parent) {
    const auto& kit = Kit();
    GameObject& root = LayoutRoot("KissObstacles_Garden", parent);
    HangingBasket(root.transform(), "Basket", {-0.2f, 1.25f, 1.6f});
    Pigeon(root.transform(), "Pigeon", {1.6f, 1.72f, 2.4f}, {-0.2f, 1.62f, 2.4f}, 2.4f, 0.3f);
    const auto pot = Lit("Pot", 0xE99A7E);
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        // The stands are staggered in depth as well: the left one is at z 1.0 and the right one at
        // z 1.6. Their solid parts stack up to 1.33, a little above the height the kiss starts
        // from.
        Transform& stand = Bone(side < 0 ? "PotStand_L" : "PotStand_R", root.transform(),
                                {side < 0 ? -0.75f : 1.1f, 0, 1.3f + 0.3f * fs})
                               .transform();
        SolidBox("Column", stand, kit.cylinder, Lit("Stand", 0xFFF4E6), {0, 0.45f, 0}, {0.16f, 0.9f, 0.16f});
        SolidBox("Pot", stand, kit.cylinder, pot, {0, 1.02f, 0}, {0.34f, 0.26f, 0.34f});
        SolidSphere("Flowers", stand, Lit("PotFlowers", side < 0 ? 0xFFF1A8 : 0xC9B8F0), {0, 1.22f, 0},
                    {0.36f, 0.22f, 0.36f});
    }
    return root;
}

} // namespace

// Call this after the scene's lights are created: the loop recolours those it finds at that
// moment, and a light added later keeps its own colour. The render settings are static, so they
// hold until something sets them again.
void ApplySunsetLight() {
    RenderSettings::ambientLight = Color::Hex(0xB897B8);
    RenderSettings::rimColor = Color::Hex(0xFFD9B8);
    RenderSettings::rimStrength = 0.5f;
    for (Light* light : World::FindObjectsOfType<Light>()) {
        light->color = Color::Hex(0xFFE2C2);
    }
}

void BuildSunsetPark(Transform& root) {
    const auto& kit = Kit();
    Transform& park = Bone("Park", root, {0, 0, 0}).transform();
    Part("Grass", park, kit.plane, Lit("EveningGrass", 0xBFD79A), {0, 0, 6}, {40, 1, 40});
    Part("Path", park, kit.rounded, Lit("Promenade", 0xF6D5BA), {0.15f, -0.02f, 2}, {2.2f, 0.06f, 20});
    for (int side : {-1, 1}) {
        // The path spans x -0.95 to 1.25 and the kerbs are centred at -0.97 and 1.27, so they
        // cover its edges.
        Part(side < 0 ? "Kerb_L" : "Kerb_R", park, kit.rounded, Lit("Kerb", 0xE8BFA2),
             {0.15f + 1.12f * static_cast<float>(side), -0.01f, 2}, {0.1f, 0.08f, 20});
    }
    BuildSky(park);

    const auto hedge = Lit("Hedge", 0x86BE8C);
    const auto hedgeLight = Lit("HedgeLight", 0xA8D59F);
    for (int i = 0; i < 8; ++i) {
        const auto f = static_cast<float>(i);
        // Spheres 1.5 wide placed every 1.05 overlap into one hedge; the alternating depth and
        // shade break up the row.
        Part("Hedge" + std::to_string(i), park, kit.sphere, i % 2 == 0 ? hedge : hedgeLight,
             {-3.6f + 1.05f * f, 0.45f, 5.6f + 0.25f * static_cast<float>(i % 2)}, {1.5f, 1.2f, 1.0f});
    }
    const auto trunk = Lit("Trunk", 0xB98A6E);
    const auto light = Lit("LeavesSunlit", 0xFFC9A6);
    BuildTree(park, "TreeLeft", {-2.5f, 0, 3.6f}, 1.2f, trunk, Lit("LeavesRose", 0xF2A6BE), light);
    BuildTree(park, "TreeRight", {3.1f, 0, 4.6f}, 1.35f, trunk, Lit("LeavesMint", 0x9ED3AE), light);
    BuildTree(park, "TreeFar", {-1.2f, 0, 9.5f}, 1.6f, trunk, Lit("LeavesPlum", 0xC9A3D6), light);

    const auto iron = Lit("LampIron", 0x6F5B8E);
    auto glow = Models::Flat("LampGlow", Color::Hex(0xFFF1C4));
    BuildLamp(park, "LampLeft", {-1.6f, 0, 2.3f}, iron, glow);
    BuildLamp(park, "LampRight", {2.1f, 0, 1.5f}, iron, glow);
    BuildStringLights(park);
    BuildBench(park, {1.6f, 0, 4.6f}, 180.0f);

    // Flowers along the kerbs.
    const unsigned petals[] = {0xFF9DB5, 0xFFF1A8, 0xC9B8F0, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        const auto f = static_cast<float>(i);
        // Even flowers go left and odd ones right. The colour follows i % 4, so the left row uses
        // petals 0 and 2 and the right row 1 and 3. The sine below shifts them by up to 0.1, the
        // same way on every build.
        const float x = (i % 2 == 0) ? -1.2f : 1.5f;
        Part("Flower" + std::to_string(i), park, kit.sphere, Lit("Petal", Color::Hex(petals[i % 4])),
             {x + 0.1f * std::sin(f), 0.08f, -1.0f + 0.45f * f}, Vector3{0.12f});
    }

    // The promenade's invisible edges: a kiss that misses her lands on one of them.
    Transform& bounds = Bone("Bounds", park, {0, 0, 0}).transform();
    // The inner faces enclose x -2.1 to 2.7, y 0 to 2.6 and z up to 5.2, past the girl at 3.4. The
    // boxes overlap where they meet, so the corners have no gaps. No wall stands behind the boy,
    // as the kiss flies along +Z.
    Wall("Ground", bounds, {0, -0.5f, 2}, {12, 1, 16});
    Wall("Back", bounds, {0, 1.5f, 5.4f}, {12, 5, 0.4f});
    Wall("Left", bounds, {-2.3f, 1.5f, 2}, {0.4f, 5, 12});
    Wall("Right", bounds, {2.9f, 1.5f, 2}, {0.4f, 5, 12});
    Wall("Ceiling", bounds, {0, 2.85f, 2}, {12, 0.5f, 12});
}

void RegisterObstaclePrefabs() {
    struct Layout {
        const char* name;
        std::function<GameObject&(Transform*)> build;
    };
    // Each name repeats the one its builder gives the layout's root, so rename both together. A
    // new layout needs a row here to reach the registry.
    const Layout layouts[] = {
        {"KissObstacles_Basket", BuildBasket},     {"KissObstacles_Pigeon", BuildPigeon},
        {"KissObstacles_Lanterns", BuildLanterns}, {"KissObstacles_Balloons", BuildBalloons},
        {"KissObstacles_Arch", BuildArch},         {"KissObstacles_Garden", BuildGarden},
    };
    for (const Layout& layout : layouts) {
        // Skipping names already present is what makes repeated calls harmless.
        if (!Prefabs::Has(layout.name)) {
            Prefabs::Register({layout.name, layout.build});
        }
    }
}

} // namespace Velmora::Content::Scenes::Kiss
