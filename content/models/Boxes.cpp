/*
 * Builds two hand-sized props from kit meshes: a ring box with an opening lid and a wrapped gift.
 * Parts that move or tilt together hang from a bone, so one rotation or scale carries the whole
 * group. The ring box's clips find their bones by the same path constants the builder names them
 * with, and the builder leaves the bones in the pose of the "Closed" clip. One controller is made
 * on first use and shared by every ring box.
 */
#include "Boxes.h"

#include "content/models/Parts.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

#include <cmath>
#include <string>

namespace Velmora::Content::Models {

using namespace Engine;

namespace {

constexpr const char* HingePath = "Hinge";
constexpr const char* RingPath = "Ring";
// This is both the height of the base and the height of the hinge, so the lid stays seated on the
// box if it changes.
constexpr float HingeHeight = 0.09f;
constexpr Vector3 RingInside{0, 0.05f, 0.0f};
// At this scale the ring's top, 0.106 above its pivot at full size, is only about 0.021 up. From
// RingInside that reaches y 0.071, below the base's top at 0.09, so the ring is out of sight.
constexpr Vector3 RingHidden{0.2f, 0.2f, 0.2f};
// At full size the lowest bead hangs 0.051 below the pivot, so from here it ends at y 0.099, just
// clear of the cushion.
constexpr Vector3 RingUp{0, 0.15f, 0.0f};

// A band of small gold beads standing in the box's XY plane, with a gem on top.
void BuildRing(Transform& ring) {
    const MeshKit& s = Kit();
    const MaterialPtr gold = Lit("RingGold", Color::Hex(0xFFD36B));
    constexpr int Beads = 12;
    constexpr float Radius = 0.04f;
    for (int k = 0; k < Beads; ++k) {
        // The angle is measured from the top, so bead 0 sits under the gem and bead 3 at the
        // right. The centres are about 0.021 apart and the beads 0.022 wide, so they touch and
        // look like a closed band.
        const float a = static_cast<float>(k) * 6.2831853f / Beads;
        Part("Band" + std::to_string(k), ring, s.sphere, gold,
             {Radius * std::sin(a), Radius * std::cos(a), 0}, {0.022f, 0.022f, 0.022f});
    }
    const MaterialPtr gem = Lit("RingGem", Color::Hex(0xCFF4FF));
    gem->SetColor("_EmissionColor", Color::Hex(0x304850));
    Part("Setting", ring, s.cylinder, gold, {0, Radius + 0.01f, 0}, {0.03f, 0.02f, 0.03f});
    // The cone is turned upside down so that its point sinks into the setting, and the flat disc
    // above closes its wide end.
    Part("Gem", ring, s.cone, gem, {0, Radius + 0.035f, 0}, {0.05f, 0.045f, 0.05f}, {180, 0, 0});
    Part("GemTop", ring, s.cylinder, gem, {0, Radius + 0.06f, 0}, {0.05f, 0.012f, 0.05f});
}

} // namespace

// The static is filled by a lambda that runs once, on the first call. The result is const because
// every box plays from the same object.
std::shared_ptr<const AnimatorController> RingBoxController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto closed = std::make_shared<AnimationClip>("Closed");
        closed->AddRotationKey(HingePath, 0.0f, Vector3{0, 0, 0})
            .AddPositionKey(RingPath, 0.0f, RingInside)
            .AddScaleKey(RingPath, 0.0f, RingHidden);
        // The keys at time 0 repeat the closed pose, so opening starts without a jump. The ring's
        // second pair of equal keys at 0.2 holds it still until then; without them it would start
        // rising at once, into the lid.
        auto open = std::make_shared<AnimationClip>("Open");
        // The lid swings past upright and settles back; the ring springs up with a little
        // overshoot once the lid is out of its way.
        open->AddRotationKey(HingePath, 0.0f, Vector3{0, 0, 0})
            .AddRotationKey(HingePath, 0.35f, Vector3{-118, 0, 0})
            .AddRotationKey(HingePath, 0.5f, Vector3{-104, 0, 0})
            .AddRotationKey(HingePath, 0.65f, Vector3{-110, 0, 0})
            .AddPositionKey(RingPath, 0.0f, RingInside)
            .AddPositionKey(RingPath, 0.2f, RingInside)
            .AddPositionKey(RingPath, 0.5f, RingUp + Vector3{0, 0.03f, 0})
            .AddPositionKey(RingPath, 0.7f, RingUp)
            .AddScaleKey(RingPath, 0.0f, RingHidden)
            .AddScaleKey(RingPath, 0.2f, RingHidden)
            .AddScaleKey(RingPath, 0.5f, Vector3{1.2f, 1.2f, 1.2f})
            .AddScaleKey(RingPath, 0.7f, Vector3{1, 1, 1});
        auto ctrl = std::make_shared<AnimatorController>("RingBox");
        // No transitions are added, so a box changes state only when Play is called with one of
        // these names.
        ctrl->AddState("Closed", closed);
        ctrl->AddState("Open", open);
        return ctrl;
    }();
    return controller;
}

