/*
 * Assembles the bee mini-game in code: cameras, the couple, the fork on the table, the fork that
 * flies and the on-screen controls. BuildBee registers the prefabs first, then builds the objects
 * under one root, and finally hands references to them to the BeeScene component, which runs the
 * game. There are two forks: a plain mesh lying on the table and a hidden bullet with a trigger,
 * and the scene receives both. Positions and camera shots come from BeeSet, so the set and the
 * framing share one source.
 */
#include "Bee.h"

#include "content/models/Effects.h"
#include "content/models/Skins.h"
#include "content/scenes/BeeSet.h"
#include "content/scenes/Props.h"
#include "content/scenes/ThrowUi.h"
#include "content/ui/GameUi.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/camera/CameraBrain.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/bee/BeeScene.h"
#include "game/toolkit/StageTable.h"

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;

constexpr Color ForkAccent = Color::Hex(0xFFB347);
// The fork's forward speed comes from remote configuration (bee_fork_speed, 0.7 by default); at
// 60 fps a held drag moves it 0.012 * 60 = 0.72 units per second sideways, so a finger can
// cross the bee's whole flight area during the three seconds the fork takes to get there.
constexpr float ForkSwipe = 0.012f;

// She sits beside him (the scene only tells the boy to sit).
class SitWhenLoaded : public Component {
public:
    Ref<ModelController> model;
    void Start() override {
        if (!model) {
            return;
        }
        // The pose has to wait for the skin, so it is played from the loaded event. The model is
        // checked again inside because the callback runs later, and the subscription is tied to
        // this component.
        model->OnSkinLoadedAsObservable()
            .Subscribe([this] {
                if (model) {
                    model->PlayAnimation("SittingIdle", 0);
                }
            })
            .AddTo(*this);
    }
};

GameObject& BuildForkBullet(Transform& parent) {
    GameObject& root = World::CreateGameObject("ForkBullet", &parent);
    root.transform().SetPosition(BeeSet::ForkStart);
    auto& bullet = root.AddComponent<Game::BulletController>();
    bullet.swipeSensibility = ForkSwipe;

    GameObject& model = World::CreateGameObject("ForkModel", &root.transform());
    // The sphere sits at the front of the fork: centre 0.08 and radius 0.07 cover z 0.01 to 0.15,
    // which ends where the tines of BuildForkMesh end.
    auto& trigger = model.AddComponent<SphereCollider>();
    trigger.radius = 0.07f;
    trigger.center = {0, 0, 0.08f};
    trigger.isTrigger = true;
    auto& body = model.AddComponent<Rigidbody>();
    // Kinematic and without gravity, so scripts alone move the fork while it can still take part
    // in trigger contacts.
    body.isKinematic = true;
    body.useGravity = false;
    bullet.model = model.transform();
    // The mesh is a child of its own so that the endless spin below turns only the visible part
    // and leaves the trigger and the bullet's transforms alone.
    GameObject& mesh = World::CreateGameObject("ForkMesh", &model.transform());
    BeeSet::BuildForkMesh(mesh.transform());
    // A slow spin about its own length, so the flying fork glints.
    Tweens::LocalRotate(mesh.transform(), {0, 0, 360}, 0.9f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    root.SetActive(false);
    return root;
}

} // namespace

void RegisterBeePrefabs() {
    BeeSet::RegisterStagePrefabs();
}

void BuildBee() {
    World::BuildScope scope;
    Models::RegisterSkins();
    Models::RegisterEffects();
    RegisterBeePrefabs();

    auto& root = World::CreateGameObject("Bee");
    Transform& t = root.transform();
    auto& scene = root.AddComponent<Game::Bee::BeeScene>();
    scene.stageMaster = Game::LoadStageMaster("BeeStageMaster");

    // Uses the same position, target and 40.0f as CoupleCam below, so the opening picture already
    // matches that shot.
    GameObject& camera =
        Props::Camera(root, BeeSet::CoupleCamPosition, BeeSet::CoupleCamTarget, 40.0f, Color::Hex(0xE2F2F6));
    auto& brain = camera.AddComponent<CameraBrain>();
    brain.defaultBlend = CameraBlend::Eased(Ease::InOutSine, 0.8f);
    // Going to FlightCam has its own blend of 0.45 seconds, quicker than the 0.8-second default.
    brain.customBlends.push_back({"", "FlightCam", CameraBlend::Eased(Ease::OutQuad, 0.45f)});
    Props::Lighting(root, {32, -40, 0});

    auto& manager = root.AddComponent<Game::VirtualCameraManager>();
    VirtualCamera& couple =
        Props::Shot(t, "CoupleCam", BeeSet::CoupleCamPosition, BeeSet::CoupleCamTarget, 40.0f);
    VirtualCamera& aim = Props::Shot(t, "AimCam", BeeSet::AimCamPosition, BeeSet::AimCamTarget, 46.0f);
    VirtualCamera& flight =
        Props::Shot(t, "FlightCam", BeeSet::FlightCamPosition, BeeSet::FlightCamTarget, 44.0f);
    manager.cameras = {couple, aim, flight};
    couple.SetPriority(99);

    Transform& fork = BeeSet::BuildSeats(t);
    auto& boy = Props::Character<Game::ShootingBoyController>(t, "Boy", BeeSet::BoyAt, 0.0f);
    auto& girl = Props::Character<GirlController>(t, "Girl", BeeSet::GirlAt, 0.0f);
    // Root motion is off for both, so their clips cannot carry them away from the bench.
    boy.applyRootMotion = false;
    girl.applyRootMotion = false;
    root.AddComponent<SitWhenLoaded>().model = girl;
    girl.heartEffect = Props::Effect(Models::EffectNames::HeartLoop, girl.transform(), {0, 1.55f, 0});
    girl.angryEffect =
        Props::Effect(Models::EffectNames::AngerLoop, girl.transform(), {0.25f, 1.5f, 0});

    GameObject& bullet = BuildForkBullet(t);

    Ui::GameSceneUi ui = Ui::BuildGameSceneUi(scene, {.purposeKey = "BEE_PURPOSE"});
    // Needs the play layer, so the general game UI must be built before it.
    const ThrowUi::Controls controls = ThrowUi::Build(*ui.playLayer, "SWIPE_HINT_FORK", ForkAccent);

    scene.cameraManager = manager;
    scene.boyCtrl = boy;
    scene.girlCtrl = girl;
    scene.fork = fork;
    // Relies on BuildForkBullet having put the controller on the root it returns, not on the
    // ForkModel child.
    scene.bulletCtrl = *bullet.GetComponent<Game::BulletController>();
    scene.tapToStartUI = *controls.tapToStart;
    scene.swipeUI = *controls.swipeHint;
}

} // namespace Velmora::Content::Scenes
