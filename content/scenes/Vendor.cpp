/*
 * Assembles the vending-machine scene: cameras, couple, interface, her wish balloon and the button
 * panel, all connected to one VendorScene component. The panel is built with neutral placeholder
 * buttons; the stage prefab registered through VendorSet later finds it by name and gives the
 * buttons their drinks. BuildVendor therefore registers sprites and prefabs first, creates the
 * objects next and hands the references to the scene at the end. The names of the panel and its
 * children act as the contract between the two files.
 */
#include "Vendor.h"

#include "content/models/Effects.h"
#include "content/models/Skins.h"
#include "content/scenes/Props.h"
#include "content/scenes/ThrowUi.h"
#include "content/scenes/VendorSet.h"
#include "content/ui/GameUi.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/camera/CameraBrain.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/minigames/vendor/DrinkButton.h"
#include "game/minigames/vendor/VendorScene.h"
#include "game/toolkit/StageTable.h"

#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;
using VendorSet::CanColor;

// Tints the throw controls and the buttons' first look; the stage replaces it on the buttons with
// the drink's own colour.
constexpr Color Accent = Color::Hex(0x4F9DEB);

// World positions: the couple at the origin facing +Z, the machine 1.45 in front of them.
constexpr Vector3 WideCamPosition{-4.2f, 1.9f, -0.6f};
constexpr Vector3 WideCamTarget{0.0f, 1.0f, 0.7f};
// Seen from behind the couple, at z = -2.9, so that the machine's front is in view while a drink
// is chosen.
constexpr Vector3 PanelCamPosition{1.1f, 1.9f, -2.9f};
constexpr Vector3 PanelCamTarget{0.0f, 1.0f, 1.3f};
constexpr Vector3 DropCamPosition{1.7f, 1.3f, -0.9f};
constexpr Vector3 DropCamTarget{0.0f, 0.6f, 0.9f};
// Seen from in front of the couple, at z = 1.75 looking back, which shows their faces.
constexpr Vector3 EndCamPosition{-3.0f, 1.55f, 1.75f};
constexpr Vector3 EndCamTarget{0.0f, 1.0f, 0.1f};

// Her wish: a round balloon with the drink's badge and name. The scene pops it up mirrored
// (scale -1 on x), so the tail is drawn on the right to end up pointing left at her, and the
// contents are mirrored back to read the right way round.
RectTransform& BuildBalloon(GameObject& layer) {
    // The balloon hangs from the top centre of the layer, so its offset of -640 is measured
    // downwards from the upper edge and holds for screens of different heights.
    GameObject& balloon = Engine::Ui::CreateElement("Balloon", layer);
    auto* rect = balloon.GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->sizeDelta = {560, 330};
    rect->SetAnchoredPosition({190, -640});
    Image& tail =
        Props::Picture(balloon, "Tail", "RoundedRect", {0.5f, 0.5f}, {150, -150}, {90, 90}, Color::White);
    // Turning the square makes one corner the tip of the tail. Its centre is at y = -150 and the
    // body's lower edge at -165, so only the lower part sticks out.
    tail.transform().SetLocalEulerAngles({0, 0, 35});
    Image& body =
        Props::Picture(balloon, "Body", "RoundedRect", {0.5f, 0.5f}, {0, 0}, {560, 330}, Color::White, true);
    body.raycastTarget = false;
    GameObject& wish = Engine::Ui::CreateElement("Wish", balloon);
    wish.GetComponent<RectTransform>()->Stretch();
    wish.transform().SetLocalScale({-1, 1, 1});
    // Disc colour, badge and label key come from the same DrinkLook, so the three can't disagree
    // about the drink.
    const VendorSet::DrinkLook& blue = VendorSet::Look(CanColor::Blue);
    Props::Picture(wish, "Disc", "Circle", {0.5f, 0.5f}, {-150, 0}, {200, 200}, Color::Hex(blue.color));
    Props::Picture(wish, "Badge", blue.badgeSprite, {0.5f, 0.5f}, {-150, 0}, {130, 130}, Color::White);
    Props::FitOneLine(Props::LocalizedText(wish, "Label", blue.labelKey, {0.5f, 0.5f}, {100, 0}, {290, 150},
                                           72, Props::Ink, true));
    return *rect;
}

