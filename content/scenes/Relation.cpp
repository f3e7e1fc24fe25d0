/*
 * Builds the Relation scene and registers the two drama prefabs that are played on its stage.
 * RegisterRelationDramas stores builders; a couple comes into being when one of the prefabs is
 * instantiated, as a new root with a drama controller, a boy and a girl. BuildRelation registers
 * them, makes camera, light, garden and interface, and hands the interface parts to RelationScene
 * by reference. The gauge works by names instead: its clips reach the images through child paths,
 * and AnimatedImage turns clip values into fill and alpha. Effects are looked up while a drama is
 * being built, so they have to be registered before that.
 */
#include "Relation.h"

#include "content/models/CharacterClips.h"
#include "content/models/Effects.h"
#include "content/models/Parts.h"
#include "content/models/Skins.h"
#include "content/scenes/Props.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/progression/RelationDramaController_Engaged.h"
#include "game/progression/RelationScene.h"
#include "game/toolkit/AnimationEventTrigger.h"
#include "game/toolkit/CharacterControllers.h"
#include "game/toolkit/LocalizeText.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <cmath>
#include <memory>
#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;
using Models::Kit;
using Models::Lit;
using Models::Part;

// The camera looks down -Z, so a character at rotation (0, 0, 0) faces it and world +X shows on
// the left of the screen: the boy stands at the larger X.
constexpr float StageCentreX = 0.5f;

// Lets a clip drive an image: "fill" is the fill amount, "alpha" the colour's alpha.
class AnimatedImage : public Component, public IAnimatedProperties {
public:
    // The Image is looked up on each call, so it does not matter which of the two components is
    // added first. Without an Image the value is dropped, and so is a property name other than the
    // two handled here.
    void SetAnimatedFloat(std::string_view property, float value) override {
        auto* image = GetComponent<Image>();
        if (image == nullptr) {
            return;
        }
        if (property == "fill") {
            image->fillAmount = value;
        } else if (property == "alpha") {
            // Writes the alpha and leaves red, green and blue alone, so the tint chosen in
            // BuildInterface survives the animation.
            image->color.a = value;
        }
    }
    // Colour keys have no effect on such an image; the gauge clips use float, scale and event
    // keys.
    void SetAnimatedColor(std::string_view, const Color&) override {}
};

// "Idle" holds the gauge nearly full; "LevelUp" fills it, raises the event that switches the
// stage number at the moment it is full (with a pop of the heart and a glow), then empties it
// for the new stage.
std::shared_ptr<const AnimatorController> GaugeController() {
    // Built on the first call and shared by later ones. The pointer is to const, so one gauge
    // cannot alter the clips of another.
    static const auto controller = [] {
        // A time in seconds, not an amount: the moment the bar is full. The heart keys and the
        // event are offsets from it, while 1.3, 1.6 and 1.8 below are absolute, so raising Full
        // past 1.3 would put the fill keys out of order.
        constexpr float Full = 0.8f;
        auto idle = std::make_shared<AnimationClip>("GaugeIdle");
        // The same fill, clear glow and unit heart that LevelUp has at time 0, so going from Idle
        // to LevelUp makes no jump.
        idle->AddFloatKey("Bar/Fill", "fill", 0, 0.8f)
            .AddFloatKey("Glow", "alpha", 0, 0)
            .AddScaleKey("Heart", 0, Vector3{1});
        auto up = std::make_shared<AnimationClip>("GaugeLevelUp");
        // The bar climbs from 0.8 to 1.0 by 0.8 s, stays there until 1.3 s and drains to 0 by 1.8
        // s. The second key at 1.0 makes the pause; without it the bar would start draining the
        // moment it is full. The event at 0.85 s falls inside that pause, and the heart swells to
        // 1.4 at 0.95 s, dips to 0.9 at 1.1 s and is back to 1 at 1.25 s.
        up->AddFloatKey("Bar/Fill", "fill", 0, 0.8f)
            .AddFloatKey("Bar/Fill", "fill", Full, 1.0f)
            .AddFloatKey("Bar/Fill", "fill", 1.3f, 1.0f)
            .AddFloatKey("Bar/Fill", "fill", 1.8f, 0.0f)
            .AddFloatKey("Glow", "alpha", 0, 0)
            .AddFloatKey("Glow", "alpha", Full, 0)
            .AddFloatKey("Glow", "alpha", Full + 0.1f, 0.9f)
            .AddFloatKey("Glow", "alpha", 1.6f, 0)
            .AddScaleKey("Heart", 0, Vector3{1})
            .AddScaleKey("Heart", Full, Vector3{1})
            .AddScaleKey("Heart", Full + 0.15f, Vector3{1.4f})
            .AddScaleKey("Heart", Full + 0.3f, Vector3{0.9f})
            .AddScaleKey("Heart", Full + 0.45f, Vector3{1})
            .AddScaleKey("Glow", 0, Vector3{0.8f})
            .AddScaleKey("Glow", Full, Vector3{0.8f})
            .AddScaleKey("Glow", 1.6f, Vector3{1.5f})
            .AddEvent(Full + 0.05f, "OnEvent", "LevelUp");
        auto ctrl = std::make_shared<AnimatorController>("RelationGauge");
        ctrl->AddState("Idle", idle);
        ctrl->AddState("LevelUp", up);
        return ctrl;
    }();
    return controller;
}

