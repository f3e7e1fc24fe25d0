/*
 * Builds the introduction: a park, a boy who walks up to a girl, and the heart, "!" and captions
 * that go with their meeting. Animation clips made here are laid out on one timeline, whose tracks
 * are bound by name to the objects, so the timing lives in BuildIntroduction rather than in
 * per-frame code. The clips and the placing of objects share the constants for where he stops,
 * where she stands and when the walk ends. Particles are made only when the timeline reaches its
 * marker, and the finished player is handed to IntroductionScene.
 */
#include "Introduction.h"

#include "content/models/Character.h"
#include "content/models/CharacterClips.h"
#include "content/models/Parts.h"
#include "content/scenes/Props.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/camera/CameraBrain.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/ui/Font.h"
#include "engine/ui/Ui.h"
#include "engine/ui/WorldLabel.h"
#include "game/flow/IntroductionScene.h"

#include <memory>
#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;
using Models::Kit;
using Models::Lit;
using Models::Part;

// Where the two end up: he stops at BoyStop, a step from her.
constexpr float BoyStart = -3.0f;
// Also fixes where the "!" appears and, together with GirlX, where the heart floats, so moving him
// moves both.
constexpr float BoyStop = -0.5f;
constexpr float GirlX = 0.55f;
// He covers 2.5 units (from -3.0 to -0.5) in this time. The steps come from a separate clip, so
// changing the distance or the time alone makes his feet slide.
constexpr float WalkEnd = 2.4f; // three strides of the walk clip

// ---- The park -------------------------------------------------------------------------------

void BuildTree(Transform& park, const std::string& name, const Vector3& at, float size,
               const MaterialPtr& trunk, const MaterialPtr& leaves) {
    // Offsets and sizes are all multiplied by size, so a tree keeps its shape and its foot stays
    // at the given point. For size 1 the trunk ends at 1.2 and the crown starts at 0.9, which
    // hides the joint.
    const auto& kit = Kit();
    Transform& tree = Models::Bone(name, park, at).transform();
    Part("Trunk", tree, kit.cylinder, trunk, {0, 0.6f * size, 0}, {0.22f * size, 1.2f * size, 0.22f * size});
    Part("Crown", tree, kit.sphere, leaves, {0, 1.55f * size, 0}, Vector3{1.3f * size});
    Part("CrownSide", tree, kit.sphere, leaves, {0.45f * size, 1.25f * size, -0.1f * size},
         Vector3{0.8f * size});
    Part("CrownTop", tree, kit.sphere, leaves, {-0.25f * size, 2.05f * size, 0.1f * size},
         Vector3{0.7f * size});
}

