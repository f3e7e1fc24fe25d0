/*
 * Puts together a small moving scene from separate builders, which BuildMotionDemo runs one after
 * another: stage, falling crates, walking figure, cameras and a pouring bottle. The only object
 * passed between builders is the walker, because the chase camera follows it and aims at it.
 * Camera changes travel by name: a looping timeline reaches a marker, CameraCue reads the string
 * it carries, and the camera whose object has that name gets the high priority. The glass, bottle
 * and fluid are tied together only by the constants GlassX and PourZ.
 */
#include "MotionDemo.h"

#include "content/models/Character.h"
#include "content/models/CharacterClips.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/World.h"
#include "engine/particles/fluid/FluidEmitter.h"
#include "engine/particles/fluid/FluidParticleRenderer.h"
#include "engine/particles/fluid/FluidSolver.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/camera/CameraBrain.h"
#include "engine/render/camera/PathFollower.h"
#include "engine/render/camera/SmoothPath.h"
#include "engine/render/camera/VirtualCamera.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Content::Demos {
namespace {

using namespace Engine;

// Pastel palette.
constexpr Color Floor = Color::Hex(0xE8DFF5);
constexpr Color Peach = Color::Hex(0xFFC9B5);
constexpr Color Mint = Color::Hex(0xB8E6D0);
constexpr Color Sky = Color::Hex(0xA8D8FF);
constexpr Color Lemon = Color::Hex(0xFFF1A8);
constexpr Color Rose = Color::Hex(0xF7A8C4);
constexpr Color Glass = Color::Hex(0xDDEEFF, 0.5f);
constexpr Color Juice = Color::Hex(0xF2A33A);

// The fluid object, the glass walls and the bottle are all placed from these two values, so the
// pour moves as one piece when either changes.
constexpr float GlassX = 1.2f;
constexpr float PourZ = -4.0f;

// Gives the object its mesh and a material that carries the object's own name. It adds no
// collider, so a caller that wants the shape to be solid adds one of matching size itself.
GameObject& Shape(const std::string& name, Transform* parent, MeshPtr mesh, const Color& color,
                  const Vector3& localPosition) {
    auto& go = World::CreateGameObject(name, parent);
    go.transform().SetLocalPosition(localPosition);
    auto& renderer = go.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.SetSharedMaterial(Material::Make(name, color));
    return go;
}

// Switches the view on the timeline's markers: the payload names the camera to raise.
class CameraCue : public Component, public ITimelineMarkerReceiver {
public:
    std::vector<Ref<VirtualCamera>> cameras;