// The girl of both dramas. Her looping hearts hang from her own object, beside the skin anchor and
// not under it, 1.75 units up, and start hidden with heartEffect as the handle to them. If the
// effect is not registered she is built without hearts and the field keeps its default.
GirlController& Girl(Transform& parent, const Vector3& at, float yaw) {
    auto& girl = Props::Character<GirlController>(parent, "Girl", at, yaw);
    if (Prefabs::Has(Models::EffectNames::HeartLoop)) {
        GameObject& hearts = Instantiate(Prefabs::Get(Models::EffectNames::HeartLoop), &girl.transform());
        hearts.transform().SetLocalPosition({0, 1.75f, 0});
        hearts.SetActive(false);
        girl.heartEffect = hearts;
    }
    return girl;
}

// Gives the drama a prefab name, not an instance. The name is empty when the effect is not
// registered.
std::string Confetti() {
    return Prefabs::Has(Models::EffectNames::Confetti) ? Models::EffectNames::Confetti : "";
}

// With StageCentreX at 0.5 the boy stands at x = 1.05 and the girl at -0.05, 1.1 apart. Yaw 0
// looks along +Z, towards the camera, so -60 turns him to about (-0.87, 0, 0.5) and 60 mirrors
// that: each looks partly at the other and partly at the viewer.
GameObject& BuildDrama(Transform* parent) {
    GameObject& root = World::CreateGameObject(RelationDramaPrefab, parent);
    auto& drama = root.AddComponent<Relation::RelationDramaController>();
    drama.boyCtrl =
        Props::Character<BoyController>(root.transform(), "Boy", {StageCentreX + 0.55f, 0, 0}, -60);
    drama.girlCtrl = Girl(root.transform(), {StageCentreX - 0.55f, 0, 0}, 60);
    drama.confettiTemplate = Confetti();
    return root;
}

// The boy comes in from the left of the screen, facing her, and walks to (1, 0, -0.5).
GameObject& BuildEngagedDrama(Transform* parent) {
    GameObject& root = World::CreateGameObject(RelationDramaEngagedPrefab, parent);
    auto& drama = root.AddComponent<Relation::RelationDramaController_Engaged>();
    // Both stand at z = -0.5 and turn a full 90 degrees, so they look straight at each other along
    // X. He starts 2.4 units from her, and stopping at x = 1 leaves 1 unit between them.
    drama.boyCtrl = Props::Character<BoyController>(root.transform(), "Boy", {2.4f, 0, -0.5f}, -90);
    drama.girlCtrl = Girl(root.transform(), {0, 0, -0.5f}, 90);
    drama.confettiTemplate = Confetti();
    // The drama still builds without this effect; ringBoxAnimator then stays as the controller
    // declares it.
    if (Prefabs::Has(Models::EffectNames::RingBox)) {
        // Placed relative to the hand once it moves there.
        GameObject& box = Instantiate(Prefabs::Get(Models::EffectNames::RingBox), &root.transform());
        box.transform().SetLocalPosition({0, -0.06f, 0.1f});
        // The Animator may sit on the box itself or on a child, so the box is tried first.
        auto* animator = box.GetComponent<Animator>();
        drama.ringBoxAnimator = animator != nullptr ? animator : box.GetComponentInChildren<Animator>(true);
    }
    return root;
}

