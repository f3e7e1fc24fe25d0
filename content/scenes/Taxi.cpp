/*
 * Builds the two driving levels from one template: the scene type, root name, stage table,
 * destination and purpose text differ, the rest is shared. Each public builder opens a build
 * scope, registers skins and effects, loads its stages and hands them to BuildDrive. That makes
 * the camera, light and car first, then the two virtual cameras that follow the car, then the UI,
 * and last wires the parts into the scene component. The car carries both the normal cab and the
 * bonus limo with a couple seated in each, so changing cars is a matter of which one is active.
 */
#include "Taxi.h"

#include "content/models/Cars.h"
#include "content/models/Effects.h"
#include "content/models/Skins.h"
#include "content/scenes/DriveSet.h"
#include "content/scenes/Props.h"
#include "content/ui/BonusOffer.h"
#include "content/ui/GameUi.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/camera/CameraBrain.h"
#include "engine/render/camera/PathFollower.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/minigames/taxi/TaxiScene.h"
#include "game/minigames/taxitopark/TaxiToParkScene.h"
#include "game/toolkit/ParticleEnhancer.h"
#include "game/toolkit/TagName.h"

#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;

// The car: 0 to top speed in 0.6 s of holding (36 frames at 60 fps); let go and it rolls about
// 1.5 units before it stands, so a player can stop short of a crossing they see coming.
constexpr float MaxSpeed = 9.0f;
// Speed gained per frame, not per second: 36 * 0.25 = 9. Doubling it would halve the time to top
// speed.
constexpr float Acceleration = 0.25f;
// High behind the car, so the crossing road and the cars coming along it show well ahead.
constexpr Vector3 ChaseOffset{0, 18, -11};
constexpr Vector3 ChaseLookAhead{0, 0, 9};
constexpr float ChaseFov = 54.0f;
// Beside and behind the car as it pulls up, the destination beyond it.
constexpr Vector3 ArrivalOffset{-4.2f, 3.0f, -4.6f};

// Filled by position in BuildTaxi and BuildTaxiToPark. The first three fields share one type, so a
// changed order would still compile and put a text key where a name belongs.
struct DriveOptions {
    const char* sceneName;
    const char* table;
    const char* purposeKey;
    Drive::End end;
};

// Puts a couple into one car body and hands them back through the two references. BuildCar calls
// it once per body, so cab and limo each have their own pair. Root motion is off so that a clip
// cannot slide a character out of the seat; the body they are parented to carries them.
void Seat(Transform& body, Ref<BoyController>& boy, Ref<GirlController>& girl) {
    auto& driver = Props::Character<BoyController>(body, "Boy", Models::DriverSeat, 0.0f);
    auto& passenger = Props::Character<GirlController>(body, "Girl", Models::PassengerSeat, 0.0f);
    driver.applyRootMotion = false;
    passenger.applyRootMotion = false;
    boy = driver;
    girl = passenger;
}

