/*
 * Builds what stands around the bee mini-game: the bee, the eight stage prefabs, the bench and
 * table, and the fork mesh. A stage function starts with StageRoot, which lays out the place and
 * its invisible edges, then adds scenery, obstacles and one bee, and usually a target for the bee
 * to fly to. Whatever should count as a miss carries both a collider and a MissAreaController;
 * scenery taken from OutdoorSets gets neither here. RegisterStagePrefabs makes the stages
 * available by name, while BuildSeats and BuildForkMesh are called directly by the scene.
 */
#include "BeeSet.h"

#include "content/models/Parts.h"
#include "content/scenes/OutdoorSets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/bee/BeeController.h"
#include "game/minigames/bee/MissAreaController.h"
#include "game/toolkit/TagName.h"

#include <functional>
#include <memory>
#include <string>

namespace Velmora::Content::Scenes::BeeSet {
namespace {

using namespace Engine;
using Models::Bone;
using Models::Flat;
using Models::Kit;
using Models::Lit;
using Models::Part;
namespace Sets = OutdoorSets;

// ---- The bee ---------------------------------------------------------------------------------

// A gentle hover of the body inside the bee, so the flight tween on the root never fights it.
std::shared_ptr<const AnimatorController> HoverController() {
    // Built on first use and then shared by the bees, which is why it is handed out as const.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>("Hover");
        clip->wrapMode = ClipWrapMode::Loop;
        // Five keys 0.3 seconds apart make a loop of 1.2 seconds. The first and last keys are
        // equal, so the loop closes without a jump. Both axes peak together: at 0.3 seconds the
        // body is at (0.03, 0.05), at 0.9 seconds at (-0.03, -0.05), a short slanting sway.
        const float ys[] = {0.0f, 0.05f, 0.0f, -0.05f, 0.0f};
        const float xs[] = {0.0f, 0.03f, 0.0f, -0.03f, 0.0f};
        for (int k = 0; k < 5; ++k) {
            // The name must stay the same as the "Body" bone made in BuildBee, since the key finds
            // its object by it.
            clip->AddPositionKey("Body", 0.3f * static_cast<float>(k), Vector3{xs[k], ys[k], 0});
        }
        auto ctrl = std::make_shared<AnimatorController>("Bee");
        ctrl->AddState("Hover", clip);
        return ctrl;
    }();
    return controller;
}

// The bee looks along -Z: it is turned to face away from where it flies, so it flies head first
// (and, once hit, is carried off backwards along the fork).
GameObject& BuildBee(Transform& root, const Vector3& at) {
    const auto& kit = Kit();
    GameObject& bee = World::CreateGameObject("StageBee", &root);
    bee.transform().SetLocalPosition(at);
    bee.SetTag(std::string(TagName::ShootTarget));
    // The collider is on the bee's root, so it follows the flight but neither sways with the hover
    // nor grows with the body's scale of 1.6. Change the radius by hand if that scale changes.
    bee.AddComponent<SphereCollider>().radius = 0.24f;
    auto& ctrl = bee.AddComponent<Game::Bee::BeeController>();
    auto& animator = bee.AddComponent<Animator>();
    animator.SetController(HoverController());
    ctrl.animator = animator;

    // Big enough to read at phone size from behind the couple.
    Transform& body = Bone("Body", bee.transform(), {0, 0, 0}).transform();
    // The scale enlarges the offsets of the parts below as well: the head at z -0.12 ends up 0.192
    // in front of the root. The hover keys set this bone's own position, so they are not enlarged.
    body.SetLocalScale(Vector3{1.6f});
    const auto yellow = Lit("BeeYellow", 0xFFD84D);
    const auto stripe = Lit("BeeStripe", 0x4A3B52);
    Part("Abdomen", body, kit.sphere, yellow, {0, 0, 0.05f}, {0.2f, 0.19f, 0.26f});
    for (int i = 0; i < 2; ++i) {
        // The quarter turn about X lays the cylinder's axis along the bee, so 0.035 becomes the
        // stripe's width along the body. The two stripes sit at z 0.02 and 0.10.
        Part("Stripe" + std::to_string(i), body, kit.cylinder, stripe,
             {0, 0, 0.02f + 0.08f * static_cast<float>(i)}, {0.2f, 0.035f, 0.19f}, {90, 0, 0});
    }
    Part("Stinger", body, kit.cone, stripe, {0, 0, 0.2f}, {0.04f, 0.06f, 0.04f}, {90, 0, 0});
    Part("Head", body, kit.sphere, stripe, {0, 0.02f, -0.12f}, Vector3{0.13f});
    const auto eye = Flat("BeeEye", Color::White);
    // Left and right come from one description: fs is -1 or 1 and flips the x offsets and the roll
    // angles, so the eyes land at x -0.035 and 0.035.
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        Part(side < 0 ? "Eye_L" : "Eye_R", body, kit.sphere, eye, {0.035f * fs, 0.04f, -0.175f},
             Vector3{0.04f});
        Transform& antenna = Bone(side < 0 ? "Antenna_L" : "Antenna_R", body, {0.03f * fs, 0.07f, -0.15f},
                                  {-30, 0, -20.0f * fs})
                                 .transform();
        Part("Stalk", antenna, kit.cylinder, stripe, {0, 0.04f, 0}, {0.012f, 0.08f, 0.012f});
        Part("Tip", antenna, kit.sphere, stripe, {0, 0.085f, 0}, Vector3{0.025f});
        Transform& wing = Bone(side < 0 ? "Wing_L" : "Wing_R", body, {0.05f * fs, 0.09f, 0.0f}).transform();
        // The membrane is pushed 0.08 outwards from the wing bone, which makes the bone the hinge
        // near the body. Centred on the bone, the wing would rock about its middle instead of
        // flapping.
        Part("Membrane", wing, kit.sphere, Flat("BeeWing", Color::Hex(0xF4FBFF, 0.75f)),
             {0.08f * fs, 0.02f, 0.02f}, {0.17f, 0.02f, 0.11f});
        // This is the raised end of the beat, so it is set before the tween starts. The wing then
        // swings between 25 and -20 degrees in 0.05 seconds each way, about ten full beats a
        // second. The sign of fs makes both wings rise together.
        wing.SetLocalEulerAngles({0, 0, 25.0f * fs});
        Tweens::LocalRotate(wing, {0, 0, -20.0f * fs}, 0.05f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    return bee;
}

// ---- Miss areas ------------------------------------------------------------------------------

void MissWall(Transform& root, const std::string& name, const Vector3& center, const Vector3& size) {
    GameObject& wall = World::CreateGameObject(name, &root);
    wall.transform().SetLocalPosition(center);
    // The size goes on the collider and no mesh is added, so the wall stays invisible.
    wall.AddComponent<BoxCollider>().size = size;
    wall.AddComponent<Game::Bee::MissAreaController>();
}

// Solid parts the fork can hit: each is a miss area of its own.
GameObject& SolidPart(const std::string& name, Transform& parent, const MeshPtr& mesh,
                      const MaterialPtr& material, const Vector3& at, const Vector3& size,
                      bool sphere = false) {
    GameObject& part = Part(name, parent, mesh, material, at, size);
    if (sphere) {
        part.AddComponent<SphereCollider>();
    } else {
        // Cylinders take the box as well, for instance the column and pot of the flower stand.
        part.AddComponent<BoxCollider>();
    }
    part.AddComponent<Game::Bee::MissAreaController>();
    return part;
}

// The play area's invisible edges.
void Bounds(Transform& root) {
    // The inner faces leave a space from x -2 to 2 and from the ground at y 0 up to 2.65, closed
    // at z 5. For example, the left wall is centred at -2.2 and 0.4 thick, so its inner face is at
    // -2.0. Keep bees, targets and obstacles inside this space, because touching a wall is a miss.
    Transform& bounds = Bone("Bounds", root, {0, 0, 0}).transform();
    MissWall(bounds, "Ground", {0, -0.5f, 3}, {12, 1, 10});
    MissWall(bounds, "Back", {0, 1.5f, 5.2f}, {12, 5, 0.4f});
    MissWall(bounds, "Left", {-2.2f, 1.5f, 3}, {0.4f, 5, 8});
    MissWall(bounds, "Right", {2.2f, 1.5f, 3}, {0.4f, 5, 8});
    MissWall(bounds, "Ceiling", {0, 2.9f, 3}, {12, 0.5f, 8});
}

// The target hangs under the stage root, not under the bee, so it stays put while the bee flies
// towards it. Both positions are therefore in the stage's space. The bee must come from BuildBee,
// because its BeeController is used without a check.
void Target(Transform& root, GameObject& bee, const Vector3& to) {
    GameObject& target = World::CreateGameObject("BeeTarget", &root);
    target.transform().SetLocalPosition(to);
    bee.GetComponent<Game::Bee::BeeController>()->moveTarget = target.transform();
}

// The common start of the stages. It adds no bee; the caller places that, together with its
// obstacles.
GameObject& StageRoot(const char* name, Transform* parent, const Sets::PlaceLook& look) {
    GameObject& root = World::CreateGameObject(name, parent);
    Sets::BuildPlace(root.transform(), look);
    Bounds(root.transform());
    return root;
}

// The three solid parts are stacked: the column reaches y 0.8, the pot goes on to 1.04, and the
// bloom, centred at 1.1 and 0.22 high, overlaps the pot's rim and ends at 1.21. Changing one
// height means moving the parts above it.
void FlowerPot(Transform& root, const Vector3& at, unsigned bloom) {
    const auto& kit = Kit();
    Transform& stand = Bone("FlowerPot", root, at).transform();
    SolidPart("Column", stand, kit.cylinder, Lit("Stand", 0xFFF4E6), {0, 0.4f, 0}, {0.16f, 0.8f, 0.16f});
    SolidPart("Pot", stand, kit.cylinder, Lit("Pot", 0xE99A7E), {0, 0.92f, 0}, {0.32f, 0.24f, 0.32f});
    SolidPart("Bloom", stand, kit.sphere, Lit("PotBloom", bloom), {0, 1.1f, 0}, {0.34f, 0.22f, 0.34f}, true);
}

// The given position is the middle of the paper ball, not the point it hangs from. Only the paper
// is solid; the fork can pass through the cap and string.
void Lantern(Transform& root, const std::string& name, const Vector3& at, unsigned color) {
    const auto& kit = Kit();
    Transform& lantern = Bone(name, root, at).transform();
    SolidPart("Paper", lantern, kit.sphere, Flat("Lantern", Color::Hex(color)), {0, 0, 0},
              {0.28f, 0.34f, 0.28f}, true);
    Part("Cap", lantern, kit.cylinder, Lit("LanternCap", 0x6F5B8E), {0, 0.18f, 0}, {0.12f, 0.04f, 0.12f});
    // The string starts 0.2 above the centre and is shortened by the lantern's height, so lanterns
    // at different heights hang from the same level. At y 1.05 it is 1.95 long and runs from 1.25
    // to 3.2. The position must stay below y 3, or the length is no longer positive.
    const float string = 3.0f - at.y;
    Part("String", lantern, kit.box, Lit("LanternString", 0x6F5B8E), {0, 0.2f + string * 0.5f, 0},
         {0.015f, string, 0.015f});
}

// A round party balloon on a string, bobbing up and down across the fork's path.
void Balloon(Transform& root, const std::string& name, const Vector3& from, const Vector3& to, float seconds,
             unsigned color) {
    const auto& kit = Kit();
    Transform& balloon = Bone(name, root, from).transform();
    // Sits on the bone that the tween moves, so the obstacle travels with the balloon. The radius
    // of 0.17 lies between the half width 0.16 and the half height 0.18 of the rubber; knot and
    // string are not solid.
    balloon.gameObject().AddComponent<SphereCollider>().radius = 0.17f;
    balloon.gameObject().AddComponent<Game::Bee::MissAreaController>();
    Part("Rubber", balloon, kit.sphere, Lit("Balloon", color), {0, 0, 0}, {0.32f, 0.36f, 0.32f});
    Part("Knot", balloon, kit.cone, Lit("Balloon", color), {0, -0.2f, 0}, {0.06f, 0.05f, 0.06f}, {180, 0, 0});
    Part("String", balloon, kit.box, Lit("BalloonString", 0xFFFFFF), {0, -0.55f, 0}, {0.01f, 0.65f, 0.01f});
    // The time is for one way only: with 1.3 seconds the balloon is back at its start after 2.6.
    // The bone was placed at the start position above, and the tween runs from there.
    Tweens::LocalMove(balloon, to, seconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

// A parasol whose pole and canopy are in the way.
void SolidParasol(Transform& root, const Vector3& at, unsigned canopy, unsigned stripe) {
    const auto& kit = Kit();
    Sets::Parasol(root, at, canopy, stripe);
    Transform& pole = Bone("ParasolPole", root, at).transform();
    GameObject& hit = World::CreateGameObject("PoleCollider", &pole);
    hit.transform().SetLocalPosition({0, 1.1f, 0});
    // Centred at y 1.1 and 2.2 tall, so it covers the pole from the ground up to 2.2.
    hit.AddComponent<BoxCollider>().size = {0.08f, 2.2f, 0.08f};
    hit.AddComponent<Game::Bee::MissAreaController>();
    (void)kit;
}

// ---- Stages ----------------------------------------------------------------------------------

// A sunny meadow: the bee hovers straight ahead.
GameObject& Meadow(Transform* parent) {
    GameObject& root = StageRoot("BeeStage_Meadow", parent, Sets::Noon());
    Transform& t = root.transform();
    Sets::Tree(t, {-2.6f, 0, 5.5f}, 1.3f, 0x9ED3AE);
    Sets::Tree(t, {2.8f, 0, 6.0f}, 1.1f, 0xB6DC9A);
    Sets::Bush(t, {-1.4f, 0, 5.6f}, 1.0f, 0x8CC39F);
    Sets::FlowerRow(t, {-1.8f, 0, 1.5f}, {-1.6f, 0, 4.5f}, 7);
    Sets::FlowerRow(t, {1.8f, 0, 1.5f}, {1.6f, 0, 4.5f}, 7);
    // The one stage without a Target call, so the bee's moveTarget is left unset.
    BuildBee(t, {0.0f, 1.0f, 2.4f});
    return root;
}

// A morning garden: the bee drifts slowly across.
GameObject& Garden(Transform* parent) {
    GameObject& root = StageRoot("BeeStage_Garden", parent, Sets::Morning());
    Transform& t = root.transform();
    Sets::Fence(t, {-3.0f, 0, 4.8f}, {3.0f, 0, 4.8f}, 0xFFF4E6);
    Sets::Bush(t, {-2.0f, 0, 4.2f}, 1.2f, 0xA8D59F);
    Sets::Bush(t, {2.1f, 0, 4.0f}, 1.0f, 0x9ED3AE);
    Sets::Tree(t, {-3.2f, 0, 6.5f}, 1.4f, 0xF2A6BE);
    Sets::FlowerRow(t, {-2.5f, 0, 4.5f}, {2.5f, 0, 4.5f}, 14);
    GameObject& bee = BuildBee(t, {-0.5f, 1.05f, 2.5f});
    // Height and depth equal the start's, so the path is a level line one unit long across the
    // middle.
    Target(t, bee, {0.5f, 1.05f, 2.5f});
    return root;
}

// A café terrace at noon: the bee rises across, past a flower stand.
GameObject& Terrace(Transform* parent) {
    GameObject& root = StageRoot("BeeStage_Terrace", parent, Sets::Noon());
    Transform& t = root.transform();
    Sets::Building(t, {-1.2f, 0, 6.5f}, {3.0f, 3.4f, 1.2f}, 0xFFE6D6, false);
    Sets::Building(t, {2.2f, 0, 6.8f}, {2.4f, 2.8f, 1.2f}, 0xE6F0FF, false);
    Sets::Parasol(t, {-1.6f, 0, 3.2f}, 0xFF9DB5, 0xFFFFFF);
    // The stand is to the left of the flight, which ends at x -0.3, and nearer to the couple, at z
    // 2.0. It catches a fork steered too far to that side.
    FlowerPot(t, {-0.75f, 0, 2.0f}, 0xFFF1A8);
    GameObject& bee = BuildBee(t, {0.6f, 0.9f, 2.8f});
    Target(t, bee, {-0.3f, 1.3f, 2.6f});
    return root;
}

// The beach: a parasol pole stands between the couple and the bee.
GameObject& Beach(Transform* parent) {
    GameObject& root = StageRoot("BeeStage_Beach", parent, Sets::Beach());
    Transform& t = root.transform();
    // The pole stands almost in the middle at z 1.9, in front of the bee's line at z 2.6. The bee
    // passes behind it on its way from x -0.9 to 0.9, so a straight throw down the centre meets
    // the pole.
    SolidParasol(t, {0.05f, 0, 1.9f}, 0x7FCFD6, 0xFFF6E0);
    Sets::Parasol(t, {2.4f, 0, 4.5f}, 0xFFB347, 0xFFF6E0);
    Sets::Bush(t, {-2.6f, 0, 4.5f}, 0.9f, 0x9ED3AE);
    GameObject& bee = BuildBee(t, {-0.9f, 1.2f, 2.6f});
    Target(t, bee, {0.9f, 0.95f, 2.6f});
    return root;
}

// A park at sunset: the bee comes straight at them between two lamps.
GameObject& SunsetPark(Transform* parent) {
    GameObject& root = StageRoot("BeeStage_SunsetPark", parent, Sets::Sunset());
    Transform& t = root.transform();
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        Sets::Lamp(t, {0.62f * fs, 0, 2.1f}, false);
        // The lamp from OutdoorSets is only the picture; this separate box makes it an obstacle.
        // It must keep the lamp's x and z. The boxes reach from the ground to y 2.8, and their
        // inner faces at x -0.57 and 0.57 leave a gap 1.14 wide.
        GameObject& pole = World::CreateGameObject("LampCollider", &t);
        pole.transform().SetLocalPosition({0.62f * fs, 1.4f, 2.1f});
        pole.AddComponent<BoxCollider>().size = {0.1f, 2.8f, 0.1f};
        pole.AddComponent<Game::Bee::MissAreaController>();
    }
    Sets::Tree(t, {-2.5f, 0, 4.6f}, 1.2f, 0xF2A6BE);
    Sets::Tree(t, {2.6f, 0, 4.8f}, 1.3f, 0x9ED3AE);
    // The ends share the lamps' x and z, so the garland looks strung between them. Move them
    // together.
    Sets::Garland(t, {-0.62f, 2.6f, 2.1f}, {0.62f, 2.6f, 2.1f}, 8);
    GameObject& bee = BuildBee(t, {0.25f, 1.45f, 3.4f});
    // The bee comes from z 3.4 to 1.6 and so passes the lamps at 2.1. On a straight line that
    // happens near x -0.075 and y 1.05, well inside the gap.
    Target(t, bee, {-0.2f, 0.9f, 1.6f});
    return root;
}

// A rooftop at dusk: a balloon bobs across the middle while the bee crosses behind it.
GameObject& Rooftop(Transform* parent) {
    GameObject& root = StageRoot("BeeStage_Rooftop", parent, Sets::Dusk());
    Transform& t = root.transform();
    Sets::Building(t, {-2.2f, 0, 7.5f}, {2.2f, 5.0f, 1.5f}, 0xC9B8F0, true);
    Sets::Building(t, {0.6f, 0, 8.5f}, {2.4f, 6.5f, 1.5f}, 0xB3A3D6, true);
    Sets::Building(t, {3.0f, 0, 7.2f}, {2.0f, 4.2f, 1.5f}, 0xD6C2E6, true);
    Sets::Fence(t, {-2.5f, 0, 4.4f}, {2.5f, 0, 4.4f}, 0xF4ECF4);
    // The balloon moves only up and down at x 0, nearer than the bee's line at z 3.0. With its
    // radius it sweeps y 0.58 to 1.52, which includes the 1.15 at which a straight flight crosses
    // the middle.
    Balloon(t, "Balloon", {0.0f, 0.75f, 1.7f}, {0.0f, 1.35f, 1.7f}, 1.3f, 0xFF6F9C);
    GameObject& bee = BuildBee(t, {1.0f, 1.0f, 3.0f});
    Target(t, bee, {-1.0f, 1.3f, 3.0f});
    return root;
}

// A night park: lanterns hang across the way and the bee climbs past them.
GameObject& NightPark(Transform* parent) {
    GameObject& root = StageRoot("BeeStage_NightPark", parent, Sets::Night());
    Transform& t = root.transform();
    // The two paper balls, 0.28 wide, leave an opening from x -0.31 to 0.36. Both hang nearer to
    // the couple than the end of the bee's path at z 2.3.
    Lantern(t, "LanternLeft", {-0.45f, 1.05f, 1.8f}, 0xFFC2D6);
    Lantern(t, "LanternRight", {0.5f, 1.25f, 2.0f}, 0xFFE0A8);
    // Unlike the lamps of the sunset park, these get no collider here; they stand far out to the
    // sides.
    Sets::Lamp(t, {-2.0f, 0, 3.5f}, true);
    Sets::Lamp(t, {2.0f, 0, 3.8f}, true);
    Sets::Tree(t, {-2.8f, 0, 5.6f}, 1.4f, 0x6E9A8A);
    Sets::Tree(t, {2.9f, 0, 5.9f}, 1.2f, 0x7A8FB0);
    GameObject& bee = BuildBee(t, {-0.8f, 0.8f, 2.8f});
    Target(t, bee, {0.8f, 1.4f, 2.3f});
    return root;
}

// A summer festival at night: a balloon and a lantern guard the bee's long crossing.
GameObject& Festival(Transform* parent) {
    GameObject& root = StageRoot("BeeStage_Festival", parent, Sets::Night());
    Transform& t = root.transform();
    Sets::Garland(t, {-2.0f, 2.4f, 3.6f}, {2.0f, 2.4f, 3.6f}, 14);
    Sets::Garland(t, {-2.0f, 2.2f, 4.6f}, {2.0f, 2.2f, 4.6f}, 14);
    Sets::Building(t, {-2.4f, 0, 6.0f}, {2.0f, 2.2f, 1.4f}, 0xFF9DB5, true);
    Sets::Building(t, {2.4f, 0, 6.2f}, {2.0f, 2.4f, 1.4f}, 0xFFD39C, true);
    Lantern(t, "Lantern", {0.35f, 1.25f, 1.9f}, 0xFF6F9C);
    // This balloon also drifts sideways, so the opening beside the lantern changes. The lantern's
    // left edge is at x 0.21; the balloon's right edge moves from -0.43 to 0.07, which narrows the
    // gap from 0.64 to 0.14.
    Balloon(t, "Balloon", {-0.6f, 0.8f, 2.2f}, {-0.1f, 1.1f, 2.2f}, 1.1f, 0x7FCFD6);
    GameObject& bee = BuildBee(t, {1.1f, 1.3f, 3.0f});
    Target(t, bee, {-1.1f, 0.9f, 2.4f});
    return root;
}

} // namespace

// Used for the fork on the table and for the flying one, so a change here shows in both. The fork
// lies along Z with its tines towards +Z, from -0.16 to 0.15. The trigger in BuildForkBullet is
// placed by these measures and has to follow them.
void BuildForkMesh(Transform& parent) {
    const auto& kit = Kit();
    const auto steel = Lit("ForkSteel", 0xD8DDEA);
    Part("Handle", parent, kit.rounded, steel, {0, 0, -0.06f}, {0.03f, 0.012f, 0.2f});
    Part("Neck", parent, kit.rounded, steel, {0, 0, 0.06f}, {0.05f, 0.012f, 0.05f});
    for (int i = 0; i < 3; ++i) {
        // Centres the three tines on the neck, at x -0.018, 0 and 0.018.
        Part("Tine" + std::to_string(i), parent, kit.box, steel,
             {-0.018f + 0.018f * static_cast<float>(i), 0, 0.11f}, {0.008f, 0.01f, 0.08f});
    }
}

// Builds bench, table and fork, but returns only the fork, because the scene needs a handle on it.
// Bench and table get no colliders here.
Transform& BuildSeats(Transform& root) {
    const auto& kit = Kit();
    const auto wood = Lit("BenchWood", 0xE9A27C);
    const auto iron = Lit("BenchIron", 0x7E6A9E);
    Transform& bench = Bone("Bench", root, {0, 0, -0.05f}).transform();
    Part("Seat", bench, kit.rounded, wood, {0, 0.38f, 0}, {1.8f, 0.07f, 0.42f});
    Part("BackLow", bench, kit.rounded, wood, {0, 0.62f, -0.22f}, {1.8f, 0.1f, 0.05f});
    Part("BackHigh", bench, kit.rounded, wood, {0, 0.82f, -0.24f}, {1.8f, 0.1f, 0.05f});
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        Part(side < 0 ? "Leg_L" : "Leg_R", bench, kit.box, iron, {0.82f * fs, 0.18f, 0},
             {0.06f, 0.36f, 0.38f});
    }
    Transform& table = Bone("Table", root, {0, 0, 0.68f}).transform();
    Part("Top", table, kit.rounded, Lit("TableTop", 0xFFF4E6), {0, 0.6f, 0}, {1.8f, 0.05f, 0.62f});
    Part("Cloth", table, kit.rounded, Lit("TableCloth", 0xFF9DB5), {0, 0.615f, 0}, {0.8f, 0.02f, 0.64f});
    for (int side : {-1, 1}) {
        Part(side < 0 ? "TableLeg_L" : "TableLeg_R", table, kit.cylinder, iron,
             {0.75f * static_cast<float>(side), 0.3f, 0}, {0.06f, 0.6f, 0.06f});
    }
    // A slice of cake for her and a cup, so the table reads as a picnic.
    Part("Plate", table, kit.cylinder, Lit("Plate", 0xFFFFFF), {0.42f, 0.64f, -0.12f},
         {0.22f, 0.015f, 0.22f});
    // Heights on the table build on one another: the cloth ends at 0.625, the plate at about
    // 0.648, and the cake stands from 0.65 to 0.72 with the strawberry on top.
    Part("Cake", table, kit.box, Lit("Cake", 0xFFE6B0), {0.42f, 0.685f, -0.12f}, {0.1f, 0.07f, 0.08f},
         {0, 25, 0});
    Part("Strawberry", table, kit.sphere, Lit("Strawberry", 0xFF5C7A), {0.42f, 0.74f, -0.12f},
         Vector3{0.035f});
    Part("Cup", table, kit.cylinder, Lit("Cup", 0xC9E8FF), {0.72f, 0.68f, 0.12f}, {0.08f, 0.1f, 0.08f});

    // A child of the root rather than of the table, so ForkOnTable is measured in the root's space
    // and does not follow the table if that is moved.
    GameObject& fork = World::CreateGameObject("Fork", &root);
    fork.transform().SetLocalPosition(ForkOnTable);
    fork.transform().SetLocalEulerAngles({0, -20, 0});
    BuildForkMesh(fork.transform());
    return fork.transform();
}

void RegisterStagePrefabs() {
    struct Layout {
        const char* name;
        std::function<GameObject&(Transform*)> build;
    };
    // These names are the keys by which stages are looked up, so they must agree with the names in
    // the stage table. Each also appears in its stage function as the root object's name.
    const Layout layouts[] = {
        {"BeeStage_Meadow", Meadow},       {"BeeStage_Garden", Garden},         {"BeeStage_Terrace", Terrace},
        {"BeeStage_Beach", Beach},         {"BeeStage_SunsetPark", SunsetPark}, {"BeeStage_Rooftop", Rooftop},
        {"BeeStage_NightPark", NightPark}, {"BeeStage_Festival", Festival},
    };
    for (const Layout& layout : layouts) {
        // Skips names that are already registered, so the function can be called again, as
        // BuildBee does each time it builds the scene.
        if (!Prefabs::Has(layout.name)) {
            Prefabs::Register({layout.name, layout.build});
        }
    }
}

} // namespace Velmora::Content::Scenes::BeeSet