// The camera looks along +z, so a larger z is further away: hills and clouds at 14 to 22, the
// hedge near 6.5, the bushes at about -2 in front of the couple.
void BuildPark(Transform& root) {
    const auto& kit = Kit();
    Transform& park = Models::Bone("Park", root, {0, 0, 0}).transform();
    Part("Grass", park, kit.plane, Lit("Grass", 0xB8E6C4), {0, 0, 6}, {40, 1, 40});
    Part("Path", park, kit.rounded, Lit("Path", 0xF8E3C6), {0, -0.02f, 0.1f}, {20, 0.06f, 1.5f});
    // The edges are centred 0.78 from the middle of the path, whose half width is 0.75, so they
    // overlap its border; their tops, at 0.02, rise 0.01 above it. Side -1 is the edge nearer the
    // camera.
    for (int side : {-1, 1}) {
        Part(side < 0 ? "PathEdgeFront" : "PathEdgeBack", park, kit.rounded, Lit("PathEdge", 0xEDD0AE),
             {0, -0.01f, 0.1f + 0.78f * static_cast<float>(side)}, {20, 0.06f, 0.08f});
    }

    // Far hills and a hedge close the view; clouds fill the sky of the portrait frame.
    const auto hill = Lit("Hill", 0xA6DDB7);
    // The hills are spheres with their centres below the ground, so only a low cap shows:
    // HillNear, 5.5 high and centred at -2.4, rises just 0.35.
    const auto farHill = Lit("FarHill", 0xC4E9D0);
    Part("HillLeft", park, kit.sphere, farHill, {-7, -1.5f, 22}, {16, 7, 8});
    Part("HillRight", park, kit.sphere, farHill, {8, -2.2f, 20}, {18, 7.5f, 8});
    Part("HillNear", park, kit.sphere, hill, {1, -2.4f, 15}, {16, 5.5f, 6});
    const auto hedge = Lit("Hedge", 0x8FD1A4);
    // The spheres are 2.3 wide and stand 2 apart, so they merge into one hedge without gaps; every
    // second one is set back by 0.3 to break up the line.
    for (int i = 0; i < 7; ++i) {
        const auto f = static_cast<float>(i);
        Part("Hedge" + std::to_string(i), park, kit.sphere, hedge,
             {-6.0f + 2.0f * f, 0.3f, 6.5f + 0.3f * (i % 2)}, {2.3f, 1.3f, 1.4f});
    }
    const auto cloud = Models::Flat("Cloud", Color::Hex(0xFFFFFF, 0.92f));
    const Vector3 clouds[] = {{-2.2f, 6.2f, 14}, {2.6f, 7.4f, 16}, {0.2f, 9.0f, 18}};
    int c = 0;
    // Each cloud is an empty parent with three overlapping puffs, so one position moves the whole
    // cloud.
    for (const auto& at : clouds) {
        Transform& puff = Models::Bone("Cloud" + std::to_string(c++), park, at).transform();
        Part("Puff", puff, kit.sphere, cloud, {0, 0, 0}, {2.0f, 1.1f, 0.8f});
        Part("PuffLeft", puff, kit.sphere, cloud, {-0.9f, -0.2f, 0}, {1.3f, 0.8f, 0.7f});
        Part("PuffRight", puff, kit.sphere, cloud, {0.9f, -0.15f, 0}, {1.4f, 0.9f, 0.7f});
    }

    const auto trunk = Lit("Trunk", 0xC9A27E);
    BuildTree(park, "TreeLeft", {-2.2f, 0, 3.2f}, 1.2f, trunk, Lit("Leaves", 0x9FD9AE));
    BuildTree(park, "TreeRight", {2.5f, 0, 4.2f}, 1.4f, trunk, Lit("LeavesPink", 0xF9C5D8));
    BuildTree(park, "TreeBack", {3.4f, 0, 9.0f}, 1.6f, trunk, Lit("LeavesMint", 0xB5E5C8));

    // A bench behind her and a street lamp by the path.
    const auto wood = Lit("Bench", 0xF4B6A0);
    const auto iron = Lit("Iron", 0x8C7BB0);
    Transform& bench = Models::Bone("Bench", park, {1.6f, 0, 1.6f}, {0, -8, 0}).transform();
    Part("Seat", bench, kit.rounded, wood, {0, 0.45f, 0}, {1.5f, 0.08f, 0.45f});
    Part("Back", bench, kit.rounded, wood, {0, 0.8f, 0.2f}, {1.5f, 0.3f, 0.07f});
    for (int side : {-1, 1}) {
        // The legs reach up to 0.445, inside the seat that starts at 0.41, so no gap shows between
        // them.
        Part(side < 0 ? "Leg_L" : "Leg_R", bench, kit.box, iron,
             {0.62f * static_cast<float>(side), 0.22f, 0.02f}, {0.06f, 0.45f, 0.4f});
    }
    Transform& lamp = Models::Bone("Lamp", park, {-2.0f, 0, 2.0f}).transform();
    Part("Pole", lamp, kit.cylinder, iron, {0, 1.2f, 0}, {0.08f, 2.4f, 0.08f});
    Part("Cap", lamp, kit.cone, iron, {0, 2.62f, 0}, {0.34f, 0.18f, 0.34f});
    // The glow spans 2.32 to 2.58 and so overlaps both the pole's top (2.4) and the cap's
    // underside (2.53), which joins the three parts.
    Part("Glow", lamp, kit.sphere, Models::Flat("LampGlow", Color::Hex(0xFFF4C8)), {0, 2.45f, 0},
         Vector3{0.26f});

    // Bushes in the foreground frame the bottom of the portrait view.
    const auto bush = Lit("Bush", 0x9FD9AE);
    const auto bloom = Lit("BushBloom", 0xFF9DB5);
    const Vector3 bushes[] = {{-1.35f, 0.05f, -2.2f}, {1.2f, 0.0f, -1.9f}};
    int b = 0;
    for (const auto& at : bushes) {
        Transform& clump = Models::Bone("Bush" + std::to_string(b++), park, at).transform();
        Part("Leaves", clump, kit.sphere, bush, {0, 0, 0}, {1.2f, 0.8f, 0.9f});
        Part("LeavesSide", clump, kit.sphere, bush, {0.55f, -0.1f, 0.1f}, {0.8f, 0.6f, 0.7f});
        // The blooms sit at z = -0.42, close to the front of the 0.9 deep clump; further in they
        // would vanish inside the leaves.
        for (int i = 0; i < 3; ++i) {
            const auto f = static_cast<float>(i);
            Part("Bloom" + std::to_string(i), clump, kit.sphere, bloom,
                 {-0.35f + 0.35f * f, 0.2f + 0.04f * f, -0.42f}, Vector3{0.16f});
        }
    }

    // Flower dots along the path.
    const unsigned petals[] = {0xFF9DB5, 0xFFF1A8, 0xC9B8F0, 0xFFFFFF};
    // Even flowers go in front of the path and odd ones behind it, with small steps in z so the
    // rows look less regular. Flower 5, for example, is at x = -3.3 + 3.1 = -0.2 and z = 1.15 +
    // 0.24 = 1.39, in the second colour.
    for (int i = 0; i < 12; ++i) {
        const auto f = static_cast<float>(i);
        const float z = (i % 2) ? 1.15f : -1.0f;
        Part("Flower" + std::to_string(i), park, kit.sphere, Lit("Petal", Color::Hex(petals[i % 4])),
             {-3.3f + 0.62f * f, 0.06f, z + 0.12f * static_cast<float>(i % 3)}, Vector3{0.12f});
    }
}

