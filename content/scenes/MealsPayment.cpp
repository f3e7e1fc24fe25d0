/*
 * Assembles the meal payment scene: the table, four camera views, the couple, a keypad terminal
 * with a card to swipe, and the interface. BuildMealsPayment creates these in dependency order and
 * then hands references to them to MealsPaymentScene, which runs on the root object. The card's
 * path runs from pointer events through CardDrag to CardSwipe, whose animator plays a clip that
 * slides the card's Model bone along the groove.
 */
#include "MealsPayment.h"

#include "content/models/Effects.h"
#include "content/models/Parts.h"
#include "content/models/Skins.h"
#include "content/scenes/KeypadTerminal.h"
#include "content/scenes/MealsPaymentSet.h"
#include "content/scenes/Props.h"
#include "content/ui/GameUi.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/camera/CameraBrain.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/minigames/mealspayment/GirlParticles.h"
#include "game/minigames/mealspayment/MealsPaymentScene.h"

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;
using Game::MealsPayment::Scripts::CardSwipe;
using Game::MealsPayment::Scripts::MealsPaymentScene;

// Length of the card's move clip. BuildCard divides by it as well to get moveRange, so both must
// keep using this constant or the card and the finger drift apart.
constexpr float SwipeSeconds = 0.9f;

std::shared_ptr<const AnimatorController> CardAnimations() {
    // Built on the first call and shared as const by later cards.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto rest = std::make_shared<AnimationClip>("Rest");
        // A single key at zero keeps the model at the start of the groove.
        rest->AddPositionKey("Model", 0.0f, {0, 0, 0});
        auto move = std::make_shared<AnimationClip>(CardSwipe::MoveState);
        // Clamp stops at the last key, so a card pulled all the way stays there and does not wrap
        // back to the start.
        move->wrapMode = ClipWrapMode::Clamp;
        // Linear, so a dragged card keeps pace with the finger.
        move->AddPositionKey("Model", 0.0f, {0, 0, 0})
            .AddPositionKey("Model", SwipeSeconds, {0, CardTravel, 0})
            .SetCurveInterpolation("Model", ClipProperty::Position, Interpolation::Linear);
        auto ctrl = std::make_shared<AnimatorController>("PaymentCard");
        ctrl->AddState("Rest", rest);
        // State and clip both take their name from CardSwipe's constant, so the spelling cannot
        // differ between them.
        ctrl->AddState(CardSwipe::MoveState, move);
        return ctrl;
    }();
    return controller;
}

// The card's pointer events, relayed to its swipe: a finger dragged up the groove pulls it through.
class CardDrag : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    Ref<CardSwipe> card;

    // Pointer handlers need an event system to call them. This does not touch card, which
    // BuildCard assigns after AddComponent has returned.
    void OnEnable() override { EventSystem::Ensure(); }
    void OnPointerDown(PointerEventData& /*eventData*/) override {
        if (card) {
            card->InitMouseData();
        }
    }
    void OnDrag(PointerEventData& /*eventData*/) override {
        // This is a direct call, so a disabled swipe has to be checked for here to keep the card
        // still. Press and release are passed on in either state.
        if (card && card->Enabled()) {
            card->Swipe();
        }
    }
    void OnPointerUp(PointerEventData& /*eventData*/) override {
        if (card) {
            card->FinishTouch();
        }
    }
};

