/*
 * Assembles the flower-picking scene as one object tree: cameras, light, girl, planter, pot and
 * interface, with the scene component on its root. Skins, effects and prefabs are registered
 * first, because later steps ask for them by name. The objects are then created, and the closing
 * block hands references to them to the scene component. The tap prompt, the drag hint and the pot
 * start inactive, so they stay unseen until something activates them. Positions of the girl, pot
 * and cameras come from PickFlowerSet.
 */
#include "PickFlower.h"

#include "content/models/Effects.h"
#include "content/models/Skins.h"
#include "content/scenes/PickFlowerSet.h"
#include "content/scenes/Props.h"
#include "content/ui/ClaimOffer.h"
#include "content/ui/Conversation.h"
#include "content/ui/GameUi.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/camera/CameraBrain.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/minigames/pickflower/PickFlowerScene.h"

#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;
namespace Set = PickFlowerSet;

// Returns the full-screen catcher rather than the visible card, and that is what the scene keeps
// as its tapToStartUI. The button sits on the same stretched element, so a tap anywhere on the
// layer counts, not just one on the card.
Graphic& BuildTapToStart(GameObject& layer) {
    GameObject& tap = Engine::Ui::CreateElement("TapToStart", layer);
    tap.GetComponent<RectTransform>()->Stretch();
    auto& catcher = tap.AddComponent<Image>();
    catcher.color = Color::Hex(0x3A2240, 0.12f);
    catcher.raycastTarget = true;
    tap.AddComponent<Button>();
    Image& card = Props::Picture(tap, "Card", "RoundedRect", {0.5f, 0}, {0, 300}, {820, 170},
                                 Color::White.WithAlpha(0.92f), true);
    Props::FitOneLine(Props::LocalizedText(card.gameObject(), "Label", "TAP_TO_START", {0.5f, 0.5f}, {0, 0},
                                           {740, 150}, 62, Props::Ink, true));
    tap.SetActive(false);
    return catcher;
}

// Anchored to the bottom centre of the layer and raised by 640, so the hint keeps its distance
// from the lower edge whatever the screen's height.
GameObject& BuildDragHint(GameObject& layer) {
    GameObject& hint = Engine::Ui::CreateElement("DragHint", layer);
    auto* rect = hint.GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->sizeDelta = {900, 300};
    rect->SetAnchoredPosition({0, 640});
    Image& pill = Props::Picture(hint, "Pill", "RoundedRect", {0.5f, 0.5f}, {0, 110}, {820, 110},
                                 Color::White.WithAlpha(0.92f), true);
    Props::FitOneLine(Props::LocalizedText(pill.gameObject(), "Label", "PICK_FLOWER_DRAG", {0.5f, 0.5f},
                                           {0, 0}, {760, 100}, 50, Props::Ink, true));
    Image& arrow = Props::Picture(hint, "Arrow", "Arrow", {0.5f, 0.5f}, {0, -40}, {120, 120}, Props::Rose);
    arrow.transform().SetLocalEulerAngles({0, 0, -90});
    Tweens::LocalMoveY(arrow.transform(), 10.0f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    hint.SetActive(false);
    return hint;
}

} // namespace

void RegisterPickFlowerPrefabs() {
    Set::RegisterPrefabs();
}

void BuildPickFlower() {
    World::BuildScope scope;
    Models::RegisterSkins();
    Models::RegisterEffects();
    RegisterPickFlowerPrefabs();

    auto& root = World::CreateGameObject("PickFlower");
    Transform& t = root.transform();
    auto& scene = root.AddComponent<Game::PickFlower::PickFlowerScene>();
    scene.stageMaster = Game::PickFlower::StageMaster::Load();

    // Same position, target and 44 degree view as WideCam below, so the picture does not jump when
    // the virtual camera takes over.
    GameObject& camera =
        Props::Camera(root, Set::WideCamPosition, Set::WideCamTarget, 44, Color::Hex(0xCDEBFA));
    camera.AddComponent<CameraBrain>().defaultBlend = CameraBlend::Eased(Ease::InOutSine, 0.6f);
    Props::Lighting(root, {35, -25, 0});

    auto& manager = root.AddComponent<Game::VirtualCameraManager>();
    VirtualCamera& wide = Props::VirtualCam(t, "WideCam", Set::WideCamPosition, Set::WideCamTarget, 44);
    VirtualCamera& play = Props::VirtualCam(t, "FlowerCam", Set::PlayCamPosition, Set::PlayCamTarget, 50);
    VirtualCamera& face = Props::VirtualCam(t, "FaceCam", Set::FaceCamPosition, Set::FaceCamTarget, 40);
    manager.cameras = {wide, play, face};
    // The wide view opens the scene: its 99 outranks the 0 of the other two.
    wide.SetPriority(99);
    play.SetPriority(0);
    face.SetPriority(0);

    Set::BuildPlanter(t);
    // Turned half round to look towards negative z, where all three cameras stand.
    auto& girl = Props::Character<GirlController>(t, "Girl", Set::GirlAt, 180.0f);
    // Her animations must not carry her away from her place behind the planter.
    girl.applyRootMotion = false;
    girl.heartEffect = Props::Effect(Models::EffectNames::HeartLoop, girl.transform(), {0, 1.9f, 0});
    girl.angryEffect = Props::Effect(Models::EffectNames::AngerLoop, girl.transform(), {0.25f, 1.85f, 0});

    // The pot rides in front of the play camera, so its local z is its depth from the camera.
    GameObject& pot = Set::BuildPot(play.transform());
    pot.transform().SetLocalPosition(Set::PotInPlayCam);
    // The order matters: the local position is set first, then read back in world space and kept
    // while the world rotation is replaced. Without this the pot would lean with the play camera,
    // which looks down by about 22 degrees (0.98 down over 2.45 forward).
    pot.transform().SetPositionAndRotation(pot.transform().Position(), Quaternion(1, 0, 0, 0));
    pot.SetActive(false);

    Ui::GameSceneUi ui = Ui::BuildGameSceneUi(scene, {});
    GameObject& layer = *ui.playLayer;
    GameObject& balloonUI = Engine::Ui::CreateElement("FlowerBalloon", layer);
    balloonUI.GetComponent<RectTransform>()->Stretch();
    Game::MessageBalloon& balloon =
        Ui::BuildMessageBalloon(balloonUI, "Balloon", {.maxWidth = 900, .position = {0, -300}});
    // Placed on the canvas itself, unlike the prompt, balloon and hint, which belong to the play
    // layer.
    const Ui::ClaimOfferUi offer = Ui::BuildClaimOffer(*ui.canvas, {.name = "Flower",
                                                                    .offerKey = "PICK_FLOWER_OFFER",
                                                                    .claimKey = "PICK_FLOWER_CLAIM",
                                                                    .claimedKey = "PICK_FLOWER_CLAIMED",
                                                                    .icon = "IconHome"});

    scene.cameraMgr = manager;
    scene.girlCtrl = girl;
    scene.pot = pot;
    // BuildPlanter must have run by now, since it creates this object; the result is dereferenced
    // directly, so the name here and there must stay the same.
    scene.flowerRoot = *t.FindDeep("FlowerRoot");
    scene.tapToStartUI = BuildTapToStart(layer);
    scene.balloonUI = balloonUI;
    scene.balloon = balloon;
    scene.tutorialUI = BuildDragHint(layer);
    scene.flowerClaimUI = *offer.claimUI;
    scene.flowerClaimButton = *offer.claim;
    scene.noThanksLabel = *offer.noThanks;
    scene.flowerClaimedUI = *offer.claimed;
}

} // namespace Velmora::Content::Scenes