// ---- The sequence ---------------------------------------------------------------------------

// He walks in along the path (the stride comes from the walk clip on another track), stops, starts
// at the sight of her, and turns her way.
std::shared_ptr<const AnimationClip> BoyArrives() {
    auto clip = std::make_shared<AnimationClip>("IntroArrive");
    // The first keys repeat the pose BuildIntroduction gives him, so nothing jumps at the start.
    // The hop lasts from 2.52 to 2.8 s and peaks at 0.12; the turn from 90 to 140 degrees runs
    // from 2.5 to 2.9 s. Position is linear to keep his speed even while the walk clip plays;
    // easing would make the feet slide.
    clip->AddPositionKey("", 0.0f, Vector3{BoyStart, 0, 0})
        .AddPositionKey("", WalkEnd, Vector3{BoyStop, 0, 0})
        .AddRotationKey("", 0.0f, Vector3{0, 90, 0})
        .AddRotationKey("", WalkEnd + 0.1f, Vector3{0, 90, 0})
        .AddRotationKey("", WalkEnd + 0.5f, Vector3{0, 140, 0})
        .AddPositionKey("", WalkEnd + 0.12f, Vector3{BoyStop, 0, 0})
        .AddPositionKey("", WalkEnd + 0.24f, Vector3{BoyStop, 0.12f, 0})
        .AddPositionKey("", WalkEnd + 0.4f, Vector3{BoyStop, 0, 0})
        .SetCurveInterpolation("", ClipProperty::Position, Interpolation::Linear);
    return clip;
}

