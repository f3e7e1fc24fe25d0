/*
 * Assembles the can mini-game: registers its prefabs, creates cameras, characters and two separate
 * cans, then hands references to them to the scene component. One can is a plain mesh placed at
 * the boy's hand; the other is the flying one, built inactive around a bullet controller.
 * Registration comes first and the wiring last, since the wiring needs objects that exist by then.
 * Positions come from CanSet, so moving a mark there moves the matching object here.
 */
#include "Can.h"

#include "content/models/Effects.h"
#include "content/models/Skins.h"
#include "content/scenes/CanSet.h"
#include "content/scenes/OutdoorSets.h"
#include "content/scenes/Props.h"
#include "content/scenes/ThrowUi.h"
#include "content/ui/GameUi.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/camera/CameraBrain.h"
#include "engine/render/camera/VirtualCamera.h"
#include "game/minigames/can/CanRotateController.h"
#include "game/minigames/can/CanScene.h"
#include "game/toolkit/StageTable.h"

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;

constexpr Color CanAccent = Color::Hex(0xE8505B);
// The can crosses to the bin in about two seconds; a held drag moves it 0.014 * 60 = 0.84
// units per second sideways, enough to reach a bin a metre off the line or to get round a
// balloon.
constexpr float CanSpeed = 1.5f;
constexpr float CanSwipe = 0.014f;
// End over end in flight, upright again as it reaches the hole's plane.
constexpr Vector3 CanSpin{-260.0f, 0.0f, 0.0f};

// Three nested objects split the work: the root holds the bullet controller, the model under it
// the trigger and body, and the mesh under that the spin. Because the spin sits on the innermost
// object, tumbling does not turn the model that carries the trigger.
GameObject& BuildCanBullet(Transform& parent) {
    GameObject& root = World::CreateGameObject("CanBullet", &parent);
    root.transform().SetPosition(CanSet::CanStart);
    auto& bullet = root.AddComponent<Game::BulletController>();
    bullet.speed = CanSpeed;
    bullet.swipeSensibility = CanSwipe;

    GameObject& model = World::CreateGameObject("CanModel", &root.transform());
    auto& trigger = model.AddComponent<SphereCollider>();
    trigger.radius = 0.08f;
    trigger.isTrigger = true;
    auto& body = model.AddComponent<Rigidbody>();
    // Kinematic and without gravity, so the physics step does not pull the can off the path that
    // code gives it.
    body.isKinematic = true;
    body.useGravity = false;
    bullet.model = model.transform();
    GameObject& mesh = World::CreateGameObject("CanMesh", &model.transform());
    CanSet::BuildCanMesh(mesh.transform());
    mesh.AddComponent<Game::Can::CanRotateController>().speed = CanSpin;
    root.SetActive(false);
    return root;
}

} // namespace

void RegisterCanPrefabs() {
    CanSet::RegisterStagePrefabs();
}

void BuildCan() {
    World::BuildScope scope;
    Models::RegisterSkins();
    Models::RegisterEffects();
    RegisterCanPrefabs();

    auto& root = World::CreateGameObject("Can");
    Transform& t = root.transform();
    auto& scene = root.AddComponent<Game::Can::CanScene>();
    scene.stageMaster = Game::LoadStageMaster("CanStageMaster");

    GameObject& camera =
        Props::Camera(root, CanSet::WideCamPosition, CanSet::WideCamTarget, 42.0f, Color::Hex(0xE2F2F6));
    auto& brain = camera.AddComponent<CameraBrain>();
    brain.defaultBlend = CameraBlend::Eased(Ease::InOutSine, 0.7f);
    // The entry naming FlightCam takes 0.4 seconds against the default 0.7, so the view gets
    // behind the boy sooner.
    brain.customBlends.push_back({"", "FlightCam", CameraBlend::Eased(Ease::OutQuad, 0.4f)});
    Props::Lighting(root, {32, -40, 0});
    // The couple's own ground and sky, behind and under each stage's, for when the stage is
    // removed before the result.
    OutdoorSets::BuildPlace(World::CreateGameObject("BasePlace", &t).transform(), OutdoorSets::Noon());
    // Lowered by 0.01 so that its ground does not flicker against a stage's ground at the same
    // height. The lookup result is dereferenced unchecked, so both "BasePlace" strings must stay
    // equal.
    World::Find("BasePlace")->transform().SetLocalPosition({0, -0.01f, 0.3f});

    auto& manager = root.AddComponent<Game::VirtualCameraManager>();
    VirtualCamera& wide = Props::Shot(t, "WideCam", CanSet::WideCamPosition, CanSet::WideCamTarget, 42.0f);
    VirtualCamera& couple =
        Props::Shot(t, "CoupleCam", CanSet::CoupleCamPosition, CanSet::CoupleCamTarget, 44.0f);
    VirtualCamera& flight =
        Props::Shot(t, "FlightCam", CanSet::FlightCamPosition, CanSet::FlightCamTarget, 46.0f);
    manager.cameras = {wide, couple, flight};
    // The wide shot repeats the real camera's position, target and field of view, so the scene
    // opens without a camera move.
    wide.SetPriority(99);

    auto& boy = Props::Character<Game::ShootingBoyController>(t, "Boy", CanSet::BoyAt, 0.0f);
    auto& girl = Props::Character<GirlController>(t, "Girl", CanSet::GirlAt, -25.0f);
    boy.applyRootMotion = false;
    girl.applyRootMotion = false;
    girl.heartEffect = Props::Effect(Models::EffectNames::HeartLoop, girl.transform(), {0, 1.9f, 0});
    girl.angryEffect =
        Props::Effect(Models::EffectNames::AngerLoop, girl.transform(), {0.25f, 1.85f, 0});

    // This can hangs on the scene root and not on the boy, so CanInHand has to match his pose.
    GameObject& colaCan = World::CreateGameObject("ColaCan", &t);
    colaCan.transform().SetPosition(CanSet::CanInHand);
    CanSet::BuildCanMesh(colaCan.transform());

    GameObject& bullet = BuildCanBullet(t);

    Ui::GameSceneUi ui = Ui::BuildGameSceneUi(scene, {.purposeKey = "CAN_PURPOSE"});
    const ThrowUi::Controls controls = ThrowUi::Build(*ui.playLayer, "SWIPE_HINT_CAN", CanAccent);

    scene.cameraManager = manager;
    scene.boyCtrl = boy;
    scene.girlCtrl = girl;
    scene.colaCan = colaCan;
    scene.bulletCtrl = *bullet.GetComponent<Game::BulletController>();
    scene.tapToStartUI = *controls.tapToStart;
    scene.swipeUI = *controls.swipeHint;
}

} // namespace Velmora::Content::Scenes