// The returned controller sits on the "PlayerCar" object, which owns the follower, collider and
// both car bodies. BuildDrive aims the cameras at that object, so they keep their target whichever
// body is showing.
Game::Taxi::PlayerCarController& BuildCar(Transform& root) {
    GameObject& car = World::CreateGameObject("PlayerCar", &root);
    car.SetTag(std::string(TagName::Player));
    auto& cart = car.AddComponent<PathFollower>();
    // After the controller set this frame's speed, so the car answers the finger at once.
    cart.updateMethod = PathFollowerUpdate::LateUpdate;
    // One box serves cab and limo alike. Its centre is half its height up, so it reaches from 0 to
    // 1.2 above the car's origin. As a trigger on a kinematic body it reports overlaps without
    // pushing anything, and neither gravity nor a hit can move the car off its path.
    auto& box = car.AddComponent<BoxCollider>();
    box.size = {1.8f, 1.2f, 3.4f};
    box.center = {0, 0.6f, 0};
    box.isTrigger = true;
    auto& body = car.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    body.mass = 1.6f;
    auto& ctrl = car.AddComponent<Game::Taxi::PlayerCarController>();
    ctrl.maxSpeed = MaxSpeed;
    ctrl.acceleration = Acceleration;

    GameObject& cab = Models::BuildTaxiCab(&car.transform());
    Seat(cab.transform(), ctrl.boyCtrl, ctrl.girlCtrl);
    GameObject& limo = Models::BuildBonusLimo(&car.transform());
    // The limo's couple hangs under its "Body" child, not under the limo itself. The result of
    // Find is dereferenced at once, so that child must keep its name.
    Seat(*limo.transform().Find("Body"), ctrl.boyBonusCtrl, ctrl.girlBonusCtrl);
    // The cab is what the level starts with; both bodies stand at the same place and would overlap
    // if both were active.
    limo.SetActive(false);
    ctrl.normalCar = cab;
    ctrl.bonusCar = limo;

    // An effect that cannot be made comes back as null; its reference on the controller is then
    // left unset and the car is built without it.
    if (GameObject* hearts = Props::Effect(Models::EffectNames::HeartLoop, car.transform(), {0, 2.4f, 0})) {
        auto& enhancer = hearts->AddComponent<Game::ParticleEnhancer>();
        if (auto* ps = hearts->GetComponentInChildren<ParticleSystem>(true)) {
            enhancer.emission = *ps;
        }
        ctrl.heartEffect = *hearts;
    }
    if (GameObject* anger = Props::Effect(Models::EffectNames::AngerLoop, car.transform(), {0, 2.2f, 0})) {
        ctrl.angryEffect = *anger;
    }
    return ctrl;
}