// She looks off to the side, turns to him, blushes and gives a happy little hop.
std::shared_ptr<const AnimationClip> GirlNotices() {
    // The paths below have to match the bone names of the built character.
    constexpr const char* Head = "Hips/Spine/Neck/Head";
    auto clip = std::make_shared<AnimationClip>("IntroNotice");
    // Times count from the clip's own start, which the timeline puts at 3.1 s, so the top of the
    // hop (1.1) falls at 4.2 s. The first angle equals the one she is placed with. Hips and arms
    // begin and end in the rest pose, with opposite signs for the left and right arm so the
    // movement is mirrored.
    clip->AddRotationKey("", 0.0f, Vector3{0, 160, 0})
        .AddRotationKey("", 0.5f, Vector3{0, 228, 0})
        .AddScaleKey(std::string(Head) + "/Cheek_L", 0.6f, Vector3{0.09f, 0.05f, 0.03f})
        .AddScaleKey(std::string(Head) + "/Cheek_L", 1.0f, Vector3{0.13f, 0.075f, 0.03f})
        .AddScaleKey(std::string(Head) + "/Cheek_R", 0.6f, Vector3{0.09f, 0.05f, 0.03f})
        .AddScaleKey(std::string(Head) + "/Cheek_R", 1.0f, Vector3{0.13f, 0.075f, 0.03f})
        .AddPositionKey("Hips", 0.9f, Vector3{0, Models::HipsHeight, 0})
        .AddPositionKey("Hips", 1.1f, Vector3{0, Models::HipsHeight + 0.1f, 0})
        .AddPositionKey("Hips", 1.3f, Vector3{0, Models::HipsHeight, 0})
        .AddRotationKey("Hips/Spine/Arm_L", 0.9f, Vector3{0, 0, -Models::ArmRestAngle})
        .AddRotationKey("Hips/Spine/Arm_L", 1.1f, Vector3{0, 0, -40})
        .AddRotationKey("Hips/Spine/Arm_L", 1.4f, Vector3{0, 0, -Models::ArmRestAngle})
        .AddRotationKey("Hips/Spine/Arm_R", 0.9f, Vector3{0, 0, Models::ArmRestAngle})
        .AddRotationKey("Hips/Spine/Arm_R", 1.1f, Vector3{0, 0, 40})
        .AddRotationKey("Hips/Spine/Arm_R", 1.4f, Vector3{0, 0, Models::ArmRestAngle});
    return clip;
}

std::shared_ptr<const AnimationClip> Pop(const char* name, float peak, float hold) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->AddScaleKey("", 0.0f, Vector3{0.0f})
        .AddScaleKey("", 0.3f, Vector3{peak * 1.25f})
        .AddScaleKey("", 0.45f, Vector3{peak})
        .AddScaleKey("", hold, Vector3{peak});
    return clip;
}

// The big heart rises a little while it beats, until the end of the sequence.
std::shared_ptr<const AnimationClip> HeartBeats(const Vector3& at) {
    auto clip = std::make_shared<AnimationClip>("IntroHeartBeat");
    // Beats start at 0, 0.7 and 1.4 s; each swells from 0.5 to 0.6 within 0.12 s and is back at
    // 0.35 s, then rests until the next. The base of 0.5 equals the peak of the heart's pop, so
    // one clip follows the other without a jump in size.
    for (int beat = 0; beat < 3; ++beat) {
        const float t = 0.7f * static_cast<float>(beat);
        clip->AddScaleKey("", t, Vector3{0.5f})
            .AddScaleKey("", t + 0.12f, Vector3{0.6f})
            .AddScaleKey("", t + 0.35f, Vector3{0.5f});
    }
    clip->AddPositionKey("", 0.0f, at).AddPositionKey("", 2.1f, at + Vector3{0, 0.2f, 0});
    return clip;
}

// Creates the emitter at a world position, while the big heart uses the same point as a local one;
// the two agree as long as the root stays at the origin.
GameObject& BuildHeartBurst(Transform& root, const Vector3& at) {
    GameObject& go = World::CreateGameObject("HeartBurst", &root);
    go.transform().SetPosition(at);
    go.transform().SetEulerAngles({-90, 0, 0}); // emit upwards
    auto& hearts = go.AddComponent<ParticleSystem>();
    hearts.main.startLifetime = {1.4f, 2.0f};
    hearts.main.startSpeed = {0.6f, 1.1f};
    hearts.main.startSize = {0.1f, 0.18f};
    hearts.main.startRotation = {-25.0f, 25.0f};
    hearts.main.startColor = Color::Hex(0xFF7FA8);
    hearts.main.gravityModifier = 0.15f;
    // Hearts already in the air keep their own path instead of following the emitter.
    hearts.main.simulationSpace = ParticleSimulationSpace::World;
    // The burst of 14 gives the first effect, and the slow rate of 3 a second keeps a few hearts
    // rising afterwards.
    hearts.emission.rateOverTime = 3;
    hearts.emission.bursts = {{0.0f, 14}};
    hearts.shape.type = ParticleShapeType::Cone;
    hearts.shape.angle = 55;
    hearts.shape.radius = 0.15f;
    hearts.colorOverLifetime.enabled = true;
    // White leaves the pink start colour as it is; only the alpha falls to zero, so the hearts
    // fade out instead of vanishing.
    hearts.colorOverLifetime.color = {Color::White, Color::White.WithAlpha(0.0f)};
    hearts.renderer.spriteName = "Heart";
    return go;
}