// The machine's panel: four slots in two rows above the banner strip; the stage gives each
// slot its drink (colour, badge, name) and hides those it does not use.
GameObject& BuildPanel(GameObject& layer) {
    // The stage looks this object up by the name "PurchaseDrinkUI". If it were renamed, the stage
    // would still build but leave the buttons unassigned.
    GameObject& panel = Engine::Ui::CreateElement("PurchaseDrinkUI", layer);
    auto* rect = panel.GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->sizeDelta = {1000, 560};
    rect->SetAnchoredPosition({0, 590});
    Image& title = Props::Picture(panel, "TitlePill", "RoundedRect", {0.5f, 1}, {0, 10}, {700, 110},
                                  Color::White.WithAlpha(0.92f), true);
    Props::FitOneLine(Props::LocalizedText(title.gameObject(), "Label", "VENDOR_CHOOSE", {0.5f, 0.5f}, {0, 0},
                                           {660, 100}, 56, Props::Ink, true));
    // The buttons are stacked at the panel's centre for now; the stage spreads them out once it
    // knows how many drinks it has. It reaches them as "DrinkButton0" and so on, with the children
    // "Badge/Shape" and "Name/Label", so these names and their nesting must stay.
    for (int i = 0; i < VendorSet::MaxButtons; ++i) {
        Image& button = Props::Picture(panel, "DrinkButton" + std::to_string(i), "RoundedRect", {0.5f, 0.5f},
                                       {0, 0}, {470, 225}, Accent, true);
        // Lets the picture receive presses for the Button added to it; the balloon's body has this
        // switched off because it is only shown.
        button.raycastTarget = true;
        button.gameObject().AddComponent<Button>();
        button.gameObject().AddComponent<Game::Vendor::DrinkButton>();
        Image& badge = Props::Picture(button.gameObject(), "Badge", "Circle", {0.5f, 0.5f}, {-140, 0},
                                      {165, 165}, Color::White);
        // The blue badge and name are placeholders that DroppingCan overwrites for the buttons in
        // use.
        Props::Picture(badge.gameObject(), "Shape", VendorSet::Look(CanColor::Blue).badgeSprite, {0.5f, 0.5f},
                       {0, 0}, {115, 115}, Accent);
        Image& name = Props::Picture(button.gameObject(), "Name", "RoundedRect", {0.5f, 0.5f}, {88, 0},
                                     {265, 120}, Color::White, true);
        Props::FitOneLine(Props::LocalizedText(name.gameObject(), "Label",
                                               VendorSet::Look(CanColor::Blue).labelKey, {0.5f, 0.5f}, {0, 0},
                                               {245, 110}, 54, Props::Ink, true));
    }
    // Starts hidden until the choice begins, which is why the stage has to search for it with
    // inactive objects included.
    panel.SetActive(false);
    return panel;
}

} // namespace

// Also registers the badge sprites, which the balloon and the panel refer to by name.
void RegisterVendorPrefabs() {
    VendorSet::RegisterStagePrefabs();
}

// Registration comes before any object that uses those names. The interface follows the characters
// and cameras, and the references are passed on once everything exists.
void BuildVendor() {
    World::BuildScope scope;
    Models::RegisterSkins();
    Models::RegisterEffects();
    RegisterVendorPrefabs();

    auto& root = World::CreateGameObject("Vendor");
    Transform& t = root.transform();
    auto& scene = root.AddComponent<Game::Vendor::VendorScene>();
    scene.stageMaster = Game::LoadStageMaster("VendorStageMaster");

    GameObject& camera = Props::Camera(root, WideCamPosition, WideCamTarget, 42.0f, Color::Hex(0xE2F2F6));
    auto& brain = camera.AddComponent<CameraBrain>();
    // Used for the moves between the shots below: an eased change with a duration of 0.8.
    brain.defaultBlend = CameraBlend::Eased(Ease::InOutSine, 0.8f);
    Props::Lighting(root, {30, 150, 0});

    auto& manager = root.AddComponent<Game::VirtualCameraManager>();
    VirtualCamera& wide = Props::Shot(t, "WideCam", WideCamPosition, WideCamTarget, 42.0f);
    VirtualCamera& panel = Props::Shot(t, "PanelCam", PanelCamPosition, PanelCamTarget, 44.0f);
    VirtualCamera& drop = Props::Shot(t, "DropCam", DropCamPosition, DropCamTarget, 46.0f);
    VirtualCamera& end = Props::Shot(t, "EndCam", EndCamPosition, EndCamTarget, 42.0f);
    manager.cameras = {wide, panel, drop, end};
    // Raises the wide shot above the others for the opening. It has the same position, target and
    // field of view, 42, as the camera itself, so both agree on the first view.
    wide.SetPriority(99);

    auto& boy = Props::Character<BoyController>(t, "Boy", VendorSet::BoyAt, 0.0f);
    auto& girl = Props::Character<GirlController>(t, "Girl", VendorSet::GirlAt, 10.0f);
    // With root motion off, the animations can't carry the two away from BoyAt and GirlAt, where
    // the shots expect them.
    boy.applyRootMotion = false;
    girl.applyRootMotion = false;
    // Both effects are children of the girl and so follow her; their offsets put them at about
    // head height, with the anger slightly to one side.
    girl.heartEffect = Props::Effect(Models::EffectNames::HeartLoop, girl.transform(), {0, 1.55f, 0});
    girl.angryEffect = Props::Effect(Models::EffectNames::AngerLoop, girl.transform(), {0.25f, 1.5f, 0});

    Ui::GameSceneUi ui = Ui::BuildGameSceneUi(scene, {.purposeKey = "VENDOR_PURPOSE"});
    const ThrowUi::Controls controls = ThrowUi::Build(*ui.playLayer, "VENDOR_CHOOSE", Accent);
    RectTransform& balloon = BuildBalloon(*ui.playLayer);
    // Must be in the play layer before a stage prefab is built, because the stage fills in the
    // buttons while it is being built.
    GameObject& buttons = BuildPanel(*ui.playLayer);

    // Hands over what the scene controls. The boy isn't passed on, as the scene is given only the
    // girl's controller here.
    scene.cameraManager = manager;
    scene.girlCtrl = girl;
    scene.tapToStartUI = *controls.tapToStart;
    scene.purchaseDrinkUI = buttons;
    scene.balloon = balloon;
}

} // namespace Velmora::Content::Scenes
