/*
 * Assembles the gift screen from simple shapes and interface pictures: a room corner, the girl
 * offering a box, a pedestal for the received look, and a canvas with an offer panel and a
 * received panel. BuildGift runs the helpers in order and stores references to their objects in
 * GiftScene. The received half (pedestal, both characters, second panel) is built up front but
 * left inactive, so the scene opens on the offer. Skins and effects have to be registered first,
 * because the box and the confetti are looked up by prefab name.
 */
#include "Gift.h"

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
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/progression/GiftGirlController.h"
#include "game/progression/GiftScene.h"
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
using Velmora::Scenes::Gift::GiftScene;

// Plays a pose on a character each time its model has loaded (the received skin is shown off).
class PoseOnLoad : public Component {
public:
    // Both fields have to be set before Start runs: Start copies them into the subscription, so a
    // later change to either has no effect.
    Ref<ModelController> character;
    std::string state;

    void Start() override {
        if (!character) {
            return;
        }
        // The callback keeps its own copies rather than this component, and tests the character
        // again on each load, since the reference may be empty by then. AddTo ties the
        // subscription to this component.
        Ref<ModelController> target = character;
        const std::string pose = state;
        character->OnSkinLoadedAsObservable()
            .Subscribe([target, pose] {
                if (target) {
                    target->PlayAnimation(pose, 0.0f);
                }
            })
            .AddTo(*this);
    }
};

// "Hidden" (scaled to nothing) until the trigger "GiftTrigger" pops the balloon open.
std::shared_ptr<const AnimatorController> BalloonController() {
    // Built on the first call and shared by later ones; it is handed out as const, so one user
    // can't alter it for another.
    static const auto controller = [] {
        auto hidden = std::make_shared<AnimationClip>("BalloonHidden");
        // One key is enough: the scale is zero at time 0 and no later key changes it.
        hidden->AddScaleKey("", 0, Vector3{0});
        auto pop = std::make_shared<AnimationClip>("BalloonPop");
        // The balloon overshoots and settles: from 0 to 1.12 at 0.22 s, back to 0.96 at 0.34 s,
        // then full size at 0.45 s. Starting at zero matches the hidden state, so the switch
        // between them shows no jump.
        pop->AddScaleKey("", 0, Vector3{0})
            .AddScaleKey("", 0.22f, Vector3{1.12f})
            .AddScaleKey("", 0.34f, Vector3{0.96f})
            .AddScaleKey("", 0.45f, Vector3{1});
        auto ctrl = std::make_shared<AnimatorController>("GiftBalloon");
        ctrl->AddTrigger("GiftTrigger");
        ctrl->AddState("Hidden", hidden);
        ctrl->AddState("Pop", pop);
        // A duration of 0 cuts straight to the pop; a blend from the hidden clip would flatten the
        // overshoot. No transition leads back, so the balloon stays open once triggered.
        ctrl->AddTransition("Hidden", "Pop").When("GiftTrigger").SetDuration(0);
        return ctrl;
    }();
    return controller;
}

// A wrapped box with a ribbon cross and a bow, about 0.3 units across.
GameObject& BuildBox(Transform& parent) {
    // A registered prefab is preferred; without one the box is put together from the parts below,
    // so the caller gets a box either way.
    if (Prefabs::Has(Models::EffectNames::GiftBox)) {
        return Instantiate(Prefabs::Get(Models::EffectNames::GiftBox), &parent);
    }
    const auto& kit = Kit();
    GameObject& box = Models::Bone("GiftBox", parent, {0, 0, 0});
    const auto paper = Lit("GiftPaper", 0xFF8FB1);
    const auto ribbon = Lit("GiftRibbon", 0xFFF1A8);
    Part("Body", box.transform(), kit.rounded, paper, {0, 0.13f, 0}, {0.3f, 0.24f, 0.3f});
    Part("Lid", box.transform(), kit.rounded, paper, {0, 0.27f, 0}, {0.33f, 0.07f, 0.33f});
    // The ribbon bars are 0.31 long against the body's 0.3, so their ends stand 0.005 out from
    // each side instead of sharing its surface and flickering.
    Part("RibbonX", box.transform(), kit.box, ribbon, {0, 0.15f, 0}, {0.31f, 0.27f, 0.06f});
    Part("RibbonZ", box.transform(), kit.box, ribbon, {0, 0.15f, 0}, {0.06f, 0.27f, 0.31f});
    for (int side : {-1, 1}) {
        Part(side < 0 ? "Bow_L" : "Bow_R", box.transform(), kit.sphere, ribbon,
             {0.06f * static_cast<float>(side), 0.33f, 0}, {0.1f, 0.07f, 0.06f});
    }
    return box;
}