// "Hold to drive" with a pulsing press mark, under the task text where it hides no traffic.
GameObject& BuildTutorial(GameObject& layer) {
    GameObject& hint = Engine::Ui::CreateElement("TaxiTutorial", layer);
    auto* rect = hint.GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->sizeDelta = {940, 150};
    // The 140-high pill is centred 520 below the top edge and spans 450 to 590, clear of the task
    // text's card, which ends at 425.
    rect->SetAnchoredPosition({0, -520});
    Image& pill = Props::Picture(hint, "Pill", "RoundedRect", {0.5f, 0.5f}, {0, 0}, {940, 140},
                                 Color::White.WithAlpha(0.92f), true);
    pill.raycastTarget = false;
    // A fingertip's dot with a ring pulsing out of it: press and hold.
    Image& dot =
        Props::Picture(pill.gameObject(), "PressDot", "Circle", {0, 0.5f}, {80, 0}, {56, 56}, Props::Rose);
    dot.raycastTarget = false;
    Image& ring =
        Props::Picture(dot.gameObject(), "PressRing", "Ring", {0.5f, 0.5f}, {0, 0}, {100, 100}, Props::Rose);
    ring.raycastTarget = false;
    // The ring swings between full size and 0.6, one second there and back. At its smallest it is
    // 100 * 0.6 = 60 wide, still outside the 56-wide dot.
    Tweens::Scale(ring.transform(), 0.6f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    // Shifted 60 to the right to clear the press mark: in the 940-wide pill the label starts at
    // 470 + 60 - 380 = 150, and the ring ends at 80 + 50 = 130.
    Props::FitOneLine(Props::LocalizedText(pill.gameObject(), "Label", "TAXI_TUTORIAL", {0.5f, 0.5f}, {60, 0},
                                           {760, 120}, 52, Props::Ink, true));
    hint.SetActive(false);
    return hint;
}

// A soft card behind the task text, so it reads over a night road as well as a sunny one; it
// goes when the text goes.
void PurposeBacking(GameObject& layer, const Ref<GameObject>& purpose) {
    Image& card = Props::Picture(layer, "PurposeBacking", "RoundedRect", {0.5f, 1}, {0, -360}, {940, 130},
                                 Color::White.WithAlpha(0.72f), true);
    card.raycastTarget = false;
    // The lambda keeps its own copy of the reference, as it goes on being asked after this call.
    // The copy is taken now, so purpose must already be set; an empty reference counts as hidden.
    Props::ShowWhile(layer, card.gameObject(), [purpose] { return purpose && purpose->ActiveSelf(); });
}

template <class Scene> void BuildDrive(const DriveOptions& options, Game::StageMaster stages) {
    auto& root = World::CreateGameObject(options.sceneName);
    Transform& t = root.transform();
    auto& scene = root.AddComponent<Scene>();
    scene.stageMaster = std::move(stages);

    // The camera starts at the chase camera's offset and view angle. With the car at the origin
    // the two poses agree, so the first picture needs no blend.
    GameObject& camera = Props::Camera(root, ChaseOffset, ChaseLookAhead, ChaseFov, Color::Hex(0xCDE7F7));
    auto& brain = camera.AddComponent<CameraBrain>();
    brain.defaultBlend = CameraBlend::Eased(Ease::InOutSine, 1.0f);
    Props::Lighting(root, {50, -30, 0});

    Game::Taxi::PlayerCarController& car = BuildCar(t);

    auto& manager = root.AddComponent<Game::VirtualCameraManager>();
    auto& chase = World::CreateGameObject("ChaseCam", &t).AddComponent<VirtualCamera>();
    chase.follow = car.transform();
    chase.followOffset = ChaseOffset;
    chase.lookAt = car.transform();
    chase.lookAtOffset = ChaseLookAhead;
    chase.fieldOfView = ChaseFov;
    auto& arrival = World::CreateGameObject("ArrivalCam", &t).AddComponent<VirtualCamera>();
    arrival.follow = car.transform();
    arrival.followOffset = ArrivalOffset;
    arrival.lookAt = car.transform();
    arrival.lookAtOffset = {0, 1.2f, 2.5f};
    arrival.fieldOfView = 48.0f;
    manager.cameras = {chase, arrival};
    // The chase camera leads from the start by priority. The one-second default blend above
    // smooths the change when the arrival camera takes over.
    chase.SetPriority(99);
    arrival.SetPriority(0);

    Ui::GameSceneUi ui = Ui::BuildGameSceneUi(scene, {.purposeKey = options.purposeKey});
    // Has to follow BuildGameSceneUi, which makes the play layer and is given the scene whose
    // purposeUI is read here.
    PurposeBacking(*ui.playLayer, scene.purposeUI);
    GameObject& tutorial = BuildTutorial(*ui.playLayer);
    const Ui::BonusOfferUi offer = Ui::BuildBonusOffer(*ui.canvas);

    scene.playerCarCtrl = car;
    scene.tutorialUI = tutorial;
    scene.cameraManager = manager;
    scene.bonusRoot = *offer.root;
    scene.bonusBase = *offer.base;
    scene.bonusRewardButton = *offer.rewardButton;
    scene.bonusNoThanksButton = *offer.noThanks;
}

// Reads the rows and turns them into stages that finish at the given destination. The file's path
// goes along so that an error can name the file as well as the row.
Game::StageMaster LoadDriveStages(const char* table, Drive::End end) {
    const Game::Taxi::DriveStageTable rows = Game::Taxi::DriveStageTable::Load(table);
    return Drive::RegisterStages(rows, Resources::PathOf(table, "json").string(), end);
}

} // namespace

Game::StageMaster LoadTaxiStageMaster() {
    return LoadDriveStages("TaxiStageMaster", Drive::End::Cafe);
}

Game::StageMaster LoadTaxiToParkStageMaster() {
    return LoadDriveStages("TaxiToParkStageMaster", Drive::End::ParkGate);
}

void BuildTaxi() {
    World::BuildScope scope;
    Models::RegisterSkins();
    Models::RegisterEffects();
    // The stages are an argument, so they are loaded before BuildDrive runs: a bad table throws
    // before the scene's root object exists. Effects are registered earlier still, because
    // BuildCar asks for them by name.
    BuildDrive<Game::Taxi::TaxiScene>({"Taxi", "TaxiStageMaster", "TAXI_PURPOSE", Drive::End::Cafe},
                                      LoadTaxiStageMaster());
}

void BuildTaxiToPark() {
    World::BuildScope scope;
    Models::RegisterSkins();
    Models::RegisterEffects();
    BuildDrive<Game::TaxiToPark::TaxiToParkScene>(
        {"TaxiToPark", "TaxiToParkStageMaster", "TAXITOPARK_PURPOSE", Drive::End::ParkGate},
        LoadTaxiToParkStageMaster());
}

} // namespace Velmora::Content::Scenes
