/*
 * Builds the pour-drinks scene in code: two camera shots, the girl, the bar, the glass, the
 * pouring bottle, a particle fluid and the UI. Prefabs and the bottle icon are registered first,
 * because the build refers to them by name. The glass and pouring bottle come from the set's
 * builders and are then tied to one solver and emitter. The finished pieces are handed to the
 * scene component at the end. The input area, back button and both hints start hidden.
 */
#include "PourDrinks.h"

#include "content/models/Effects.h"
#include "content/models/Parts.h"
#include "content/models/Skins.h"
#include "content/scenes/PourDrinksSet.h"
#include "content/scenes/Props.h"
#include "content/ui/GameUi.h"
#include "engine/anim/Animator.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/particles/fluid/FluidParticleRenderer.h"
#include "engine/particles/fluid/FluidSolver.h"
#include "engine/render/camera/CameraBrain.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/render/sprites/SpriteCanvas.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/minigames/pourdrinks/PourDrinksScene.h"

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;
namespace Set = PourDrinksSet;

constexpr Vector3 BarCamPosition{-0.05f, 1.55f, -2.6f};
constexpr Vector3 BarCamTarget{0.1f, 1.15f, 0.4f};
// Position and target share x, so this shot looks at the fluid plane without turning sideways and
// only dips by 0.12 on the way.
constexpr Vector3 GlassCamPosition{-0.16f, Set::CounterTop + 0.5f, -1.95f};
constexpr Vector3 GlassCamTarget{-0.16f, Set::CounterTop + 0.38f, Set::FluidZ};
constexpr const char* BottleIconSprite = "PourBottleIcon";

SpritePtr DrawBottleIcon() {
    SpriteCanvas canvas(128, 128);
    // The three shapes overlap vertically, so their union reads as one bottle silhouette. It is
    // painted white so that a tint on the image shows as the drink's own colour.
    canvas.Paint(Color::White, [](Vector2 p) {
        return SdfShapes::Union(SdfShapes::Union(SdfShapes::RoundedBox(p, {64, 44}, {26, 36}, 12),
                                                 SdfShapes::Circle(p, {64, 78}, 24)),
                                SdfShapes::RoundedBox(p, {64, 104}, {9, 18}, 4));
    });
    return Sprite::Make(BottleIconSprite, canvas.ToTexture(BottleIconSprite));
}

// Built on the first call and shared afterwards. The controller has no transitions, so its states
// have to be started by name. "in" overshoots to 1.15 at 0.15 s before settling at 1.
std::shared_ptr<const AnimatorController> BackButtonAnimations() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto in = std::make_shared<AnimationClip>("in");
        in->AddScaleKey("", 0.0f, Vector3{0.0f})
            .AddScaleKey("", 0.15f, Vector3{1.15f})
            .AddScaleKey("", 0.25f, Vector3{1.0f});
        auto out = std::make_shared<AnimationClip>("out");
        // The event sits on the same time as the last key, so "OnOutFinish" comes when the button
        // has shrunk to nothing; change both times together.
        out->AddScaleKey("", 0.0f, Vector3{1.0f})
            .AddScaleKey("", 0.2f, Vector3{0.0f})
            .AddEvent(0.2f, "OnOutFinish");
        auto ctrl = std::make_shared<AnimatorController>("BackButton");
        ctrl->AddState("in", in);
        ctrl->AddState("out", out);
        return ctrl;
    }();
    return controller;
}

// A hint card above the banner strip.
GameObject& Hint(GameObject& layer, const char* name, const char* key, float y) {
    Image& card = Props::Picture(layer, name, "RoundedRect", {0.5f, 0}, {0, y}, {860, 150},
                                 Color::White.WithAlpha(0.92f), true);
    // The label is 800 by 130 inside a card of 860 by 150, which leaves a margin of 30 at the
    // sides and 10 above and below.
    Props::FitOneLine(Props::LocalizedText(card.gameObject(), "Label", key, {0.5f, 0.5f}, {0, 0}, {800, 130},
                                           58, Props::Ink, true));
    card.gameObject().SetActive(false);
    return card.gameObject();
}

} // namespace

