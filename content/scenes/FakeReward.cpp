/*
 * Sets up a prize display: small models registered as prefabs, and a scene with a turning
 * sunburst, a turntable and a claim interface. The models have their feet at about y = 0 and their
 * fronts towards +Z, where the camera stands, so they can be set on the turntable as they are.
 * BuildFakeReward registers the models first, then creates the scene component and fills in its
 * references to the turntable and the interface. The looping tweens started here run on their own.
 */
#include "FakeReward.h"

#include "content/models/Parts.h"
#include "content/scenes/Props.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/progression/FakeRewardScene.h"
#include "game/toolkit/LocalizeText.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <cmath>
#include <functional>
#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;
using Models::Kit;
using Models::Lit;
using Models::Part;
using Velmora::Scenes::FakeReward::FakeRewardScene;

// Height of the surface the prizes stand on. The foot's top is at 0.16 and the disc above it is
// 0.16 thick, so the disc fills exactly the space up to 0.32; change one and the others must
// follow.
constexpr float TurntableTop = 0.32f;

// ---- The keepsakes ---------------------------------------------------------------------------

GameObject& BuildRose(Transform* parent) {
    // Stacked by height: the base ends at 0.1, the stem runs from there to 0.76 and the bud begins
    // at 0.75, so the parts meet without a gap.
    const auto& kit = Kit();
    GameObject& root = World::CreateGameObject(FakeRewardModels::Rose, parent);
    Transform& t = root.transform();
    const auto wood = Lit("DomeBase", 0xE6B98F);
    Part("Base", t, kit.cylinder, wood, {0, 0.05f, 0}, {0.62f, 0.1f, 0.62f});
    Part("BaseRim", t, kit.cylinder, Lit("BaseRim", 0xFFE3A6), {0, 0.105f, 0}, {0.56f, 0.02f, 0.56f});
    const auto stem = Lit("Stem", 0x7CC68F);
    Part("Stem", t, kit.cylinder, stem, {0, 0.43f, 0}, {0.045f, 0.66f, 0.045f});
    Part("Leaf_L", t, kit.sphere, stem, {-0.09f, 0.38f, 0}, {0.18f, 0.06f, 0.09f}, {0, 0, 30});
    Part("Leaf_R", t, kit.sphere, stem, {0.09f, 0.52f, 0}, {0.18f, 0.06f, 0.09f}, {0, 0, -30});
    const auto petal = Lit("Petal", 0xFF5C8A);
    const auto inner = Lit("PetalInner", 0xE8436F);
    Part("Bud", t, kit.sphere, inner, {0, 0.84f, 0}, {0.16f, 0.18f, 0.16f});
    for (int i = 0; i < 6; ++i) {
        const float angle = Math::Deg2Rad * (60.0f * static_cast<float>(i));
        Part("Petal" + std::to_string(i), t, kit.sphere, petal,
             {0.09f * std::cos(angle), 0.8f, 0.09f * std::sin(angle)}, {0.17f, 0.2f, 0.17f});
    }
    // The outer five sit lower and further out, at height 0.74 and radius 0.14 against 0.8 and
    // 0.09, which makes the bloom look open. They start at 36 degrees, half of their 72-degree
    // step.
    for (int i = 0; i < 5; ++i) {
        const float angle = Math::Deg2Rad * (72.0f * static_cast<float>(i) + 36.0f);
        Part("OuterPetal" + std::to_string(i), t, kit.sphere, petal,
             {0.14f * std::cos(angle), 0.74f, 0.14f * std::sin(angle)}, {0.16f, 0.13f, 0.16f});
    }
    // The glass dome: see-through, so the rose shows inside it.
    Part("Dome", t, kit.capsule, Models::Flat("Glass", Color::Hex(0xEAF6FF, 0.3f)), {0, 0.62f, 0},
         {0.56f, 0.5f, 0.56f});
    return root;
}