// ---- The room corner -------------------------------------------------------------------------

void BuildRoomCorner(Transform& root) {
    const auto& kit = Kit();
    Transform& room = Models::Bone("RoomCorner", root, {0, 0, 0}).transform();
    Part("Floor", room, kit.plane, Lit("Floor", 0xF6DCC8), {0, 0, -2}, {14, 1, 14});
    // Thin strips from x = -3 to 3, one unit apart. Each is 0.004 high and centred at 0.002, so
    // its top lies just above the floor plane and stays visible.
    for (int i = 0; i < 7; ++i) {
        Part("Board" + std::to_string(i), room, kit.box, Lit("Board", 0xEFCFB6),
             {-3.0f + static_cast<float>(i), 0.002f, -2}, {0.03f, 0.004f, 14});
    }
    // The camera looks from +z, so each layer comes a little further forward: the wall's front
    // face is at -2.5, the wainscot's at -2.455 and the rail's at -2.41.
    Part("BackWall", room, kit.box, Lit("Wall", 0xDCD0F4), {0, 3, -2.6f}, {14, 6, 0.2f});
    Part("Wainscot", room, kit.box, Lit("Wainscot", 0xF3EEFC), {0, 0.45f, -2.48f}, {14, 0.9f, 0.05f});
    Part("Rail", room, kit.rounded, Lit("Rail", 0xFFFFFF), {0, 0.92f, -2.45f}, {14, 0.06f, 0.08f});

    // A round window with a heart sticker, and bunting along the wall.
    const auto frame = Lit("Frame", 0xFFFFFF);
    // The cylinders are tipped 90 degrees about X so their round faces look into the room. The sky
    // disc is 1.05 wide against the frame's 1.25 and sits slightly in front, which leaves a rim of
    // 0.1 all round.
    Part("WindowFrame", room, kit.cylinder, frame, {0.9f, 2.2f, -2.47f}, {1.25f, 0.06f, 1.25f}, {90, 0, 0});
    Part("WindowSky", room, kit.cylinder, Models::Flat("Sky", Color::Hex(0xBFE8FF)), {0.9f, 2.2f, -2.43f},
         {1.05f, 0.04f, 1.05f}, {90, 0, 0});
    Part("WindowCloud", room, kit.sphere, Models::Flat("WindowCloud", Color::White), {1.05f, 2.3f, -2.41f},
         {0.42f, 0.18f, 0.02f});
    GameObject& sticker = Models::BuildHeart("WindowHeart", &room, Color::Hex(0xFF8FB1));
    sticker.transform().SetLocalPosition({0.7f, 2.05f, -2.4f});
    // Turned half round, as the camera of this scene stands on the +z side.
    sticker.transform().SetLocalEulerAngles({0, 180, 0});
    sticker.transform().SetLocalScale({0.18f, 0.18f, 0.05f});
    const unsigned flags[] = {0xFF8FB1, 0xFFF1A8, 0x9CCBFF, 0xB7A3EE, 0x9FE0C4};
    // The flags hang 0.5 apart from x = -2.5 to 2.5 and follow a cosine: the middle one (x = 0) is
    // at 3.05 + 0.12 = 3.17, the outer ones (175 degrees) at about 2.93. The five colours repeat,
    // so flag 5 has the colour of flag 0.
    for (int i = 0; i < 11; ++i) {
        const float x = -2.5f + 0.5f * static_cast<float>(i);
        const float sag = 0.12f * std::cos(Math::Deg2Rad * (x * 70.0f));
        Part("Flag" + std::to_string(i), room, kit.cone, Lit("Flag", Color::Hex(flags[i % 5])),
             {x, 3.05f + sag, -2.45f}, {0.26f, 0.3f, 0.04f}, {180, 0, 0});
    }

    // A side table with a vase, a lamp and a plant.
    const auto wood = Lit("Wood", 0xE6B98F);
    Part("TableTop", room, kit.rounded, Lit("TableTop", 0xFFFFFF), {1.25f, 0.62f, -1.8f},
         {0.7f, 0.06f, 0.5f});
    Part("TableLeg", room, kit.cylinder, wood, {1.25f, 0.31f, -1.8f}, {0.1f, 0.62f, 0.1f});
    Part("TableFoot", room, kit.cylinder, wood, {1.25f, 0.02f, -1.8f}, {0.36f, 0.04f, 0.36f});
    Part("Vase", room, kit.cylinder, Lit("Vase", 0x9CCBFF), {1.15f, 0.76f, -1.8f}, {0.12f, 0.22f, 0.12f});
    Part("Bloom", room, kit.sphere, Lit("Bloom", 0xFF8FB1), {1.15f, 0.93f, -1.8f}, Vector3{0.16f});
    Part("BloomSmall", room, kit.sphere, Lit("BloomSmall", 0xFFF1A8), {1.08f, 0.9f, -1.74f}, Vector3{0.1f});
    Part("PlantPot", room, kit.cylinder, Lit("Pot", 0xF4B6A0), {-1.5f, 0.22f, -1.9f}, {0.4f, 0.44f, 0.4f});
    const auto leaves = Lit("Leaves", 0x9FD9AE);
    Part("PlantLeaves", room, kit.sphere, leaves, {-1.5f, 0.72f, -1.9f}, {0.6f, 0.66f, 0.6f});
    Part("PlantTop", room, kit.sphere, leaves, {-1.56f, 1.1f, -1.88f}, {0.38f, 0.42f, 0.38f});
    Part("Rug", room, kit.cylinder, Lit("Rug", 0xF9C5D8), {0, 0.01f, 0}, {2.6f, 0.02f, 1.8f});
    // Centred 0.005 higher than the outer rug at the same thickness, so the two tops don't
    // coincide.
    Part("RugInner", room, kit.cylinder, Lit("RugInner", 0xFFE3EC), {0, 0.015f, 0}, {2.0f, 0.02f, 1.3f});
}