GameObject& BuildRingBox(Transform* parent) {
    const MeshKit& s = Kit();
    const MaterialPtr velvet = Lit("RingBoxVelvet", Color::Hex(0xE8557A));
    const MaterialPtr trim = Lit("RingBoxTrim", Color::Hex(0xFFD36B));
    GameObject& root = World::CreateGameObject("RingBox", parent);
    Transform& t = root.transform();
    Part("Base", t, s.rounded, velvet, {0, HingeHeight * 0.5f, 0}, {0.18f, HingeHeight, 0.18f});
    Part("Cushion", t, s.rounded, Lit("RingBoxCushion", Color::Hex(0xFFF3F7)), {0, HingeHeight - 0.005f, 0},
         {0.15f, 0.02f, 0.15f});
    Part("Trim", t, s.box, trim, {0, HingeHeight - 0.01f, 0.091f}, {0.12f, 0.012f, 0.004f});
    // The lid reaches forwards (+Z) from a hinge on the back edge.
    Transform& hinge = Bone(HingePath, t, {0, HingeHeight, -0.09f}).transform();
    // The offset of 0.09 cancels the hinge's z of -0.09 and centres the lid over the box. The
    // lid's underside lies at the hinge's height, flush with the base.
    Part("Lid", hinge, s.rounded, velvet, {0, 0.025f, 0.09f}, {0.185f, 0.05f, 0.185f});
    Part("LidLining", hinge, s.rounded, Lit("RingBoxLining", Color::Hex(0xFFE3EC)), {0, 0.0f, 0.09f},
         {0.15f, 0.01f, 0.15f});
    Transform& ring = Bone(RingPath, t, RingInside).transform();
    // The ring starts small here as well, so the box looks right even before its animator has
    // applied a pose.
    ring.SetLocalScale(RingHidden);
    BuildRing(ring);
    root.AddComponent<Animator>().SetController(RingBoxController());
    return root;
}

GameObject& BuildGiftBox(Transform* parent) {
    const MeshKit& s = Kit();
    const MaterialPtr paper = Lit("GiftPaper", Color::Hex(0xFF9DBB));
    const MaterialPtr ribbon = Lit("GiftRibbon", Color::Hex(0xFFF1A8));
    GameObject& root = World::CreateGameObject("GiftBox", parent);
    Transform& t = root.transform();
    // The box, lid and ribbon bands are fractions of this size. The bow's parts have fixed
    // measures, so a new size moves the bow but doesn't resize it.
    constexpr float Size = 0.32f;
    Part("Box", t, s.rounded, paper, {0, Size * 0.45f, 0}, {Size, Size * 0.9f, Size});
    Part("Lid", t, s.rounded, paper, {0, Size * 0.92f, 0}, {Size * 1.08f, Size * 0.18f, Size * 1.08f});
    // The band is 1.1 sizes long against the lid's 1.08, so it shows about 0.003 beyond the lid at
    // each end.
    Part("RibbonX", t, s.box, ribbon, {0, Size * 0.5f, 0}, {Size * 1.1f, Size * 0.96f, 0.06f});
    Part("RibbonZ", t, s.box, ribbon, {0, Size * 0.5f, 0}, {0.06f, Size * 0.96f, Size * 1.1f});
    Transform& bow = Bone("Bow", t, {0, Size * 1.02f, 0}).transform();
    for (int side : {-1, 1}) {
        // The sign mirrors both the offset and the tilt, so one set of numbers makes the left and
        // right halves of the bow.
        const auto fs = static_cast<float>(side);
        Part(side < 0 ? "Loop_L" : "Loop_R", bow, s.sphere, ribbon, {0.07f * fs, 0.05f, 0},
             {0.14f, 0.1f, 0.07f}, {0, 0, -35.0f * fs});
        Part(side < 0 ? "Tail_L" : "Tail_R", bow, s.capsule, ribbon, {0.05f * fs, 0.0f, 0.07f},
             {0.04f, 0.05f, 0.02f}, {60, 0, -30.0f * fs});
    }
    Part("Knot", bow, s.sphere, ribbon, {0, 0.04f, 0}, {0.07f, 0.07f, 0.07f});
    return root;
}

} // namespace Velmora::Content::Models