void RegisterPourDrinksPrefabs() {
    Set::RegisterPrefabs();
    // Here rather than in the build, so the loading scene paints it off the main thread.
    if (!Sprites::Has(BottleIconSprite)) {
        Sprites::RegisterDeferred(BottleIconSprite, DrawBottleIcon);
    }
}

void BuildPourDrinks() {
    // Lives until the function returns, so every object made below and the wiring at the bottom
    // fall inside it.
    World::BuildScope scope;
    Models::RegisterSkins();
    Models::RegisterEffects();
    RegisterPourDrinksPrefabs();

    auto& root = World::CreateGameObject("PourDrinks");
    Transform& t = root.transform();
    auto& scene = root.AddComponent<Game::PourDrinks::PourDrinksScene>();
    scene.stageMaster = Game::PourDrinks::LoadStageMaster("PourDrinksStageMaster");

    // Starts with the same position, target and 40 degree view as BarCam, so the opening picture
    // already matches that shot.
    GameObject& camera = Props::Camera(root, BarCamPosition, BarCamTarget, 40.0f, Color::Hex(0xFBE3EC));
    auto& brain = camera.AddComponent<CameraBrain>();
    brain.defaultBlend = CameraBlend::Eased(Ease::InOutSine, 0.7f);
    Props::Lighting(root, {35, -30, 0});

    auto& manager = root.AddComponent<Game::VirtualCameraManager>();
    VirtualCamera& barCam = Props::Shot(t, "BarCam", BarCamPosition, BarCamTarget, 40.0f);
    VirtualCamera& glassCam = Props::Shot(t, "GlassCam", GlassCamPosition, GlassCamTarget, 38.0f);
    manager.cameras = {barCam, glassCam};
    barCam.SetPriority(99);

    auto& girl = Props::Character<GirlController>(t, "Girl", {0.55f, 0, 0.75f}, 180.0f);
    // Keeps her animations from moving her away from her place behind the counter.
    girl.applyRootMotion = false;
    girl.heartEffect = Props::Effect(Models::EffectNames::HeartLoop, girl.transform(), {0, 1.55f, 0});
    girl.angryEffect = Props::Effect(Models::EffectNames::AngerLoop, girl.transform(), {0.25f, 1.5f, 0});

    Set::BuildBar(t);
    Transform& row = Models::Bone("BottleRow", t, {0.0f, Set::CounterTop, Set::FluidZ - 0.05f}).transform();
    GameObject& glass = Set::BuildGlass(t);
    GameObject& bottle = Set::BuildSelectedBottle(t);
    auto& bottleCtrl = bottle.AddComponent<Game::PourDrinks::BottleController>();
    // The path must match the object names given in BuildSelectedBottle, since the result is
    // dereferenced directly.
    GameObject& mouth = bottle.transform().Find("Bottle/Mouth")->gameObject();
    bottleCtrl.emitter = *mouth.GetComponent<FluidEmitter>();
    // Index 0 takes about 0.83 s to tilt fully and index 1 half of that, about 0.42 s; the other
    // moves last equally long in both.
    bottleCtrl.anims = {Set::TiltAnimation(0), Set::TiltAnimation(1)};
    // Small: the particles show only as drops and splashes; the liquid's body and stream are meshes.
    mouth.GetComponent<FluidParticleRenderer>()->radiusScale = 1.1f;

    GameObject& fluid = World::CreateGameObject("Fluid", &t);
    fluid.transform().SetPosition({0, 0, Set::FluidZ});
    auto& solver = fluid.AddComponent<FluidSolver>();
    // The same constant sets the emitter's width to two radii, so the stream and the particles
    // scale together.
    solver.settings.particleRadius = Set::ParticleRadius;
    solver.settings.maxParticles = 1500;
    // Drops that miss the counter are removed once they are well under the floor, which lies near
    // y = 0.
    solver.settings.killBelowY = -1.0f;
    // The stream lands at about 3.3 units per second; faster than this is a squeezed particle
    // shot out of the pack, not liquid.
    solver.settings.maxSpeed = 4.5f;
    auto& handler = fluid.AddComponent<Game::PourDrinks::FluidCollisionEventHandler>();
    handler.solver = solver;
    // Needs the emitter assigned above. It also moves the stream under the glass, so the two are
    // shown and hidden together.
    Set::AddLiquidLook(glass, t, solver, *bottleCtrl.emitter);

    Ui::GameSceneUi ui = Ui::BuildGameSceneUi(scene, {.purposeKey = "POUR_PURPOSE"});
    GameObject& layer = *ui.playLayer;

    // Her wish: the bottle icon in the drink's colour and its name.
    // Far enough below the objective plate that the two never touch.
    Image& balloon = Props::Picture(layer, "Balloon", "RoundedRect", {0.5f, 1}, {200, -600}, {520, 300},
                                    Color::White, true);
    // A square turned by 35 degrees and centred 140 below the balloon's middle. The balloon ends
    // at 150, so a corner sticks out as the pointer.
    Image& tail = Props::Picture(balloon.gameObject(), "Tail", "RoundedRect", {0.5f, 0.5f}, {120, -140},
                                 {80, 80}, Color::White);
    tail.transform().SetLocalEulerAngles({0, 0, 35});
    // The icon spans x from -245 to -55 and the wish text from -40 to 240, so they stay 15 apart
    // and inside the balloon's half width of 260.
    Image& icon = Props::Picture(balloon.gameObject(), "BottleIcon", BottleIconSprite, {0.5f, 0.5f},
                                 {-150, 0}, {190, 190}, Color::White);
    Label& wish =
        Props::FitOneLine(Props::LocalizedText(balloon.gameObject(), "Wish", "VENDOR_DRINK_BLUE",
                                               {0.5f, 0.5f}, {100, 0}, {280, 150}, 68, Props::Ink, true));

    GameObject& input = Engine::Ui::CreateElement("PourInput", layer);
    input.GetComponent<RectTransform>()->Stretch();
    auto& catcher = input.AddComponent<Image>();
    // Fully transparent: the image is there to receive the hold, not to be seen.
    catcher.color = Color::Hex(0xFFFFFF, 0.0f);
    catcher.raycastTarget = true;
    input.SetActive(false);

    Image& back = Props::Picture(layer, "BackButton", "Circle", {0, 0}, {130, 400}, {150, 150}, Props::Rose);
    back.raycastTarget = true;
    Image& arrow =
        Props::Picture(back.gameObject(), "Arrow", "Arrow", {0.5f, 0.5f}, {0, 0}, {90, 90}, Color::White);
    arrow.transform().SetLocalEulerAngles({0, 0, 180});
    auto& backButton = back.gameObject().AddComponent<Game::PourDrinks::BackButton>();
    backButton.button = back.gameObject().AddComponent<Button>();
    auto& backAnimator = back.gameObject().AddComponent<Animator>();
    backAnimator.SetController(BackButtonAnimations());
    backButton.animator = backAnimator;
    back.gameObject().SetActive(false);

    // Both hints use the same height and size, so they cover each other if shown together.
    GameObject& tapHint = Hint(layer, "TapHint", "POUR_TAP_HINT", 620);
    GameObject& holdHint = Hint(layer, "HoldHint", "POUR_HOLD_HINT", 620);

    scene.cameraMgr = manager;
    scene.girlCtrl = girl;
    scene.bottleTemplate = Set::BottleTemplate;
    scene.bottleParent = row;
    // A row bottle's tap box is 0.2 wide, so this spacing leaves 0.01 between neighbours; below
    // 0.2 their boxes would overlap.
    scene.bottleSpace = 0.21f;
    scene.bottleLabelWidth = 0.092f; // the tag is 0.1 wide
    scene.glass = *glass.GetComponent<Game::PourDrinks::GlassController>();
    scene.selectedBottle = bottleCtrl;
    scene.fluidHandler = handler;
    scene.bottleIcon = icon;
    scene.bottleLabel = wish;
    scene.backButton = backButton;
    scene.inputDetector = catcher;
    scene.tutorialUIHold = holdHint;
    scene.tutorialUITap = tapHint;
    scene.clearDiff = 0.08f;
}

} // namespace Velmora::Content::Scenes