// The pedestal and sparkles the received look is shown on.
GameObject& BuildReceivedStage(Transform& root) {
    const auto& kit = Kit();
    GameObject& stage = Models::Bone("ReceivedSkin", root, {0, 0, 0});
    // The top is at 0.05 + 0.05 = 0.1, the height at which BuildGift stands the two characters;
    // change both together.
    Part("Pedestal", stage.transform(), kit.cylinder, Lit("Pedestal", 0xFFFFFF), {0, 0.05f, 0},
         {1.2f, 0.1f, 1.2f});
    Part("PedestalRim", stage.transform(), kit.cylinder, Lit("PedestalRim", 0xFFC2D6), {0, 0.03f, 0},
         {1.34f, 0.06f, 1.34f});
    Transform& sparkles = Models::Bone("Sparkles", stage.transform(), {0, 0, 0}).transform();
    const auto shine = Models::Flat("Sparkle", Color::Hex(0xFFF1A8));
    // A ring of radius 0.85 with heights cycling through 0.5, 0.85 and 1.2 and sizes alternating
    // between 0.07 and 0.1. Sparkle 4, for example, is at 180 degrees: x = -0.85, height 0.85,
    // size 0.07.
    for (int i = 0; i < 8; ++i) {
        const float angle = Math::Deg2Rad * (45.0f * static_cast<float>(i));
        Part("Sparkle" + std::to_string(i), sparkles, kit.sphere, shine,
             {0.85f * std::cos(angle), 0.5f + 0.35f * static_cast<float>(i % 3), 0.85f * std::sin(angle)},
             Vector3{0.07f + 0.03f * static_cast<float>(i % 2)});
    }
    // FastBeyond360 makes the full turn count; the shortest way from 0 to 360 degrees would be no
    // movement. With linear speed and a restart at the same angle, the endless loop has no visible
    // seam.
    Tweens::LocalRotate(sparkles, {0, 360, 0}, 8.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    stage.SetActive(false);
    return stage;
}

// ---- Interface ------------------------------------------------------------------------------

Button& ClaimButton(GameObject& parent) {
    Image& image = Props::Picture(parent, "ClaimButton", "RoundedRect", {0.5f, 0}, {0, 300}, {660, 160},
                                  Props::Rose, true);
    // The picture has to accept taps itself, since the button is added to this same object.
    image.raycastTarget = true;
    Props::Picture(image.gameObject(), "VideoIcon", "IconVideo", {0, 0.5f}, {95, 0}, {86, 86}, Color::White);
    // The label is centred 45 to the right of the middle to make up for the video icon at the left
    // edge.
    Props::FitOneLine(Props::LocalizedText(image.gameObject(), "Label", "GIFT_CLAIM", {0.5f, 0.5f}, {45, 0},
                                           {480, 140}, 66, Color::White, true));
    auto& button = image.gameObject().AddComponent<Button>();
    // Yoyo plays the growth backwards on every second loop, so the button swells for 0.6 s and
    // shrinks for 0.6 s without a jump.
    Tweens::Scale(image.transform(), 1.05f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    return button;
}

// Builds two panels on one canvas, the offer shown and the received look hidden, and then gives
// the scene the parts it works with. The references are assigned last, once each part exists.
void BuildInterface(GiftScene& scene) {
    GameObject& canvas = Ui::CreateCanvas("Canvas");

    // The offer: the balloon, the skin picture, the claim button and "No, thanks".
    GameObject& claim = Ui::CreateElement("GiftClaim", canvas);
    // The panel fills the canvas, so pictures anchored to its top or bottom keep to the screen's
    // edges.
    claim.GetComponent<RectTransform>()->Stretch();
    Image& balloon = Props::Picture(claim, "GiftBalloon", "RoundedRect", {0.5f, 1}, {280, -250}, {500, 190},
                                    Color::White, true);
    Props::Picture(balloon.gameObject(), "Tail", "Circle", {0, 0}, {60, -10}, {50, 50}, Color::White);
    Props::Picture(balloon.gameObject(), "TailDot", "Circle", {0, 0}, {20, -50}, {26, 26}, Color::White);
    Props::LocalizedText(balloon.gameObject(), "Text", "GIFT_FOR_YOU", {0.5f, 0.5f}, {0, 0}, {460, 160}, 54,
                         Props::Ink, true);
    // The animator drives the scale of the whole balloon, so the tail and the text, being its
    // children, appear and grow with it.
    auto& balloonAnimator = balloon.gameObject().AddComponent<Animator>();
    balloonAnimator.SetController(BalloonController());

    Image& card = Props::Picture(claim, "SkinCard", "RoundedRect", {0.5f, 0}, {0, 590}, {330, 330},
                                 Color::White.WithAlpha(0.92f), true);
    // The box picture stands in until the skin's own picture is registered.
    Image& skin = Props::Picture(card.gameObject(), "GiftSkinImage", "GiftBox", {0.5f, 0.5f}, {0, 0},
                                 {290, 290}, Color::White);
    // Keeps a picture that isn't square from being stretched to the 290 by 290 frame.
    skin.preserveAspect = true;
    Button& button = ClaimButton(claim);
    Label& noThanks = Props::LocalizedText(claim, "NoThanksText", "RESULT_NO_THANKS", {0.5f, 0}, {0, 130},
                                           {520, 100}, 50, Props::Ink.WithAlpha(0.75f));
    // This is plain text without a button, so it has to be made tappable explicitly.
    noThanks.raycastTarget = true;

    // The received look: a title and "Tap to continue".
    GameObject& received = Ui::CreateElement("ReceiveGift", canvas);
    received.GetComponent<RectTransform>()->Stretch();
    Image& pill = Props::Picture(received, "TitlePill", "RoundedRect", {0.5f, 1}, {0, -190}, {820, 170},
                                 Color::White.WithAlpha(0.92f), true);
    Props::FitOneLine(Props::LocalizedText(pill.gameObject(), "Title", "GIFT_RECEIVED", {0.5f, 0.5f}, {0, 0},
                                           {780, 150}, 84, Props::Rose, true));
    Image& next = Props::Picture(received, "TapToNextText", "RoundedRect", {0.5f, 0}, {0, 220}, {760, 150},
                                 Props::Rose, true);
    // Like "No, thanks", this has no button; the picture itself takes the tap.
    next.raycastTarget = true;
    Props::FitOneLine(Props::LocalizedText(next.gameObject(), "Label", "GIFT_TAP_TO_NEXT", {0.5f, 0.5f},
                                           {0, 0}, {720, 130}, 60, Color::White, true));
    Tweens::Scale(next.transform(), 1.06f, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    received.SetActive(false);

    scene.giftSkinImage = skin;
    scene.claimButton = button;
    scene.noThanksText = noThanks;
    scene.giftClaimObject = claim;
    scene.receiveGiftObject = received;
    scene.tapToNextText = next;
    scene.giftBalloonAnimator = balloonAnimator;
}

// Makes a character strike the happy pose whenever its skin has loaded. A negative index from
// FindState means the shared controller has no such state; the character is then left in its usual
// animation.
void ShowOffOnLoad(GameObject& character, ModelController& controller) {
    if (Models::CharacterController()->FindState("HappyIdle") < 0) {
        return;
    }
    auto& pose = character.AddComponent<PoseOnLoad>();
    pose.character = controller;
    pose.state = "HappyIdle";
}

} // namespace

// Builds the whole scene under one "Gift" root. Registration comes first: the checks for the box
// and confetti prefabs further down depend on it.
void BuildGift() {
    Models::RegisterSkins();
    Models::RegisterEffects();
    auto& root = World::CreateGameObject("Gift");
    Props::Camera(root, {0, 1.45f, 5.6f}, {0, 0.45f, 0}, 40, Color::Hex(0xDCD0F4));
    Props::Lighting(root, {38, 200, 0});
    BuildRoomCorner(root.transform());
    auto& scene = root.AddComponent<GiftScene>();

    auto& her = Props::Character<GiftGirlController>(root.transform(), "GiftGirl", {0, 0, 0}, 0);
    GameObject& box = BuildBox(root.transform());
    box.transform().SetLocalPosition({0, -0.1f, 0.12f}); // from her hand once it moves there
    her.giftBox = box;
    scene.giftHerObject = her;

    scene.receivedSkinObject = BuildReceivedStage(root.transform());
    // She and he stand on the same spot of the pedestal, so showing both without moving one would
    // put them inside each other.
    auto& female = Props::Character<GirlController>(root.transform(), "GiftFemale", {0, 0.1f, 0}, 0);
    female.updateSkinAutomatically = true;
    ShowOffOnLoad(female.gameObject(), female);
    female.gameObject().SetActive(false);
    auto& male = Props::Character<BoyController>(root.transform(), "GiftMale", {0, 0.1f, 0}, 0);
    male.updateSkinAutomatically = true;
    ShowOffOnLoad(male.gameObject(), male);
    male.gameObject().SetActive(false);
    scene.giftFemaleObject = female.gameObject();
    scene.giftMaleObject = male.gameObject();
    // The template name is set only when the effect is registered; otherwise the scene keeps its
    // default.
    if (Prefabs::Has(Models::EffectNames::Confetti)) {
        scene.confettiTemplate = Models::EffectNames::Confetti;
    }

    BuildInterface(scene);
}

} // namespace Velmora::Content::Scenes
