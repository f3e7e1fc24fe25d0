/*
 * Registers one prefab per stage row and assembles the scene around them: cameras, light, the two
 * surroundings, the detector and the touch hints. The lots are not built here; each is built when
 * its prefab is instantiated, and that builder then looks up the play and clear cameras by name
 * and moves them to suit the lot. References to the finished parts are handed to the
 * ExitParkingScene component on the root.
 */
#include "ExitParking.h"

#include "content/models/Skins.h"
#include "content/scenes/ExitParkingSet.h"
#include "content/scenes/Props.h"
#include "content/ui/GameUi.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/camera/CameraBrain.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/minigames/exitparking/ExitParkingScene.h"

#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;
using Game::ExitParking::ExitParkingScene;
using Game::ExitParking::StageMaster;

constexpr float HintY = 330; // above the banner strip

// Both hints share one spot at the bottom centre, so showing them together would overlap them.
// Each starts hidden and is later reached through the reference returned here.
GameObject& Hint(GameObject& layer, const char* name, const char* key, const char* icon, const Color& tint) {
    Image& pill = Props::Picture(layer, name, "RoundedRect", {0.5f, 0}, {0, HintY}, {900, 150},
                                 Color::White.WithAlpha(0.94f), true);
    Props::Picture(pill.gameObject(), "Icon", icon, {0, 0.5f}, {90, 0}, {90, 90}, tint);
    Props::FitOneLine(Props::LocalizedText(pill.gameObject(), "Label", key, {0.5f, 0.5f}, {50, 0}, {700, 130},
                                           50, Props::Ink, true));
    pill.gameObject().SetActive(false);
    return pill.gameObject();
}

// Starts level with the other cameras at priority 0, so raising the priority of one is enough to
// select it.
VirtualCamera& Cam(Transform& parent, const char* name, const Vector3& at, const Vector3& target, float fov) {
    auto& cam = Props::VirtualCam(parent, name, at, target, fov);
    cam.SetPriority(0);
    return cam;
}

} // namespace

void RegisterExitParkingPrefabs() {
    const StageMaster master = StageMaster::Load();
    for (const auto& stage : master.stages) {
        if (Prefabs::Has(stage.prefab)) {
            continue;
        }
        // Copied out of the row and captured by value, because the prefab is built after master
        // has gone out of scope; a captured reference would dangle.
        const Game::ExitParking::Lot lot = stage.lot;
        const std::string name = stage.prefab;
        Prefabs::Register({name, [lot, name](Transform* parent) -> GameObject& {
                               // The play and clear views frame this lot's size.
                               if (GameObject* play = World::Find("PlayCam")) {
                                   if (GameObject* clear = World::Find("ClearCam")) {
                                       ExitParkingSet::PlaceCameras(lot, play->transform(),
                                                                    clear->transform());
                                   }
                               }
                               return ExitParkingSet::BuildLot(lot, name, parent);
                           }});
    }
}

void BuildExitParking() {
    World::BuildScope scope;
    Models::RegisterSkins();
    RegisterExitParkingPrefabs();

    auto& root = World::CreateGameObject("ExitParking");
    Transform& t = root.transform();
    auto& parking = root.AddComponent<ExitParkingScene>();
    parking.stageMaster = StageMaster::Load();

    const Vector3 openingAt{0, 30, -38};
    // Same place, target and 40-degree view as OpeningCam below, so the first picture needs no
    // blend.
    GameObject& camera = Props::Camera(root, openingAt, {0, 0, 4}, 40, Color::Hex(0xCFE8FF));
    camera.AddComponent<CameraBrain>().defaultBlend = CameraBlend::Eased(Ease::InOutSine, 1.0f);
    Props::Lighting(root, {55, -25, 0});

    auto& manager = root.AddComponent<Game::VirtualCameraManager>();
    VirtualCamera& opening = Cam(t, "OpeningCam", openingAt, {0, 0, 4}, 40);
    VirtualCamera& play = Cam(t, "PlayCam", {0, 40, -20}, {0, 0, 0}, 40);
    VirtualCamera& clear = Cam(t, "ClearCam", {0, 20, -20}, {0, 0, 0}, 40);
    manager.cameras = {opening, play, clear};
    // The only camera set above 0 here, so the opening view leads at the start.
    opening.SetPriority(99);

    GameObject& probe = World::CreateGameObject("CarAreaDetector", &t);
    parking._detector = probe.AddComponent<Game::ExitParking::CarAreaDetector>();

    // Both surroundings occupy the same ground, so the riverside is switched off until its stage
    // asks for it.
    parking.envs = {ExitParkingSet::BuildTown(t), ExitParkingSet::BuildRiverside(t)};
    parking.envs[1]->SetActive(false);

    Ui::GameSceneUi ui =
        Ui::BuildGameSceneUi(parking, {.purposeKey = "EXIT_PARKING_PURPOSE", .canBeLost = false});
    GameObject& blocker = Engine::Ui::CreateElement("OverAll", *ui.playLayer);
    blocker.GetComponent<RectTransform>()->Stretch();
    auto& catcher = blocker.AddComponent<Image>();
    // Fully transparent yet still a raycast target: while active it catches touches across the
    // layer without being seen.
    catcher.color = Color::White.WithAlpha(0.0f);
    catcher.raycastTarget = true;
    blocker.SetActive(false);
    GameObject& swipe = Hint(*ui.playLayer, "SwipeHint", "EXIT_PARKING_SWIPE", "Arrow", Props::Rose);
    GameObject& avoid = Hint(*ui.playLayer, "AvoidHint", "EXIT_PARKING_AVOID", "Cross", Color::Hex(0xE46A5E));
    Tweens::PunchScale(swipe.transform(), {0.04f, 0.04f, 0}, 1.0f, 2, 0.5f).SetLoops(-1);

    parking.cameraManager = manager;
    parking.swipeUI = swipe;
    parking.avoidUI = avoid;
    parking.overAll = blocker;
}

} // namespace Velmora::Content::Scenes