// Round shapes pushed into each other, so depth decides what shows: the head's front is at z =
// 0.18, the muzzle reaches 0.21 and the nose 0.23. Shifting one along Z may bury it in the shape
// behind.
GameObject& BuildTeddy(Transform* parent) {
    const auto& kit = Kit();
    GameObject& root = World::CreateGameObject(FakeRewardModels::Teddy, parent);
    Transform& t = root.transform();
    const auto fur = Lit("Fur", 0xD9A57E);
    const auto light = Lit("FurLight", 0xF3D3B5);
    const auto dark = Lit("Button", 0x4A3B5C);
    Part("Body", t, kit.sphere, fur, {0, 0.36f, 0}, {0.52f, 0.56f, 0.46f});
    Part("Belly", t, kit.sphere, light, {0, 0.34f, 0.14f}, {0.32f, 0.36f, 0.22f});
    // side is -1 for the parts named _L and 1 for _R; multiplying x and the arm's roll by it
    // mirrors the pair.
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        Part(side < 0 ? "Leg_L" : "Leg_R", t, kit.sphere, fur, {0.17f * fs, 0.1f, 0.12f},
             {0.2f, 0.18f, 0.26f});
        Part(side < 0 ? "Paw_L" : "Paw_R", t, kit.sphere, light, {0.17f * fs, 0.1f, 0.24f},
             {0.12f, 0.12f, 0.04f});
        Part(side < 0 ? "Arm_L" : "Arm_R", t, kit.capsule, fur, {0.28f * fs, 0.42f, 0.04f},
             {0.14f, 0.13f, 0.14f}, {0, 0, 35 * fs});
        Part(side < 0 ? "Ear_L" : "Ear_R", t, kit.sphere, fur, {0.16f * fs, 0.98f, 0}, {0.14f, 0.14f, 0.08f});
        Part(side < 0 ? "EarIn_L" : "EarIn_R", t, kit.sphere, light, {0.16f * fs, 0.98f, 0.03f},
             {0.08f, 0.08f, 0.04f});
        Part(side < 0 ? "Eye_L" : "Eye_R", t, kit.sphere, dark, {0.08f * fs, 0.86f, 0.17f}, Vector3{0.05f});
    }
    Part("Head", t, kit.sphere, fur, {0, 0.8f, 0}, {0.4f, 0.38f, 0.36f});
    Part("Muzzle", t, kit.sphere, light, {0, 0.75f, 0.16f}, {0.16f, 0.12f, 0.1f});
    Part("Nose", t, kit.sphere, dark, {0, 0.78f, 0.21f}, {0.06f, 0.04f, 0.04f});
    const auto bow = Lit("BowTie", 0xFF6F9C);
    for (int side : {-1, 1}) {
        Part(side < 0 ? "Bow_L" : "Bow_R", t, kit.sphere, bow,
             {0.07f * static_cast<float>(side), 0.6f, 0.18f}, {0.11f, 0.08f, 0.05f});
    }
    Part("BowKnot", t, kit.sphere, bow, {0, 0.6f, 0.2f}, Vector3{0.05f});
    return root;
}

// The scale sits on the root, so the sizes and positions below are in unscaled units: the lowest
// link at 0.35, for example, ends up at about 0.47.
GameObject& BuildNecklace(Transform* parent) {
    const auto& kit = Kit();
    GameObject& root = World::CreateGameObject(FakeRewardModels::Necklace, parent);
    Transform& t = root.transform();
    t.SetLocalScale(Vector3{1.35f}); // a small thing: shown larger than life
    Part("Cushion", t, kit.rounded, Lit("Velvet", 0xB7A3EE), {0, 0.08f, 0}, {0.7f, 0.16f, 0.5f});
    Part("Stand", t, kit.cylinder, Lit("StandPole", 0xFFFFFF), {0, 0.5f, -0.12f}, {0.04f, 0.8f, 0.04f});
    Part("Hook", t, kit.sphere, Lit("StandPole", 0xFFFFFF), {0, 0.91f, -0.12f}, Vector3{0.07f});
    // The chain hangs from the hook in a loop, the pendant at its lowest point.
    const auto gold = Lit("Gold", 0xFFD27A);
    constexpr int Links = 22;
    const Vector3 centre{0, 0.62f, -0.06f};
    // Angles start at 90 degrees, so link 0 is at the top, at y = 0.89 next to the hook, and link
    // 11 is at 270 degrees, the bottom, at y = 0.35. An even count is what puts a link exactly at
    // the bottom.
    for (int i = 0; i < Links; ++i) {
        const float angle = Math::Deg2Rad * (90.0f + 360.0f * static_cast<float>(i) / Links);
        Part("Link" + std::to_string(i), t, kit.sphere, gold,
             centre + Vector3{0.21f * std::cos(angle), 0.27f * std::sin(angle), 0}, Vector3{0.035f});
    }
    GameObject& heart = Models::BuildHeart("Pendant", &t, Color::Hex(0xFF5C8A));
    heart.transform().SetLocalPosition(centre + Vector3{0, -0.36f, 0.02f});
    heart.transform().SetLocalEulerAngles({0, 180, 0});
    heart.transform().SetLocalScale({0.2f, 0.2f, 0.1f});
    // The heart is turned half round, so its local -Z faces the camera: -0.2 here, times the 0.1
    // depth scale, brings the shine 0.02 forward of the heart's centre.
    Part("Shine", heart.transform(), kit.sphere, Models::Flat("Shine", Color::White), {0.12f, 0.12f, -0.2f},
         Vector3{0.12f});
    return root;
}

