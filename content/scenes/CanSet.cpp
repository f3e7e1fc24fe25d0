/*
 * Builds the can game's stages on a shared base and registers a prefab builder for each. A stage
 * function calls StageRoot, which makes the backdrop under "Place" and the bin and boundary walls
 * under an inactive "Play"; it then adds scenery to the first and, where the stage has obstacles,
 * puts them in the second. Registration stores the stage functions without running them. The can
 * mesh stands apart from the stages because the scene uses it for the can in the hand and the one
 * in flight.
 */
#include "CanSet.h"

#include "content/models/Parts.h"
#include "content/scenes/OutdoorSets.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/can/TrashHoleController.h"
#include "game/toolkit/TagName.h"

#include <functional>
#include <string>

namespace Velmora::Content::Scenes::CanSet {
namespace {

using namespace Engine;
using Models::Bone;
using Models::Flat;
using Models::Kit;
using Models::Lit;
using Models::Part;
namespace Sets = OutdoorSets;

// The collider's size is not set here, so its fit depends on the part's own transform. The shapes
// are approximate: the round bollard post gets a box.
GameObject& SolidPart(const std::string& name, Transform& parent, const MeshPtr& mesh,
                      const MaterialPtr& material, const Vector3& at, const Vector3& size,
                      bool sphere = false) {
    GameObject& part = Part(name, parent, mesh, material, at, size);
    if (sphere) {
        part.AddComponent<SphereCollider>();
    } else {
        part.AddComponent<BoxCollider>();
    }
    return part;
}

// There is no mesh, so the wall is invisible. `size` is the full extent: the ground, centred at y
// -0.5 and 1 high, has its top at y 0.
void Wall(Transform& root, const std::string& name, const Vector3& center, const Vector3& size) {
    GameObject& wall = World::CreateGameObject(name, &root);
    wall.transform().SetLocalPosition(center);
    wall.AddComponent<BoxCollider>().size = size;
}

// A round street bin with its opening on the side facing the boy, centred at `holeHeight`.
void TrashBin(Transform& play, const Vector3& at, float holeHeight) {
    const auto& kit = Kit();
    Transform& bin = Bone("TrashBin", play, at).transform();
    // The body rises 0.3 above the hole's centre, so the bin grows with the hole height. Park's
    // 1.05 gives a body 1.35 tall, and the rim, reaching 1.21, ends 0.14 below the lid.
    const float height = holeHeight + 0.3f;
    const auto body = Lit("BinBody", 0x8FCF9A);
    Part("Body", bin, kit.cylinder, body, {0, height * 0.5f, 0}, {0.7f, height, 0.7f});
    Part("Lid", bin, kit.cylinder, Lit("BinLid", 0x6FB27E), {0, height + 0.04f, 0}, {0.76f, 0.08f, 0.76f});
    Part("Band", bin, kit.cylinder, Lit("BinBand", 0xFFFFFF), {0, holeHeight - 0.3f, 0},
         {0.72f, 0.06f, 0.72f});
    // The recycling mark below the opening, so the bin reads as a bin at a glance.
    Part("Mark", bin, kit.sphere, Flat("BinMark", Color::Hex(0xFFFFFF)), {0, holeHeight - 0.5f, -0.35f},
         {0.16f, 0.16f, 0.02f});
    GameObject& solid = World::CreateGameObject("BinCollider", &bin);
    solid.transform().SetLocalPosition({0, height * 0.5f, 0});
    // The solid's front face is at z -0.3, behind the hole's trigger, which spans -0.40 to -0.34.
    // A can of radius 0.08 flying along +Z therefore meets the trigger 0.1 units before the solid;
    // a deeper box would eat into that lead.
    solid.AddComponent<BoxCollider>().size = {0.62f, height, 0.6f};

    // The opening: a dark mouth with a bright rim; -Z of the hole points into the bin.
    GameObject& hole = World::CreateGameObject("TrashHole", &bin);
    hole.transform().SetLocalPosition({0, holeHeight, -0.37f});
    hole.transform().SetLocalEulerAngles({0, 180, 0});
    hole.SetTag(std::string(TagName::ShootTarget));
    auto& trigger = hole.AddComponent<BoxCollider>();
    // Slightly larger than the 0.34 by 0.24 mouth and smaller than the rim. With the can's trigger
    // radius of 0.08, its centre may be up to 0.19 + 0.08 = 0.27 to the side and still touch.
    trigger.size = {0.38f, 0.28f, 0.06f};
    trigger.isTrigger = true;
    hole.AddComponent<Game::Can::TrashHoleController>();
    Part("Rim", hole.transform(), kit.rounded, Lit("HoleRim", 0xFFF1A8), {0, 0, 0.005f},
         {0.42f, 0.32f, 0.02f});
    Part("Mouth", hole.transform(), kit.rounded, Flat("HoleMouth", Color::Hex(0x3A2E4A)), {0, 0, 0.0f},
         {0.34f, 0.24f, 0.03f});
}

// The inner faces are the floor at y 0, the ceiling at 2.65, the sides at x -2.0 and 2.4 and the
// back at z 5.8. The side towards the boy stays open, since the can starts inside and flies away
// from it. Bins and obstacles have to lie within these faces to be reachable.
void Bounds(Transform& play) {
    Wall(play, "Ground", {0, -0.5f, 3}, {12, 1, 10});
    Wall(play, "Back", {0, 1.5f, 6.0f}, {12, 5, 0.4f});
    Wall(play, "Left", {-2.2f, 1.5f, 3}, {0.4f, 5, 8});
    Wall(play, "Right", {2.6f, 1.5f, 3}, {0.4f, 5, 8});
    Wall(play, "Ceiling", {0, 2.9f, 3}, {12, 0.5f, 8});
}

struct Stage {
    GameObject* root;
    Transform* place;
    Transform* play;
};

// `bin` is the foot of the bin, and the hole lies 0.37 nearer the boy: a bin at z 3.1 has its hole
// at 2.73. Obstacles that the stage functions add afterwards go under the already inactive "Play"
// and stay hidden with it.
Stage StageRoot(const char* name, Transform* parent, const Sets::PlaceLook& look, const Vector3& bin,
                float holeHeight) {
    GameObject& root = World::CreateGameObject(name, parent);
    GameObject& place = World::CreateGameObject("Place", &root.transform());
    Sets::BuildPlace(place.transform(), look);
    GameObject& play = World::CreateGameObject("Play", &root.transform());
    TrashBin(play.transform(), bin, holeHeight);
    Bounds(play.transform());
    play.SetActive(false);
    return {&root, &place.transform(), &play.transform()};
}

void Lantern(Transform& root, const std::string& name, const Vector3& at, unsigned color) {
    const auto& kit = Kit();
    Transform& lantern = Bone(name, root, at).transform();
    SolidPart("Paper", lantern, kit.sphere, Flat("Lantern", Color::Hex(color)), {0, 0, 0},
              {0.28f, 0.34f, 0.28f}, true);
    Part("Cap", lantern, kit.cylinder, Lit("LanternCap", 0x6F5B8E), {0, 0.18f, 0}, {0.12f, 0.04f, 0.12f});
    // The string's length makes up for the hanging height, so its top is at 3.2 above the stage's
    // ground for any `at.y`: from y 1.1 it is 1.9 long and runs from 1.3 to 3.2. Only the paper is
    // solid.
    const float string = 3.0f - at.y;
    Part("String", lantern, kit.box, Lit("LanternString", 0x6F5B8E), {0, 0.2f + string * 0.5f, 0},
         {0.015f, string, 0.015f});
}

void Balloon(Transform& root, const std::string& name, const Vector3& from, const Vector3& to, float seconds,
             unsigned color) {
    const auto& kit = Kit();
    Transform& balloon = Bone(name, root, from).transform();
    balloon.gameObject().AddComponent<SphereCollider>().radius = 0.17f;
    Part("Rubber", balloon, kit.sphere, Lit("Balloon", color), {0, 0, 0}, {0.32f, 0.36f, 0.32f});
    Part("String", balloon, kit.box, Lit("BalloonString", 0xFFFFFF), {0, -0.55f, 0}, {0.01f, 0.65f, 0.01f});
    // `to` is an end point in the parent's space, like `from`, not an offset. `seconds` covers one
    // way, so 1.4 means a round trip of 2.8. The collider is on the moved object and travels with
    // it.
    Tweens::LocalMove(balloon, to, seconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void Bollard(Transform& root, const Vector3& at, float height) {
    const auto& kit = Kit();
    Transform& post = Bone("Bollard", root, at).transform();
    SolidPart("Post", post, kit.cylinder, Lit("Bollard", 0xB3A3D6), {0, height * 0.5f, 0},
              {0.14f, height, 0.14f});
    Part("Cap", post, kit.sphere, Lit("BollardCap", 0xFFF1A8), {0, height, 0}, Vector3{0.16f});
}

void SolidParasol(Transform& root, const Vector3& at, unsigned canopy, unsigned stripe) {
    Sets::Parasol(root, at, canopy, stripe);
    GameObject& hit = World::CreateGameObject("ParasolPole", &root);
    hit.transform().SetLocalPosition(at + Vector3{0, 1.1f, 0});
    hit.AddComponent<BoxCollider>().size = {0.08f, 2.2f, 0.08f};
}

// ---- Stages ----------------------------------------------------------------------------------

GameObject& Park(Transform* parent) {
    // The bin shares the release point's x of 0.25 and nothing stands in between, so a straight
    // throw needs no sideways drag.
    const Stage s = StageRoot("CanStage_Park", parent, Sets::Noon(), {0.25f, 0, 3.1f}, 1.05f);
    Sets::Tree(*s.place, {-2.4f, 0, 5.0f}, 1.3f, 0x9ED3AE);
    Sets::Tree(*s.place, {2.8f, 0, 5.6f}, 1.1f, 0xB6DC9A);
    Sets::FlowerRow(*s.place, {-1.6f, 0, 1.5f}, {-1.4f, 0, 4.5f}, 7);
    return *s.root;
}

GameObject& MorningPath(Transform* parent) {
    const Stage s = StageRoot("CanStage_MorningPath", parent, Sets::Morning(), {-0.35f, 0, 3.2f}, 1.0f);
    Sets::Fence(*s.place, {-3.0f, 0, 5.0f}, {3.0f, 0, 5.0f}, 0xFFF4E6);
    Sets::Bush(*s.place, {-2.0f, 0, 4.4f}, 1.2f, 0xA8D59F);
    Sets::Tree(*s.place, {2.6f, 0, 5.8f}, 1.4f, 0xF2A6BE);
    return *s.root;
}

GameObject& Street(Transform* parent) {
    const Stage s = StageRoot("CanStage_Street", parent, Sets::Noon(), {0.85f, 0, 3.3f}, 0.95f);
    Sets::Building(*s.place, {-1.4f, 0, 6.5f}, {3.0f, 3.6f, 1.2f}, 0xFFE6D6, false);
    Sets::Building(*s.place, {2.0f, 0, 6.8f}, {2.6f, 3.0f, 1.2f}, 0xE6F0FF, false);
    Sets::Lamp(*s.place, {-1.6f, 0, 3.0f}, false);
    // Stands on the straight line from the release point to the hole: at z 2.0 the can has covered
    // 1.5 of 2.43 units, which puts it at x 0.25 + 0.6 * 0.617 = 0.62. The player has to steer
    // round it.
    Bollard(*s.play, {0.62f, 0, 2.0f}, 1.25f);
    return *s.root;
}

GameObject& Beach(Transform* parent) {
    const Stage s = StageRoot("CanStage_Beach", parent, Sets::Beach(), {-0.5f, 0, 3.3f}, 1.0f);
    Sets::Parasol(*s.place, {2.3f, 0, 4.4f}, 0xFFB347, 0xFFF6E0);
    Sets::Bush(*s.place, {-2.6f, 0, 4.6f}, 0.9f, 0x9ED3AE);
    SolidParasol(*s.play, {-0.15f, 0, 1.9f}, 0x7FCFD6, 0xFFF6E0);
    return *s.root;
}

GameObject& SunsetSquare(Transform* parent) {
    const Stage s = StageRoot("CanStage_SunsetSquare", parent, Sets::Sunset(), {0.2f, 0, 3.9f}, 0.8f);
    Sets::Tree(*s.place, {-2.5f, 0, 5.0f}, 1.2f, 0xF2A6BE);
    Sets::Lamp(*s.place, {1.9f, 0, 3.4f}, true);
    Lantern(*s.play, "Lantern", {0.25f, 1.1f, 2.0f}, 0xFFC2D6);
    return *s.root;
}

GameObject& Rooftop(Transform* parent) {
    const Stage s = StageRoot("CanStage_Rooftop", parent, Sets::Dusk(), {0.7f, 0, 3.3f}, 1.05f);
    Sets::Building(*s.place, {-2.2f, 0, 7.5f}, {2.2f, 5.0f, 1.5f}, 0xC9B8F0, true);
    Sets::Building(*s.place, {0.8f, 0, 8.5f}, {2.4f, 6.5f, 1.5f}, 0xB3A3D6, true);
    Sets::Fence(*s.place, {-2.5f, 0, 4.8f}, {2.5f, 0, 4.8f}, 0xF4ECF4);
    Balloon(*s.play, "Balloon", {-0.2f, 1.1f, 1.9f}, {0.8f, 1.1f, 1.9f}, 1.4f, 0xFF6F9C);
    return *s.root;
}

GameObject& NightPark(Transform* parent) {
    const Stage s = StageRoot("CanStage_NightPark", parent, Sets::Night(), {-0.6f, 0, 3.9f}, 0.9f);
    Sets::Lamp(*s.place, {-1.9f, 0, 3.4f}, true);
    Sets::Lamp(*s.place, {2.1f, 0, 3.8f}, true);
    Sets::Tree(*s.place, {2.9f, 0, 5.8f}, 1.2f, 0x7A8FB0);
    Lantern(*s.play, "Lantern", {-0.15f, 1.05f, 2.1f}, 0xFFE0A8);
    Balloon(*s.play, "Balloon", {-0.9f, 0.8f, 2.9f}, {-0.2f, 1.2f, 2.9f}, 1.2f, 0x7FCFD6);
    return *s.root;
}

GameObject& Festival(Transform* parent) {
    const Stage s = StageRoot("CanStage_Festival", parent, Sets::Night(), {0.9f, 0, 4.0f}, 0.85f);
    Sets::Garland(*s.place, {-2.0f, 2.4f, 4.6f}, {2.2f, 2.4f, 4.6f}, 14);
    Sets::Building(*s.place, {-2.4f, 0, 6.2f}, {2.0f, 2.2f, 1.4f}, 0xFF9DB5, true);
    Sets::Building(*s.place, {2.4f, 0, 6.4f}, {2.0f, 2.4f, 1.4f}, 0xFFD39C, true);
    // The two balloons set off in opposite directions, and their legs of 1.1 and 1.3 seconds keep
    // shifting against each other, so the gap between them varies from throw to throw.
    Balloon(*s.play, "BalloonNear", {0.0f, 1.15f, 1.8f}, {0.7f, 1.0f, 1.8f}, 1.1f, 0xFF6F9C);
    Balloon(*s.play, "BalloonFar", {1.4f, 1.4f, 2.9f}, {0.4f, 1.4f, 2.9f}, 1.3f, 0xC9B8F0);
    return *s.root;
}

} // namespace

void BuildCanMesh(Transform& parent) {
    const auto& kit = Kit();
    Part("Body", parent, kit.cylinder, Lit("ColaRed", 0xE8505B), {0, 0, 0}, {0.11f, 0.2f, 0.11f});
    Part("Label", parent, kit.cylinder, Lit("ColaLabel", 0xFFFFFF), {0, 0.01f, 0}, {0.112f, 0.05f, 0.112f});
    Part("Top", parent, kit.cylinder, Lit("CanTop", 0xD8DDEA), {0, 0.105f, 0}, {0.1f, 0.012f, 0.1f});
    Part("Bottom", parent, kit.cylinder, Lit("CanTop", 0xD8DDEA), {0, -0.105f, 0}, {0.1f, 0.012f, 0.1f});
}

void RegisterStagePrefabs() {
    struct Layout {
        const char* name;
        std::function<GameObject&(Transform*)> build;
    };
    const Layout layouts[] = {
        {"CanStage_Park", Park},
        {"CanStage_MorningPath", MorningPath},
        {"CanStage_Street", Street},
        {"CanStage_Beach", Beach},
        {"CanStage_SunsetSquare", SunsetSquare},
        {"CanStage_Rooftop", Rooftop},
        {"CanStage_NightPark", NightPark},
        {"CanStage_Festival", Festival},
    };
    for (const Layout& layout : layouts) {
        // Names already present are skipped, so repeated calls keep the first registration. The
        // key here and the object name passed to StageRoot are separate strings and have to be
        // changed together.
        if (!Prefabs::Has(layout.name)) {
            Prefabs::Register({layout.name, layout.build});
        }
    }
}

} // namespace Velmora::Content::Scenes::CanSet