// Makes the burst of little hearts on the timeline's "HeartBurst" marker. A particle system seeds
// itself from the game's random generator when it is made, so making it with the heart (not with
// the scene) keeps the introduction from drawing on that generator before anything is shown.
class HeartBurstCue : public Component, public ITimelineMarkerReceiver {
public:
    // Both are filled in by BuildIntroduction. Without a parent the marker is ignored.
    Ref<Transform> parent;
    Vector3 at;

    // Markers with other names are skipped. Each matching marker makes a new burst, so the
    // timeline holds just one.
    void OnNotify(const TimelineMarker& marker) override {
        if (marker.name == "HeartBurst" && parent) {
            BuildHeartBurst(*parent, at);
        }
    }
};

// A caption card at the bottom of the screen, hidden until the timeline shows it.
GameObject& BuildCaption(GameObject& canvas, const std::string& name, const std::string& key) {
    // Both captions use this same position, so their times on the timeline must not overlap.
    Image& card = Props::Picture(canvas, name, "RoundedRect", {0.5f, 0}, {0, 230}, {1000, 140},
                                 Color::White.WithAlpha(0.9f), true);
    Props::LocalizedText(card.gameObject(), "Text", key, {0.5f, 0.5f}, {0, 0}, {960, 120}, 46, Props::Ink,
                         true);
    card.gameObject().SetActive(false);
    return card.gameObject();
}

} // namespace