// The nose points to +Z. The wheels have a radius of 0.13 and their centres at 0.13, so they rest
// on y = 0.
GameObject& BuildCar(Transform* parent) {
    const auto& kit = Kit();
    GameObject& root = World::CreateGameObject(FakeRewardModels::Car, parent);
    Transform& t = root.transform();
    const auto paint = Lit("Paint", 0xFF8FB1);
    Part("Body", t, kit.rounded, paint, {0, 0.26f, 0}, {0.5f, 0.24f, 1.0f});
    Part("Cabin", t, kit.rounded, paint, {0, 0.46f, -0.08f}, {0.44f, 0.2f, 0.5f});
    const auto glass = Models::Flat("CarGlass", Color::Hex(0xBFE8FF));
    // Front and rear panes are centred on the cabin's end faces, z = -0.08 + 0.25 = 0.17 and -0.08
    // - 0.25 = -0.33, and lean in opposite directions.
    Part("Windscreen", t, kit.box, glass, {0, 0.47f, 0.17f}, {0.38f, 0.15f, 0.02f}, {-20, 0, 0});
    Part("RearWindow", t, kit.box, glass, {0, 0.47f, -0.33f}, {0.38f, 0.14f, 0.02f}, {20, 0, 0});
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        // The cabin's side is at 0.22; a pane centred at 0.222 and 0.01 thick stands out by 0.007,
        // enough to be seen.
        Part(side < 0 ? "Window_L" : "Window_R", t, kit.box, glass, {0.222f * fs, 0.47f, -0.08f},
             {0.01f, 0.13f, 0.38f});
        Part(side < 0 ? "Light_L" : "Light_R", t, kit.sphere, Models::Flat("Headlight", Color::Hex(0xFFF4C8)),
             {0.16f * fs, 0.28f, 0.5f}, {0.1f, 0.07f, 0.04f});
        for (int axle : {-1, 1}) {
            const auto fa = static_cast<float>(axle);
            Part("Wheel", t, kit.cylinder, Lit("Tyre", 0x5B4A78), {0.25f * fs, 0.13f, 0.32f * fa},
                 {0.26f, 0.1f, 0.26f}, {0, 0, 90});
            Part("Hub", t, kit.cylinder, Lit("Hub", 0xFFFFFF), {0.3f * fs, 0.13f, 0.32f * fa},
                 {0.12f, 0.02f, 0.12f}, {0, 0, 90});
        }
    }
    const auto ribbon = Lit("CarRibbon", 0xFFF1A8);
    Part("RibbonBand", t, kit.box, ribbon, {0, 0.565f, -0.08f}, {0.45f, 0.02f, 0.07f});
    for (int side : {-1, 1}) {
        Part(side < 0 ? "Bow_L" : "Bow_R", t, kit.sphere, ribbon,
             {0.07f * static_cast<float>(side), 0.61f, -0.08f}, {0.1f, 0.07f, 0.06f});
    }
    return root;
}

GameObject& BuildBag(Transform* parent) {
    const auto& kit = Kit();
    GameObject& root = World::CreateGameObject(FakeRewardModels::Bag, parent);
    Transform& t = root.transform();
    const auto leather = Lit("Leather", 0xC9B8F0);
    Part("Body", t, kit.rounded, leather, {0, 0.3f, 0}, {0.7f, 0.52f, 0.3f});
    Part("Flap", t, kit.rounded, Lit("Flap", 0xB7A3EE), {0, 0.47f, 0.11f}, {0.7f, 0.2f, 0.1f});
    const auto strap = Lit("Strap", 0x8C7BB0);
    constexpr int Pieces = 9;
    for (int i = 0; i < Pieces; ++i) {
        // Dividing by Pieces - 1 puts the last piece at exactly 180 degrees: steps of 22.5 run
        // from (0.22, 0.56) over (0, 0.78) to (-0.22, 0.56), both ends at the height of the body's
        // top. Rolling each piece by the same angle keeps it along the arc.
        const float a = 180.0f * static_cast<float>(i) / (Pieces - 1);
        const float rad = Math::Deg2Rad * a;
        Part("Handle" + std::to_string(i), t, kit.capsule, strap,
             {0.22f * std::cos(rad), 0.56f + 0.22f * std::sin(rad), 0}, {0.05f, 0.05f, 0.05f}, {0, 0, a});
    }
    GameObject& clasp = Models::BuildHeart("Clasp", &t, Color::Hex(0xFFD27A));
    clasp.transform().SetLocalPosition({0, 0.4f, 0.17f});
    clasp.transform().SetLocalEulerAngles({0, 180, 0});
    clasp.transform().SetLocalScale({0.12f, 0.12f, 0.05f});
    return root;
}