// ---- The garden stage -----------------------------------------------------------------------

void BuildGarden(Transform& root) {
    // Part takes a name, parent, mesh, material, position, size and, for the balloon strings,
    // Euler angles. The arch posts are centred at half their height and use that height as size,
    // so sizes can be read as world units for meshes one unit tall and centred on their origin.
    const auto& kit = Kit();
    Transform& garden = Models::Bone("Garden", root, {0, 0, 0}).transform();
    Part("Grass", garden, kit.plane, Lit("Grass", 0xBFE8C8), {0, 0, -6}, {40, 1, 40});
    // The stage top lies at 0.02 + 0.025 = 0.045 and the rim's at 0.01 + 0.015 = 0.025. Being 0.2
    // wider and a little lower, the rim shows as a pink ring; with equal heights the two tops
    // would flicker against each other.
    Part("Stage", garden, kit.cylinder, Lit("Stage", 0xFFF4F8), {StageCentreX, 0.02f, -0.3f},
         {3.6f, 0.05f, 2.6f});
    Part("StageRim", garden, kit.cylinder, Lit("StageRim", 0xFFC2D6), {StageCentreX, 0.01f, -0.3f},
         {3.8f, 0.03f, 2.8f});

    // Hills and a hedge close the view; clouds in the pink sky.
    Part("HillLeft", garden, kit.sphere, Lit("FarHill", 0xC4E9D0), {-6, -1.8f, -20}, {16, 7, 8});
    Part("HillRight", garden, kit.sphere, Lit("FarHill", 0xC4E9D0), {7, -2.0f, -19}, {18, 7.5f, 8});
    const auto hedge = Lit("Hedge", 0x9FD9AE);
    // Centres run from x = -6.5 to 7.5 in steps of 2, and each bush is 2.4 wide, so neighbours
    // overlap by 0.4 and leave no gap. Every second one is set back by 0.3 to break up the
    // straight line.
    for (int i = 0; i < 8; ++i) {
        const auto f = static_cast<float>(i);
        Part("Hedge" + std::to_string(i), garden, kit.sphere, hedge,
             {-6.5f + 2.0f * f, 0.4f, -5.5f - 0.3f * static_cast<float>(i % 2)}, {2.4f, 1.5f, 1.4f});
    }
    const auto cloud = Models::Flat("Cloud", Color::Hex(0xFFFFFF, 0.9f));
    const Vector3 clouds[] = {{-2.0f, 5.2f, -14}, {3.2f, 6.2f, -16}};
    int c = 0;
    for (const auto& at : clouds) {
        Transform& puff = Models::Bone("Cloud" + std::to_string(c++), garden, at).transform();
        Part("Puff", puff, kit.sphere, cloud, {0, 0, 0}, {2.2f, 1.1f, 0.8f});
        Part("PuffLeft", puff, kit.sphere, cloud, {-1.0f, -0.2f, 0}, {1.4f, 0.8f, 0.7f});
        Part("PuffRight", puff, kit.sphere, cloud, {1.0f, -0.15f, 0}, {1.5f, 0.9f, 0.7f});
    }

    // A flower arch behind the couple: two posts and a half ring of blossoms.
    const Vector3 arch{StageCentreX, 0, -1.7f};
    // Both the posts and the half ring take their distance from the centre from Radius, so the
    // ring keeps ending on the post tops when it changes.
    constexpr float Radius = 1.2f;
    constexpr float PostHeight = 0.8f;
    const auto post = Lit("ArchPost", 0xFFFFFF);
    const auto leaf = Lit("ArchLeaf", 0x9FD9AE);
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        Part(side < 0 ? "ArchPost_L" : "ArchPost_R", garden, kit.cylinder, post,
             arch + Vector3{Radius * fs, PostHeight / 2, 0}, {0.09f, PostHeight, 0.09f});
    }
    const unsigned blossoms[] = {0xFF8FB1, 0xFFFFFF, 0xFFF1A8, 0xC9B8F0};
    constexpr int Blossoms = 17;
    for (int i = 0; i < Blossoms; ++i) {
        // Dividing by Blossoms - 1 puts a blossom on both ends. The step is 180 / 16 = 11.25
        // degrees: i = 0 sits on the +X post at y = 0.8, i = 8 at the crown at y = 2.0, and i = 16
        // on the -X post.
        const float angle = Math::Deg2Rad * (180.0f * static_cast<float>(i) / (Blossoms - 1));
        const Vector3 at = arch + Vector3{Radius * std::cos(angle), PostHeight + Radius * std::sin(angle), 0};
        // The camera is on the +Z side, so the leaf goes 0.05 behind the ring and the blossom 0.1
        // in front. The leaf is also larger, 0.3 against 0.2 or 0.24, and shows as a green edge.
        Part("Leaf" + std::to_string(i), garden, kit.sphere, leaf, at + Vector3{0, 0, -0.05f}, Vector3{0.3f});
        Part("Blossom" + std::to_string(i), garden, kit.sphere, Lit("Blossom", Color::Hex(blossoms[i % 4])),
             at + Vector3{0, 0, 0.1f}, Vector3{0.2f + 0.04f * static_cast<float>(i % 2)});
    }
    GameObject& heart = Models::BuildHeart("ArchHeart", &garden, Color::Hex(0xFF6F9C));
    // Blossom 8 already sits at the crown; 0.15 in Z against its 0.1 brings the heart out in front
    // of it.
    heart.transform().SetLocalPosition(arch + Vector3{0, PostHeight + Radius, 0.15f});
    heart.transform().SetLocalEulerAngles({0, 180, 0});
    heart.transform().SetLocalScale({0.42f, 0.42f, 0.14f});

    // Balloons on both sides, tied to the stage.
    const unsigned balloons[] = {0xFFA8C5, 0x9CCBFF, 0xFFF1A8, 0xB7A3EE};
    const Vector3 bunches[] = {{StageCentreX + 1.55f, 0, -1.0f}, {StageCentreX - 1.55f, 0, -1.0f}};
    // Numbers the bunches and shifts their colours: the first takes entries 0, 1 and 2, the second
    // 1, 2 and 3.
    int b = 0;
    for (const auto& at : bunches) {
        Transform& bunch = Models::Bone("Balloons" + std::to_string(b), garden, at).transform();
        for (int i = 0; i < 3; ++i) {
            // Runs -1, 0, 1: the outer balloons float at 1.9 to either side, the middle one at
            // 2.15.
            const auto f = static_cast<float>(i - 1);
            const Vector3 top{0.22f * f, 1.9f + 0.25f * static_cast<float>(i % 2), 0.05f * f};
            Part("Balloon" + std::to_string(i), bunch, kit.sphere,
                 Lit("Balloon", Color::Hex(balloons[(i + b) % 4])), top, {0.38f, 0.46f, 0.38f});
            // The string spans from just above the ground to the underside of its balloon. For the
            // outer ones the centre is 0.85 and the length 1.65, so it ends at 1.675, where the
            // balloon begins (1.9 - 0.23). Half the balloon's side offset and a tilt of 6 degrees
            // make it lean outwards; a change to the balloon height carries over through top.y.
            Part("String" + std::to_string(i), bunch, kit.cylinder, Lit("String", 0xFFFFFF),
                 {0.11f * f, top.y / 2 - 0.1f, 0.025f * f}, {0.012f, top.y - 0.25f, 0.012f},
                 {0, 0, -6.0f * f});
        }
        Part("Weight", bunch, kit.rounded, Lit("Weight", 0xFF8FB1), {0, 0.06f, 0}, {0.16f, 0.12f, 0.16f});
        ++b;
    }

    // Flower pots at the front corners.
    const Vector3 pots[] = {{StageCentreX + 1.35f, 0, 1.2f}, {StageCentreX - 1.35f, 0, 1.2f}};
    for (const auto& at : pots) {
        Transform& pot = Models::Bone("Pot", garden, at).transform();
        Part("Pot", pot, kit.cylinder, Lit("Pot", 0xF4B6A0), {0, 0.18f, 0}, {0.4f, 0.36f, 0.4f});
        Part("Bush", pot, kit.sphere, leaf, {0, 0.48f, 0}, {0.5f, 0.4f, 0.5f});
        for (int i = 0; i < 3; ++i) {
            // Angles of 30, 150 and 270 degrees. The extra 0.06 in Z moves the blooms towards the
            // camera, so two end up 0.14 in front of the pot's centre and one 0.1 behind it.
            const float angle = Math::Deg2Rad * (120.0f * static_cast<float>(i) + 30.0f);
            Part("Bloom" + std::to_string(i), pot, kit.sphere, Lit("Bloom", Color::Hex(blossoms[i])),
                 {0.16f * std::cos(angle), 0.62f, 0.16f * std::sin(angle) + 0.06f}, Vector3{0.14f});
        }
    }
}