// Creates the objects in their opening state, then the timeline that changes them, and last the
// bindings between the two. Anything that should appear later starts inactive or, like the heart,
// at zero scale.
void BuildIntroduction() {
    auto& root = World::CreateGameObject("Introduction");
    Transform& t = root.transform();
    auto& camera = Props::Camera(root, {0, 1.8f, -7.5f}, {0, 1.1f, 0}, 42, Color::Hex(0xBFE8FF));
    auto& brain = camera.AddComponent<CameraBrain>();
    // A change of shot takes 1.6 s. The close shot is switched on at 2.8 s, so the move ends at
    // 4.4 s, just as the heart begins to beat.
    brain.defaultBlend = CameraBlend::Eased(Ease::InOutSine, 1.6f);
    Props::Lighting(root, {40, -35, 0});
    BuildPark(t);

    // The wide shot follows him in; the close two-shot takes over as he sees her.
    auto& wide = World::CreateGameObject("WideShot", &t).AddComponent<VirtualCamera>();
    wide.transform().SetPosition({-0.5f, 2.1f, -6.6f});
    wide.transform().LookAt({-0.3f, 1.2f, 0.5f});
    wide.fieldOfView = 44;
    auto& close = World::CreateGameObject("CloseShot", &t).AddComponent<VirtualCamera>();
    close.transform().SetPosition({0.03f, 1.6f, -5.3f});
    close.transform().LookAt({0.03f, 1.3f, 0});
    close.fieldOfView = 41;
    // Lets the close shot win over the wide one, which stays active underneath with its default
    // priority.
    close.SetPriority(20);
    close.gameObject().SetActive(false); // the timeline raises it; the first view is the wide shot

    GameObject& boy = Models::BuildCharacter(Models::Looks::Boy(), &t);
    boy.transform().SetLocalPosition({BoyStart, 0, 0});
    boy.transform().SetLocalEulerAngles({0, 90, 0});
    boy.AddComponent<Animator>().SetController(Models::CharacterController());
    GameObject& girl = Models::BuildCharacter(Models::Looks::Girl(), &t);
    girl.transform().SetLocalPosition({GirlX, 0, 0});
    girl.transform().SetLocalEulerAngles({0, 160, 0});
    girl.AddComponent<Animator>().SetController(Models::CharacterController());

    // Halfway between the two: (-0.5 + 0.55) / 2 = 0.025, which the close shot is aimed at almost
    // exactly (x = 0.03).
    const Vector3 heartAt{(BoyStop + GirlX) * 0.5f, 2.15f, -0.1f};
    GameObject& heart = Models::BuildHeart("Heart", &t, Color::Hex(0xFF5C8A));
    heart.transform().SetLocalPosition(heartAt);
    heart.transform().SetLocalScale(Vector3{0.0f});

    // "!" over his head as he notices her.
    GameObject& surprise = World::CreateGameObject("Surprise", &t);
    surprise.transform().SetLocalPosition({BoyStop - 0.1f, 2.05f, 0});
    auto& mark = surprise.AddComponent<WorldLabel>();
    mark.fontSize = 0.75f;
    mark.alignment = TextAnchor::MiddleCenter;
    mark.font = Fonts::Bold();
    mark.color = Color::Hex(0xFF6F9C);
    mark.SetText("!");
    // The timeline shows it from 2.5 to 3.4 s, the same 0.9 s that its pop clip lasts.
    surprise.SetActive(false);

    GameObject& canvas = Ui::CreateCanvas("Canvas");
    GameObject& captionPark = BuildCaption(canvas, "CaptionPark", "INTRO_CAPTION_1");
    GameObject& captionHer = BuildCaption(canvas, "CaptionHer", "INTRO_CAPTION_2");

    // The moment he sees her, 2.5 s in; the "!" and the change of captions are timed from it, so
    // they follow if the walk gets longer. The later cues, such as the wave at 3.0 and her turn at
    // 3.1, are fixed times and don't.
    constexpr double Notice = WalkEnd + 0.1;
    constexpr double HeartPop = 3.9;
    constexpr double Past = IntroductionLength + 1.0; // activations that hold through the end
    auto timeline = std::make_shared<TimelineAsset>("Introduction");
    // The boy has two tracks: BoyMove carries his place and heading, BoyPose his limbs, first
    // walking and then waving. The heart's clips join at 3.9 + 0.5 = 4.4 s, where the pop ends.
    // The first caption goes at 2.5 s and the second comes at 2.9 s, so they never share the
    // screen.
    timeline->AddAnimation("BoyMove", BoyArrives(), 0.0)
        .AddAnimation("BoyPose", Models::WalkClip(), 0.0, WalkEnd)
        .AddAnimation("BoyPose", Models::WaveClip(), 3.0)
        .AddActivation("Surprise", Notice, Notice + 0.9)
        .AddAnimation("Surprise", Pop("IntroSurprise", 1.0f, 0.9f), Notice)
        .AddAnimation("Girl", GirlNotices(), 3.1)
        .AddActivation("CloseShot", 2.8, Past)
        .AddActivation("CaptionPark", 0.3, Notice)
        .AddActivation("CaptionHer", Notice + 0.4, Past)
        .AddAnimation("Heart", Pop("IntroHeart", 0.5f, 0.5f), HeartPop)
        .AddAnimation("Heart", HeartBeats(heartAt), HeartPop + 0.5)
        .AddMarker(HeartPop, "", "HeartBurst")
        .SetDuration(IntroductionLength);
    auto& directorObject = World::CreateGameObject("Director", &t);
    auto& director = directorObject.AddComponent<TimelinePlayer>();
    director.SetAsset(timeline);
    // The names have to equal the track names above, letter for letter. BoyMove and BoyPose both
    // point to the boy.
    director.SetBinding("BoyMove", &boy);
    director.SetBinding("BoyPose", &boy);
    director.SetBinding("Girl", &girl);
    director.SetBinding("Surprise", &surprise);
    director.SetBinding("CloseShot", &close.gameObject());
    director.SetBinding("Heart", &heart);
    director.SetBinding("CaptionPark", &captionPark);
    director.SetBinding("CaptionHer", &captionHer);
    // The cue sits on the player's own object and gets the heart's position, so the little hearts
    // burst out where the big one pops up.
    auto& cue = directorObject.AddComponent<HeartBurstCue>();
    cue.parent = t;
    cue.at = heartAt;
    // The scene gets the player last, with its asset and bindings complete.
    root.AddComponent<Introduction::IntroductionScene>().director = director;
}

} // namespace Velmora::Content::Scenes