CardSwipe& BuildCard(Transform& slot) {
    const auto& kit = Models::Kit();
    GameObject& card = World::CreateGameObject("PaymentCard", &slot);
    // The name must stay "Model", since the clips address their position curve by it. The animator
    // sits on the parent, and this bone is what moves.
    Transform& model = Models::Bone("Model", card.transform(), {0, 0, 0}).transform();
    // Held upright in the groove: long side along Y, the front towards -Z.
    Models::Part("Plastic", model, kit.rounded, Models::Lit("CardPlastic", 0xFFB3CB), {0, 0, 0},
                 {0.012f, 0.2f, 0.13f});
    // The plastic is 0.012 thick, so its face is at x 0.006. The stripe fills 0.006 to 0.008 and
    // lies on top of it, while the chip on the other side is sunk 0.001 into the plastic.
    Models::Part("Stripe", model, kit.box, Models::Lit("CardStripe", 0x4A3D63), {0.007f, 0, 0.035f},
                 {0.002f, 0.2f, 0.025f});
    Models::Part("Chip", model, kit.rounded, Models::Lit("CardChip", 0xFFD36B), {-0.007f, 0.04f, -0.03f},
                 {0.004f, 0.03f, 0.03f});
    auto& animator = card.AddComponent<Animator>();
    animator.SetController(CardAnimations());
    auto& swipe = card.AddComponent<CardSwipe>();
    swipe.animator = animator;
    // The finger is read on a plane about a unit in front of the camera; the terminal view stands
    // about 1.36 units from the card, so this keeps the card under the finger there.
    swipe.moveRange = CardTravel / SwipeSeconds / 1.36f;
    // A finger-sized grip on the card, moving with it.
    model.gameObject().AddComponent<BoxCollider>().size = {0.05f, 0.22f, 0.15f};
    model.gameObject().AddComponent<CardDrag>().card = swipe;
    return swipe;
}

// Pointers to objects in the play layer, not owned here. BuildMealsUi fills all of them, which
// lets BuildMealsPayment dereference them unchecked.
struct MealsUi {
    GameObject* purpose = nullptr;
    Label* secretText = nullptr;
    GameObject* swipeHint = nullptr;
};

MealsUi BuildMealsUi(GameObject& layer) {
    MealsUi ui;
    Image& card = Props::Picture(layer, "MealsPurpose", "RoundedRect", {0.5f, 1}, {0, -420}, {900, 250},
                                 Color::White.WithAlpha(0.94f), true);
    Props::Picture(card.gameObject(), "Icon", "Heart", {0, 0.5f}, {86, 0}, {96, 96}, Props::Rose);
    Label& text =
        Props::Text(card.gameObject(), "SecretText", {0.5f, 0.5f}, {50, 0}, {720, 220}, 60, Props::Ink, true);
    text.wrap = true;
    // The card starts hidden, with its icon and text already in place for when it is activated.
    card.gameObject().SetActive(false);
    ui.purpose = &card.gameObject();
    ui.secretText = &text;

    GameObject& hint = Engine::Ui::CreateElement("CardSwipeHint", layer);
    auto* rect = hint.GetComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the element's actual size and the position is
    // an offset from the layer's centre.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {200, 300};
    rect->SetAnchoredPosition({400, -120});
    Image& arrow = Props::Picture(hint, "Arrow", "Arrow", {0.5f, 0.5f}, {0, 0}, {150, 150}, Props::Rose);
    arrow.transform().SetLocalEulerAngles({0, 0, 90});
    // The arrow moves inside the hint, so the hint's own position stays free. It travels 60 units
    // in 0.5 seconds and back again, one second per cycle.
    Tweens::LocalMoveY(arrow.transform(), 60.0f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    ui.swipeHint = &hint;
    return ui;
}

VirtualCamera& Cam(Transform& parent, const char* name, const Vector3& at, const Vector3& target, float fov) {
    auto& cam = Props::VirtualCam(parent, name, at, target, fov);
    // All views start equal, so the one raised later in BuildMealsPayment decides what is shown
    // first.
    cam.SetPriority(0);
    return cam;
}

} // namespace

void RegisterMealsPaymentPrefabs() {
    Meals::RegisterPlacePrefabs();
}