// ---- Interface ------------------------------------------------------------------------------

void BuildInterface(Relation::RelationScene& scene) {
    GameObject& canvas = Ui::CreateCanvas("Canvas");
    Props::FitOneLine(Props::LocalizedText(canvas, "Title", "RELATION_LEVEL_UP", {0.5f, 1}, {0, -150},
                                           {960, 120}, 80, Props::Rose, true));

    Image& card = Props::Picture(canvas, "Card", "RoundedRect", {0.5f, 1}, {0, -500}, {960, 560},
                                 Color::White.WithAlpha(0.9f), true);
    // The Animator goes on this element, so the clip paths Bar/Fill, Glow and Heart start here.
    // Those children must keep their names and nesting in step with GaugeController.
    GameObject& gauge = Ui::CreateElement("Gauge", card.gameObject());
    gauge.GetComponent<RectTransform>()->Stretch();
    auto& gaugeAnimator = gauge.AddComponent<Animator>();
    gaugeAnimator.SetController(GaugeController());
    gauge.AddComponent<AnimationEventTrigger>();

    Image& glow = Props::Picture(gauge, "Glow", "SoftParticle", {0.5f, 0.5f}, {0, 100}, {440, 440},
                                 Color::Hex(0xFFC2D6).WithAlpha(0));
    glow.gameObject().AddComponent<AnimatedImage>();
    // The clips only scale the heart, so it needs no AnimatedImage. The level number is its child
    // and swells with it.
    Image& heart = Props::Picture(gauge, "Heart", "Heart", {0.5f, 0.5f}, {0, 100}, {280, 280}, Props::Rose);
    Label& level = Props::Text(heart.gameObject(), "RelationLevelLabel", {0.5f, 0.5f}, {0, -6}, {240, 180},
                               120, Color::White, true);
    level.wrap = false;

    Image& bar = Props::Picture(gauge, "Bar", "GaugeFrame", {0.5f, 0.5f}, {0, -110}, {560, 68},
                                Color::Hex(0xE9DFF7), true);
    // 20 units smaller than the bar in both directions, which leaves 10 units of frame on each
    // side.
    Image& fill = Props::Picture(bar.gameObject(), "Fill", "GaugeFill", {0.5f, 0.5f}, {0, 0}, {540, 48},
                                 Color::Hex(0xFF8FB1));
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    // Equal to the first fill key of both clips, so the bar does not jump when the Animator takes
    // over.
    fill.fillAmount = 0.8f;
    fill.gameObject().AddComponent<AnimatedImage>();

    // A blue and a pink badge behind the portraits, which keep their own colours (a tint on
    // them would turn the skin grey).
    Props::Picture(gauge, "BoyBadge", "Circle", {0.5f, 0.5f}, {-375, -110}, {164, 164}, Color::Hex(0x9CCBFF));
    Props::Picture(gauge, "GirlBadge", "Circle", {0.5f, 0.5f}, {375, -110}, {164, 164}, Color::Hex(0xFFA8C5));
    Image& boyIcon =
        Props::Picture(gauge, "BoyIcon", "Circle", {0.5f, 0.5f}, {-375, -110}, {150, 150}, Color::White);
    Image& girlIcon =
        Props::Picture(gauge, "GirlIcon", "Circle", {0.5f, 0.5f}, {375, -110}, {150, 150}, Color::White);

    // Stage names are filled at run time; a long translation shrinks on its line first and takes
    // a second only past that. Their boxes fill the band between the couple's badges (which end
    // at -185) and the card's bottom edge (-280), so no name hangs off the card.
    Label& prev =
        Props::Text(gauge, "PrevRelationLabel", {0.5f, 0.5f}, {-250, -233}, {400, 92}, 46, Props::Ink);
    prev.lineSpacing = 0.9f;
    // The 64 units of the arrow fit the gap between the two names, which end at -50 and start at
    // 50.
    Props::Picture(gauge, "Arrow", "Arrow", {0.5f, 0.5f}, {0, -233}, {64, 64}, Props::Rose);
    Label& next =
        Props::Text(gauge, "NextRelationLabel", {0.5f, 0.5f}, {250, -233}, {400, 92}, 48, Props::Rose, true);
    next.lineSpacing = 0.9f;

    // Over everything, so a tap anywhere lands on it once it shows.
    GameObject& touch = Ui::CreateElement("TouchArea", canvas);
    touch.GetComponent<RectTransform>()->Stretch();
    // Invisible, but it is the graphic the scene receives as touchArea. The pill is a child of the
    // same element, so hiding that element hides both.
    auto& touchImage = touch.AddComponent<Image>();
    touchImage.color = Color::White.WithAlpha(0);
    Image& pill =
        Props::Picture(touch, "TapPill", "RoundedRect", {0.5f, 0}, {0, 220}, {760, 150}, Props::Rose, true);
    Props::FitOneLine(Props::LocalizedText(pill.gameObject(), "TapText", "RELATION_TAP_TO_CONTINUE",
                                           {0.5f, 0.5f}, {0, 0}, {720, 130}, 60, Color::White, true));
    // Repeats endlessly, 0.7 s up to 1.06 and 0.7 s back. The text is a child of the pill and
    // pulses with it.
    Tweens::Scale(pill.transform(), 1.06f, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    // The glow, the bar and its fill are not handed over, since the clips drive glow and fill
    // through gaugeAnimator.
    scene.touchArea = touchImage;
    scene.relationLevelLabel = level;
    scene.prevRelationLabel = prev;
    scene.nextRelationLabel = next;
    scene.boyIcon = boyIcon;
    scene.girlIcon = girlIcon;
    scene.gaugeAnimator = gaugeAnimator;
}

} // namespace