// ---- The stage ------------------------------------------------------------------------------

void BuildBackdrop(Transform& root) {
    const auto& kit = Kit();
    Part("Floor", root, kit.plane, Lit("Floor", 0xFFE3EC), {0, 0, -4}, {20, 1, 20});
    // A sunburst behind the turntable, turning slowly.
    Transform& rays = Models::Bone("Rays", root, {0, 1.1f, -2.5f}).transform();
    const auto rayA = Models::Flat("RayA", Color::Hex(0xFFF1A8, 0.75f));
    const auto rayB = Models::Flat("RayB", Color::Hex(0xFFFFFF, 0.55f));
    constexpr int Rays = 16;
    for (int i = 0; i < Rays; ++i) {
        // The bone carries the angle and the beam is offset 2.2 along it, half its 4.4 length, so
        // each beam starts at the centre. With 16 rays, 22.5 degrees apart, the two colours
        // alternate all the way round; an odd count would put two alike side by side.
        const float angle = 360.0f * static_cast<float>(i) / Rays;
        Transform& arm = Models::Bone("Ray" + std::to_string(i), rays, {0, 0, 0}, {0, 0, angle}).transform();
        Part("Beam", arm, kit.cone, i % 2 == 0 ? rayA : rayB, {0, 2.2f, 0}, {0.9f, 4.4f, 0.01f}, {180, 0, 0});
    }
    Part("Glow", rays, kit.sphere, Models::Flat("Glow", Color::Hex(0xFFFFFF, 0.8f)), {0, 0, 0.05f},
         {1.8f, 1.8f, 0.02f});
    // One turn in 40 seconds without a visible seam: linear easing keeps the speed constant, and a
    // restart at 0 looks the same as 360. FastBeyond360 makes it take the full turn, where the
    // shortest way to 360 would be no movement.
    Tweens::LocalRotate(rays, {0, 0, 360}, 40.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);

    // Sparkles and hearts floating around.
    const auto star = Models::Flat("Sparkle", Color::Hex(0xFFD27A));
    const Vector3 sparkles[] = {
        {-0.62f, 1.75f, 0}, {0.6f, 1.5f, 0}, {-0.62f, 0.75f, 0.3f}, {0.6f, 0.55f, 0.4f}};
    int s = 0;
    for (const auto& at : sparkles) {
        GameObject& dot = Part("Sparkle" + std::to_string(s), root, kit.sphere, star, at, Vector3{0.08f});
        // s is read for the name above and raised here, after giving the duration: 0.6, 0.75, 0.9
        // and 1.05 seconds. The different lengths keep the sparkles from pulsing in step.
        Tweens::Scale(dot.transform(), 0.14f, 0.6f + 0.15f * static_cast<float>(s++))
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
}

// The foot and the table are siblings, so rotating the table leaves the foot still. The returned
// table has its origin on its top surface, so a prize placed at local zero stands on it.
Transform& BuildTurntable(Transform& root) {
    const auto& kit = Kit();
    Transform& stand = Models::Bone("Stand", root, {0, 0, 0}).transform();
    Part("StandFoot", stand, kit.cylinder, Lit("Stand", 0xFFFFFF), {0, 0.08f, 0}, {1.5f, 0.16f, 1.5f});
    Transform& table = Models::Bone("Turntable", root, {0, TurntableTop, 0}).transform();
    Part("Top", table, kit.cylinder, Lit("TurntableTop", 0xFFC2D6), {0, -0.08f, 0}, {1.3f, 0.16f, 1.3f});
    Part("Rim", table, kit.cylinder, Lit("TurntableRim", 0xFFD27A), {0, -0.08f, 0}, {1.36f, 0.06f, 1.36f});
    return table;
}

// Builds the canvas and hands its parts to the scene. The claim button and the refusal text share
// the GiftClaim parent, so one SetActive hides both.
void BuildInterface(FakeRewardScene& scene) {
    GameObject& canvas = Ui::CreateCanvas("Canvas");
    Image& banner = Props::Picture(canvas, "TitleBanner", "RoundedRect", {0.5f, 1}, {0, -280}, {980, 260},
                                   Color::White.WithAlpha(0.92f), true);
    // Between the corner stars (each reaching 75 units in from its edge).
    Label& title = Props::LocalizedText(banner.gameObject(), "TitleLabel", "FAKE_REWARD_TITLE", {0.5f, 0.5f},
                                        {0, 0}, {800, 230}, 80, Props::Rose, true);
    Props::Picture(banner.gameObject(), "Star_L", "Star", {0, 1}, {30, -10}, {90, 90}, Color::Hex(0xFFD27A));
    Props::Picture(banner.gameObject(), "Star_R", "Star", {1, 1}, {-30, -10}, {90, 90}, Color::Hex(0xFFD27A));

    GameObject& claim = Ui::CreateElement("GiftClaim", canvas);
    claim.GetComponent<RectTransform>()->Stretch();
    Image& button = Props::Picture(claim, "ClaimButton", "RoundedRect", {0.5f, 0}, {0, 320}, {660, 160},
                                   Props::Rose, true);
    button.raycastTarget = true;
    Props::Picture(button.gameObject(), "VideoIcon", "IconVideo", {0, 0.5f}, {95, 0}, {86, 86}, Color::White);
    Props::FitOneLine(Props::LocalizedText(button.gameObject(), "Label", "GIFT_CLAIM", {0.5f, 0.5f}, {45, 0},
                                           {480, 140}, 66, Color::White, true));
    auto& claimButton = button.gameObject().AddComponent<Button>();
    Tweens::Scale(button.transform(), 1.05f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    Label& noThanks = Props::LocalizedText(claim, "NoThanksText", "RESULT_NO_THANKS", {0.5f, 0}, {0, 150},
                                           {520, 100}, 50, Props::Ink.WithAlpha(0.75f));
    // Plain text with no Button added here, so it must be a raycast target itself to be tapped.
    noThanks.raycastTarget = true;

    // Kept hidden: nothing is received here.
    GameObject& received = Ui::CreateElement("ReceiveGift", canvas);
    received.GetComponent<RectTransform>()->Stretch();
    Props::Picture(received, "Check", "Check", {0.5f, 0}, {0, 320}, {160, 160}, Props::Rose);
    received.SetActive(false);

    scene.titleLabel = title;
    scene.claimButton = claimButton;
    scene.noThanksText = noThanks;
    scene.giftClaimObject = claim;
    scene.receiveGiftObject = received;
}

// Skips a name already registered, so registration can be repeated. The lambda captures build, a
// plain function pointer, by value, so it does not depend on this call's locals.
void RegisterModel(const char* name, GameObject& (*build)(Transform*)) {
    if (!Prefabs::Has(name)) {
        Prefabs::Register({name, [build](Transform* parent) -> GameObject& {
                               return build(parent);
                           }});
    }
}

} // namespace

void RegisterFakeRewardModels() {
    RegisterModel(FakeRewardModels::Rose, BuildRose);
    RegisterModel(FakeRewardModels::Teddy, BuildTeddy);
    RegisterModel(FakeRewardModels::Necklace, BuildNecklace);
    RegisterModel(FakeRewardModels::Car, BuildCar);
    RegisterModel(FakeRewardModels::Bag, BuildBag);
}

// The models are registered first, so their names can be found once a prize is wanted. The camera
// aims at y = 0.72, 0.4 above the turntable's surface, near the middle of a prize.
void BuildFakeReward() {
    RegisterFakeRewardModels();
    auto& root = World::CreateGameObject("FakeReward");
    Props::Camera(root, {0, 1.5f, 4.2f}, {0, 0.72f, 0}, 40, Color::Hex(0xFCE3EE));
    Props::Lighting(root, {38, 200, 0});
    BuildBackdrop(root.transform());
    auto& scene = root.AddComponent<FakeRewardScene>();
    scene.receivedRewardObject = BuildTurntable(root.transform());
    BuildInterface(scene);
}

} // namespace Velmora::Content::Scenes