void BuildMealsPayment() {
    // A named local lives until the function returns, so the scope ends after the last reference
    // has been wired.
    World::BuildScope scope;
    // Skins and effects are registered before the characters and Props::Effect calls below that
    // make use of them.
    Models::RegisterSkins();
    Models::RegisterEffects();
    RegisterMealsPaymentPrefabs();

    auto& root = World::CreateGameObject("MealsPayment");
    Transform& t = root.transform();
    auto& meal = root.AddComponent<MealsPaymentScene>();
    meal.stageMaster = Game::MealsPayment::StageMaster::Load();
    // Reads the table loaded on the line before, so the order matters.
    meal.secrets = meal.stageMaster.Codes();

    // The real camera starts with the same position, target and lens as TableCam, so the opening
    // view already matches the first virtual camera.
    GameObject& camera = Props::Camera(root, Meals::TableCamPosition, Meals::TableCamTarget,
                                       Meals::TableCamFov, Color::Hex(0xFFF1DC));
    auto& brain = camera.AddComponent<CameraBrain>();
    brain.defaultBlend = CameraBlend::Eased(Ease::InOutSine, 0.8f);
    Props::Lighting(root, {35, -30, 0});
    Meals::BuildTable(t);

    auto& manager = root.AddComponent<Game::VirtualCameraManager>();
    VirtualCamera& table =
        Cam(t, "TableCam", Meals::TableCamPosition, Meals::TableCamTarget, Meals::TableCamFov);
    // Camera 2 is not used by this scene; it keeps the numbering of the terminal and couple views.
    VirtualCamera& spare =
        Cam(t, "SpareCam", Meals::TableCamPosition, Meals::TableCamTarget, Meals::TableCamFov);
    VirtualCamera& terminal =
        Cam(t, "TerminalCam", Meals::TerminalCamPosition, Meals::TerminalCamTarget, Meals::TerminalCamFov);
    VirtualCamera& couple =
        Cam(t, "CoupleCam", Meals::CoupleCamPosition, Meals::CoupleCamTarget, Meals::CoupleCamFov);
    // The order is the numbering the scene's cameras go by, so add new views at the end.
    manager.cameras = {table, spare, terminal, couple};
    table.SetPriority(99);

    auto& boy = Props::Character<BoyController>(t, "Boy", Meals::BoyAt, 90.0f);
    auto& girl = Props::Character<GirlController>(t, "Girl", Meals::GirlAt, -90.0f);
    // With root motion off, animation clips cannot carry the two away from their places at the
    // table.
    boy.applyRootMotion = false;
    girl.applyRootMotion = false;
    girl.heartEffect = Props::Effect(Models::EffectNames::HeartLoop, girl.transform(), {0, 1.6f, 0});
    girl.angryEffect = Props::Effect(Models::EffectNames::AngerLoop, girl.transform(), {0.2f, 1.55f, 0});
    auto& particles = girl.gameObject().AddComponent<Game::MealsPayment::Scripts::GirlParticles>();
    // The girl's controller and GirlParticles share the same two effect instances, so a change
    // made through one shows for the other.
    particles.heart = girl.heartEffect;
    particles.angry = girl.angryEffect;

    const KeypadTerminal terminalModel =
        BuildKeypadTerminal(t, Meals::TerminalAt, Meals::TerminalEuler, &girl);
    // The card is parented to the terminal's slot and takes its place and tilt from it, so the
    // terminal has to be built first.
    CardSwipe& card = BuildCard(*terminalModel.cardSlot);

    Ui::GameSceneUi ui = Ui::BuildGameSceneUi(meal, {});
    // These controls go into the play layer that BuildGameSceneUi has just created.
    const MealsUi controls = BuildMealsUi(*ui.playLayer);

    // Wiring comes last, once everything the scene refers to exists. A new reference on
    // MealsPaymentScene has to be set here as well.
    meal.cameraManager = manager;
    meal.purpose = *controls.purpose;
    meal.secretText = *controls.secretText;
    meal.swipeUI = *controls.swipeHint;
    meal.pass = *terminalModel.keypad;
    meal.girlCtrl = girl;
    meal.boyCtrl = boy;
    meal._cardSwipe = card;
}

} // namespace Velmora::Content::Scenes