// Skins and effects come first because the builders check for effects by name when they run: an
// effect still unregistered then is left out without an error. The checks on the two names keep a
// second call from registering a drama again.
void RegisterRelationDramas() {
    Models::RegisterSkins();
    Models::RegisterEffects();
    if (!Prefabs::Has(RelationDramaPrefab)) {
        // The return type has to be spelled out, as a deduced one would drop the reference.
        Prefabs::Register({RelationDramaPrefab, [](Transform* parent) -> GameObject& {
                               return BuildDrama(parent);
                           }});
    }
    if (!Prefabs::Has(RelationDramaEngagedPrefab)) {
        Prefabs::Register({RelationDramaEngagedPrefab, [](Transform* parent) -> GameObject& {
                               return BuildEngagedDrama(parent);
                           }});
    }
}

void BuildRelation() {
    RegisterRelationDramas();
    auto& root = World::CreateGameObject("Relation");
    // The camera shares the stage's centre X, so the couple at 1.05 and -0.05 fall evenly on both
    // sides of the screen.
    Props::Camera(root, {StageCentreX, 2.0f, 7.6f}, {StageCentreX, 1.5f, -0.3f}, 40, Color::Hex(0xFCE3EE));
    Props::Lighting(root, {40, 205, 0});
    BuildGarden(root.transform());
    // The argument is evaluated first, so the component exists before the canvas does and gets its
    // references at the end of BuildInterface.
    BuildInterface(root.AddComponent<Relation::RelationScene>());
}

} // namespace Velmora::Content::Scenes