    void OnNotify(const TimelineMarker& marker) override {
        // The pointer form of any_cast yields null on a type mismatch instead of throwing. The
        // match is exact: a payload stored as a bare string literal would be ignored, which is why
        // the markers below wrap their names in std::string.
        const auto* wanted = std::any_cast<std::string>(&marker.payload);
        if (wanted == nullptr) {
            return;
        }
        for (const auto& camera : cameras) {
            if (camera) {
                // Lowering the others matters as much as raising one: without the 0, the previous
                // camera would keep its 99 and tie with the new one. A name that matches no camera
                // drops them all to 0.
                camera->SetPriority(camera->gameObject().name == *wanted ? 99 : 0);
            }
        }
    }
};

void BuildStage() {
    auto& light = World::CreateGameObject("Sun");
    light.transform().SetEulerAngles({50, -30, 0});
    light.AddComponent<Light>().intensity = 1.1f;

    // The slab is 0.5 thick and centred at y -0.25, which puts its top at y 0, the height of the
    // walker's waypoints.
    auto& floor = Shape("Floor", nullptr, Meshes::Box({16, 0.5f, 16}), Floor, {0, -0.25f, 0});
    floor.AddComponent<BoxCollider>().size = {16, 0.5f, 16};
}

void BuildDroppingBodies() {
    const Color colors[] = {Peach, Mint, Sky, Lemon, Rose};
    // The count must stay equal to the number of colours above. Each crate starts higher, further
    // right and more tilted than the last, so they land in turn: crate 4 starts at (-0.6, 6.3, 3)
    // with a mass of 1.8.
    for (int i = 0; i < 5; ++i) {
        const auto f = static_cast<float>(i);
        auto& box = Shape("Crate" + std::to_string(i), nullptr, Meshes::RoundedBox({0.6f, 0.6f, 0.6f}, 0.08f),
                          colors[i], {-2.0f + 0.35f * f, 1.5f + 1.2f * f, 3.0f});
        box.transform().SetEulerAngles({15.0f * f, 20.0f * f, 10.0f});
        box.AddComponent<BoxCollider>().size = {0.6f, 0.6f, 0.6f};
        box.AddComponent<Rigidbody>().mass = 1.0f + 0.2f * f;
    }
}

// The figure idles when it stands and strides when the path moves it.
std::shared_ptr<AnimatorController> WalkerController() {
    auto ctrl = std::make_shared<AnimatorController>("Walker");
    ctrl->AddFloat("speed");
    ctrl->AddState("Idle", Models::IdleClip());
    ctrl->AddState("Walk", Models::WalkClip());
    // Both comparisons are strict, so a speed of exactly 0.1 fires neither transition and the
    // figure stays in the state it is in.
    ctrl->AddTransition("Idle", "Walk").When("speed", ConditionMode::Greater, 0.1f).SetDuration(0.3f);
    ctrl->AddTransition("Walk", "Idle").When("speed", ConditionMode::Less, 0.1f).SetDuration(0.3f);
    return ctrl;
}

GameObject& BuildWalker() {
    auto& route = World::CreateGameObject("WalkRoute").AddComponent<SmoothPath>();
    route.SetWaypoints({{-2.0f, 0, -1}, {0, 0, -2.2f}, {2.0f, 0, -1}, {1.6f, 0, 1.3f}, {-1.6f, 0, 1.3f}});
    route.SetLooped(true);

    Models::CharacterLook look = Models::Looks::BoyWeekend();
    look.name = "Walker";
    auto& walker = Models::BuildCharacter(look);
    auto& animator = walker.AddComponent<Animator>();
    animator.applyRootMotion = false; // the path moves the figure; the clips only swing its limbs
    animator.SetController(WalkerController());
    // This value picks the clip, while follower.speed below sets the actual travel. They are two
    // separate settings, so change them together.
    animator.SetFloat("speed", 1.2f);
    auto& follower = walker.AddComponent<PathFollower>();
    follower.path = route;
    follower.speed = 1.2f;
    return walker;
}

void BuildCameras(GameObject& walker) {
    auto& main = World::CreateGameObject("Main Camera");
    main.SetTag(Camera::MainCameraTag);
    main.AddComponent<Camera>().backgroundColor = Color::Hex(0xF6E7F0);
    auto& brain = main.AddComponent<CameraBrain>();
    // A blend of 0.8 seconds ends well before the next marker, four seconds later.
    brain.defaultBlend = CameraBlend::Eased(Ease::InOutQuad, 0.8f);

    // The object names "Overview" and "Chase" are the keys CameraCue compares with the marker
    // payloads. Renaming one here means renaming it in the timeline too.
    auto& overview = World::CreateGameObject("Overview").AddComponent<VirtualCamera>();
    // Portrait frames are narrow: the overview stands far enough back that the route, the crates
    // and the glass all fit across the screen.
    overview.transform().SetPosition({0, 7.5f, -10.5f});
    // lookAt takes a transform rather than a point, so the fixed aim needs an object of its own.
    auto& centre = World::CreateGameObject("StageCentre");
    centre.transform().SetPosition({0, 0.2f, 0});
    overview.lookAt = centre.transform();
    overview.fieldOfView = 52.0f;

    auto& chase = World::CreateGameObject("Chase").AddComponent<VirtualCamera>();
    chase.follow = walker.transform();
    chase.followOffset = {0, 3.0f, -5.6f};
    chase.lookAt = walker.transform();
    // The walker's origin runs along the floor, so the aim is lifted from its feet to its body.
    chase.lookAtOffset = {0, 0.8f, 0};
    chase.fieldOfView = 50.0f;

    // The view alternates every four seconds, forever.
    auto sequence = std::make_shared<TimelineAsset>("CameraTour");
    sequence->AddMarker(0.0, "", "Camera", std::string("Overview"))
        .AddMarker(4.0, "", "Camera", std::string("Chase"))
        .SetDuration(8.0);
    auto& director = World::CreateGameObject("CameraDirector");
    director.AddComponent<CameraCue>().cameras = {overview, chase};
    auto& player = director.AddComponent<TimelinePlayer>();
    // Looping brings the marker at 0 round again. Without it the view would stay on the chase
    // camera after the first pass.
    player.extrapolationMode = TimelineWrapMode::Loop;
    player.SetAsset(sequence);
}

void BuildPouring() {
    // The liquid lives in the plane z = PourZ, between the camera and the walker's route.
    auto& fluid = World::CreateGameObject("Fluid");
    fluid.transform().SetPosition({GlassX, 0, PourZ});
    auto& solver = fluid.AddComponent<FluidSolver>();
    solver.settings.particleRadius = 0.03f;
    solver.settings.maxParticles = 900;

    struct Wall {
        const char* name;
        Vector3 position;
        Vector3 size;
    };
    // The side walls are 0.1 thick and centred 0.45 from the middle, so their inner faces stand
    // 0.4 away, level with the ends of the 0.8 wide bottom. There is no front or back wall because
    // the liquid stays in one plane.
    const Wall walls[] = {{"GlassBottom", {GlassX, 0.05f, PourZ}, {0.8f, 0.1f, 0.8f}},
                          {"GlassLeft", {GlassX - 0.45f, 0.55f, PourZ}, {0.1f, 1.0f, 0.8f}},
                          {"GlassRight", {GlassX + 0.45f, 0.55f, PourZ}, {0.1f, 1.0f, 0.8f}}};
    for (const auto& wall : walls) {
        auto& go = Shape(wall.name, nullptr, Meshes::Box(wall.size), Glass, wall.position);
        go.AddComponent<BoxCollider>().size = wall.size;
    }

    auto& bottle =
        Shape("Bottle", nullptr, Meshes::Cylinder(0.12f, 0.5f), Rose, {GlassX - 0.6f, 2.2f, PourZ});
    // Turning by -120 about Z points the bottle's own up axis to the right and down. The neck, 0.3
    // along that axis, ends up near x 0.86, y 2.05, above the opening that runs from x 0.8 to 1.6.
    bottle.transform().SetEulerAngles({0, 0, -120});
    auto& neck = World::CreateGameObject("Neck", &bottle.transform());
    neck.transform().SetLocalPosition({0, 0.3f, 0});
    auto& emitter = neck.AddComponent<FluidEmitter>();
    emitter.solver = solver;
    emitter.direction = {0, 1, 0}; // out of the tilted neck
    emitter.emissionSpeed = 1.0f;
    emitter.width = 0.1f;
    // This is far below the solver's limit of 900, so it is the emitter's own limit that ends the
    // pour.
    emitter.maxParticles = 240; // about three quarters of the glass
    neck.AddComponent<FluidParticleRenderer>().color = Juice;
}

} // namespace

void BuildMotionDemo() {
    // The scope is a named local so that it lasts until the function returns and covers every
    // builder call.
    World::BuildScope scope;
    BuildStage();
    BuildDroppingBodies();
    GameObject& walker = BuildWalker();
    BuildCameras(walker);
    BuildPouring();
}

} // namespace Velmora::Content::Demos
