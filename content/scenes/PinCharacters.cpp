/*
 * Builds the pin puzzle's characters, spikes, bullet and bonus money out of primitive parts, then
 * wires each gameplay component to the colliders, anchors and animators it works with. Body makes
 * a character's physical root; the helpers that add detectors, eyes and models hang children on
 * it, and some read the layer or CharacterPhysics it has set, so Body comes first. The bodyguard
 * and the VIP receive only an anchor and a skin prefab name, while enemies get their model at
 * once. Layer names are looked up during building, so DefineLayers has to run before any character
 * or skin is built.
 */
#include "PinCharacters.h"

#include "content/models/Character.h"
#include "content/models/CharacterClips.h"
#include "content/models/Parts.h"
#include "content/scenes/Props.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Font.h"
#include "engine/ui/WorldLabel.h"
#include "game/minigames/bonus/MoneyBonusObject.h"
#include "game/minigames/pin/Ragdoll.h"
#include "game/minigames/pin/SkinController.h"
#include "game/toolkit/CharacterControllers.h"
#include "game/toolkit/TagName.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Velmora::Content::Scenes::Pin {
namespace {

using namespace Engine;
using Game::CharacterPhysics;
using Models::Kit;
using Models::Lit;
using Models::Part;

// The body every pin character stands on: a capsule 1.5 tall, moved only by its controller.
// Thinner than the ground probe (CharacterPhysics::GroundProbeRadius), so wherever it rests the
// probe finds the ground: it can never hang on a corner it cannot feel.
constexpr float BodyRadius = 0.18f;
constexpr float BodyHeight = 1.5f;
// Low enough to see someone standing on a pin half a step lower.
constexpr float EyeHeight = 0.85f;

// Reuses the slot that already carries the name, otherwise names the first empty one from 8 up, so
// repeated calls give the same number. When no slot is free the caller gets Default and nothing is
// defined.
int EnsureLayer(std::string_view name) {
    if (const int layer = Layers::NameToLayer(name); layer >= 0) {
        return layer;
    }
    for (int layer = 8; layer < Layers::Count; ++layer) {
        if (Layers::LayerToName(layer).empty()) {
            Layers::Define(layer, std::string(name));
            return layer;
        }
    }
    return Layers::Default;
}

// The names are resolved at the moment of the call. "Dead" is left out, so fallen bodies and loose
// limbs are not among the layers an eye looks at.
int SightMask() {
    return static_cast<int>(Layers::GetMask({"Default", "Player"}));
}

// The state machine every pin character plays: the integer "state" picks the clip.
std::shared_ptr<const AnimatorController> MakeController(const char* name, const char* attackClip) {
    auto ctrl = std::make_shared<AnimatorController>(name);
    ctrl->AddInt("state", 0);
    // A row's position is the number that selects it: 0 Idle, 1 Move, 2 Attack, 3 Dead, 4 Fall, 5
    // Dance. Moving a row changes what the values of "state" play, and a new row needs the loop
    // bound of 6 raised with it.
    const std::pair<const char*, const char*> states[] = {{"Idle", "Idle"},       {"Move", "Walk"},
                                                          {"Attack", attackClip}, {"Dead", "KnockedDown"},
                                                          {"Fall", "Fall"},       {"Dance", "Dance"}};
    for (int i = 0; i < 6; ++i) {
        const auto [state, clip] = states[i];
        ctrl->AddState(state, Models::CharacterClip(clip));
        ctrl->AddAnyStateTransition(state)
            .When("state", ConditionMode::Equals, static_cast<float>(i))
            .SetDuration(0.12f);
    }
    return ctrl;
}

// Built on the first call and shared after that by both skins, the bodyguard, the VIP and the
// knife enemy, so a change here reaches all of them.
std::shared_ptr<const AnimatorController> CharacterAnimations() {
    static const auto controller = MakeController("PinCharacter", "CrossPunch");
    return controller;
}

// Same states and numbers as CharacterAnimations; only the clip behind Attack differs, so code
// that sets "state" need not know which one it drives.
std::shared_ptr<const AnimatorController> GunmanAnimations() {
    static const auto controller = MakeController("PinGunman", "Shoot");
    return controller;
}

// The rope's loops shrink away when it is untied.
std::shared_ptr<const AnimatorController> RopeAnimations() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto untie = std::make_shared<AnimationClip>("Untie");
        untie->wrapMode = ClipWrapMode::Clamp;
        // The loops swell by a quarter until 0.15 and are gone at 0.45, where Clamp holds them.
        // The keys find their target by the name "Loops", which must match the child made in
        // BuildRope.
        untie->AddScaleKey("Loops", 0.0f, Vector3{1}).AddScaleKey("Loops", 0.15f, Vector3{1.25f});
        untie->AddScaleKey("Loops", 0.45f, Vector3{0.0f});
        auto ctrl = std::make_shared<AnimatorController>("Rope");
        ctrl->AddTrigger("unlock");
        // Tied has no clip, so the rope keeps the scale it was built with until the trigger fires,
        // and the transition has nothing to blend from.
        ctrl->AddState("Tied", nullptr);
        ctrl->AddState("Untied", untie);
        ctrl->AddTransition("Tied", "Untied").When("unlock").SetDuration(0.0f);
        return ctrl;
    }();
    return controller;
}

// Cord and knot hang under one "Loops" child, so a single scale track shrinks them together. The
// animator sits one level above, on the rope's root, because the clip names that child from there.
GameObject& BuildRope(Transform& parent) {
    GameObject& rope = World::CreateGameObject("Rope", &parent);
    rope.transform().SetLocalPosition({0, 0.78f, 0});
    Transform& loops = World::CreateGameObject("Loops", &rope.transform()).transform();
    const auto cord = Lit("PinRope", 0xC99A6B);
    for (int i = 0; i < 3; ++i) {
        const float y = -0.1f + 0.12f * static_cast<float>(i);
        Part("Loop" + std::to_string(i), loops, Kit().cylinder, cord, {0, y, 0}, {0.62f, 0.05f, 0.5f},
             {0, 0, i == 1 ? 6.0f : -5.0f});
    }
    Part("Knot", loops, Kit().sphere, cord, {0.2f, 0.0f, -0.22f}, Vector3{0.1f});
    auto& animator = rope.AddComponent<Animator>();
    animator.SetController(RopeAnimations());
    rope.AddComponent<Game::Pin::Rope>().animator = animator;
    return rope;
}

// The limbs that go loose when a skin falls, on the character skeleton's bones (Models::
// BuildCharacter): sizes in each bone's space, bends in degrees about the bone's x (positive
// tips the torso and head forward, the arms and thighs back, the shins back at the knee).
std::vector<Game::RagdollLimb> CharacterLimbs() {
    // The last two numbers of a row are the lowest and highest bend: the hips have no play at all,
    // the spine goes from 20 degrees back to 50 forward.
    std::vector<Game::RagdollLimb> limbs = {
        {"Hips", {0, 0.02f, 0}, 0.14f, 0.3f, 3.0f, 0, 0},
        {"Spine", {0, 0.22f, 0}, 0.16f, 0.46f, 4.0f, -20, 50},
        {"Neck", {0, 0.3f, 0}, 0.21f, 0.42f, 1.5f, -30, 40},
    };
    // The suffixes complete the skeleton's bone names, such as Arm_L and Knee_R. A knee bends from
    // 0 to 130, backwards only, while an arm may swing 160 forward and 50 back.
    for (const char* side : {"_L", "_R"}) {
        const std::string s = side;
        limbs.push_back({"Arm" + s, {0, -0.2f, 0}, 0.065f, 0.5f, 0.8f, -160, 50});
        limbs.push_back({"Leg" + s, {0, -0.13f, 0}, 0.085f, 0.3f, 1.5f, -100, 25});
        limbs.push_back({"Knee" + s, {0, -0.16f, 0}, 0.08f, 0.36f, 1.0f, 0, 130});
    }
    return limbs;
}

// Both looks go through the same steps, so anchor, animation and ragdoll stay alike; the girl
// differs in her model controller and in the rope, a reference that stays unset on the boy's skin.
GameObject& BuildSkin(Transform* parent, bool girl) {
    GameObject& root = World::CreateGameObject(girl ? GirlSkinPrefab : BoySkinPrefab, parent);
    Transform& anchor = World::CreateGameObject("SkinParent", &root.transform()).transform();
    ModelController* model = nullptr;
    if (girl) {
        model = &root.AddComponent<GirlController>();
    } else {
        model = &root.AddComponent<BoyController>();
    }
    model->animCtrl = CharacterAnimations();
    model->skinParent = anchor;
    // The character is moved by its controller, so the clips must not carry the model away from
    // the body.
    model->applyRootMotion = false;
    auto& skin = root.AddComponent<Game::Pin::SkinController>();
    skin.modelCtrl = *model;
    auto& ragdoll = root.AddComponent<Game::Pin::Ragdoll>();
    // Looked up while the skin is built, so "Dead" must have been named by then.
    ragdoll.layer = Layers::NameToLayer("Dead");
    ragdoll.limbs = CharacterLimbs();
    ragdoll.topple = 0.8f; // a blow tips him over rather than folding him where he stands
    skin.ragdoll = ragdoll;
    if (girl) {
        skin.rope = *BuildRope(root.transform()).GetComponent<Game::Pin::Rope>();
    }
    return root;
}

// The character's root on its body: tag, layer, capsule, controller, facing.
GameObject& Body(const std::string& name, Transform& parent, const Vector3& at, std::string_view tag,
                 int layer, Direction facing, bool turned) {
    GameObject& go = World::CreateGameObject(name, &parent);
    go.SetTag(std::string(tag));
    go.SetLayer(layer);
    go.transform().SetLocalPosition(at);
    // Without the turn the facing is still recorded in m_Direction, but the root keeps its axes.
    // The VIP is built so, which leaves the balloon on her root square to the stage.
    if (turned) {
        go.transform().SetLocalEulerAngles(CharacterPhysics::DirectionEuler(facing));
    }
    auto& body = go.AddComponent<Rigidbody>();
    body.mass = 1.0f;
    // Only the vertical axis is left to physics: gravity can drop the character, while a push can
    // neither slide it along x nor tip it over.
    body.constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                       RigidbodyConstraints::FreezeRotation;
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.radius = BodyRadius;
    capsule.height = BodyHeight;
    // Centre 0.77 with height 1.5 makes the capsule reach from 0.02 to 1.52, a hair above the
    // origin at the feet.
    capsule.center = {0, BodyHeight * 0.5f + 0.02f, 0};
    auto& physics = go.AddComponent<CharacterPhysics>();
    physics.m_Rigidbody = body;
    physics.m_Direction = facing;
    return go;
}

// Each sensor gets a child object of its own, which keeps its shape apart from the solid capsule
// on the root. The child copies the owner's layer, which must already be set, and turns with the
// owner, so local -z stays ahead of the character.
template <class Shape> Shape& Trigger(GameObject& owner, const char* name, const Vector3& at) {
    GameObject& go = World::CreateGameObject(name, &owner.transform());
    go.transform().SetLocalPosition(at);
    go.SetLayer(owner.Layer());
    auto& shape = go.AddComponent<Shape>();
    shape.isTrigger = true;
    return shape;
}

// In front of the feet at chest height: walls and standing pins, never the floor.
Game::ObstacleDetector& FrontDetector(GameObject& owner) {
    // Covers heights 0.55 to 1.35 and begins 0.31 ahead, outside the body's radius of 0.18. The
    // owner must come from Body, as its CharacterPhysics is used below without a check.
    auto& box = Trigger<BoxCollider>(owner, "ObstacleDetector", {0, 0.95f, -0.42f});
    box.size = {0.5f, 0.8f, 0.22f};
    auto& detector = box.gameObject().AddComponent<Game::ObstacleDetector>();
    owner.GetComponent<CharacterPhysics>()->m_ObstacleDetector = detector;
    return detector;
}

// The width runs along the line the character faces and is centred on it, so it covers as much
// behind as ahead: 2.9 for the bodyguard gives 1.45 each way, 2.0 for the knife enemy gives 1.
Game::Pin::PinDetector& AroundDetector(GameObject& owner, float width) {
    auto& box = Trigger<BoxCollider>(owner, "PinDetector", {0, 1.2f, 0});
    box.size = {0.8f, 2.1f, width};
    return box.gameObject().AddComponent<Game::Pin::PinDetector>();
}

Game::Pin::Searcher& Eyes(GameObject& owner) {
    GameObject& go = World::CreateGameObject("Searcher", &owner.transform());
    go.transform().SetLocalPosition({0, EyeHeight, 0});
    auto& searcher = go.AddComponent<Game::Pin::Searcher>();
    searcher.m_LayerMast = SightMask();
    return searcher;
}

// An empty holder for the visible model: the bodyguard and the VIP pass it to their controller,
// EnemyModel fills it straight away.
Transform& SkinAnchor(GameObject& owner) {
    return World::CreateGameObject("SkinParent", &owner.transform()).transform();
}

// An enemy's model, built straight from a look (they have no saved skin), facing its walk.
Animator& EnemyModel(GameObject& owner, const Models::CharacterLook& look,
                     std::shared_ptr<const AnimatorController> controller) {
    Transform& anchor = SkinAnchor(owner);
    GameObject& model = Models::BuildCharacter(look, &anchor);
    model.transform().SetLocalEulerAngles({0, 180, 0});
    auto& animator = model.AddComponent<Animator>();
    animator.SetController(std::move(controller));
    owner.GetComponent<CharacterPhysics>()->m_Animator = animator;
    return animator;
}

// A bandit's eye mask: enemies read as enemies at phone size, whatever their colours.
void Mask(Transform& model) {
    if (Transform* head = model.FindDeep("Head")) {
        Part("Mask", *head, Kit().rounded, Lit("BanditMask", 0x2E2A3A), {0, 0.03f, 0.17f},
             {0.6f, 0.14f, 0.2f});
    }
}

void KnifeProp(Transform& model) {
    Transform* hand = model.FindDeep("RightHand");
    if (hand == nullptr) {
        return;
    }
    // The parts are laid out along the knife's own z, and the quarter turn points that axis down
    // the hand's -y. Handle, guard and blade meet at 0.06 and 0.08; the tip lies at 0.44, about
    // 0.79 after the scale.
    Transform& knife = Models::Bone("Knife", *hand, {0, -0.06f, 0.05f}, {90, 0, 0}).transform();
    knife.SetLocalScale(Vector3{1.8f}); // readable at phone size
    Part("Handle", knife, Kit().rounded, Lit("KnifeHandle", 0x5B3F5E), {0, 0, 0}, {0.05f, 0.05f, 0.12f});
    Part("Guard", knife, Kit().box, Lit("KnifeGuard", 0x8F86A8), {0, 0, 0.07f}, {0.1f, 0.03f, 0.02f});
    Part("Blade", knife, Kit().rounded, Lit("KnifeBlade", 0xE8ECF6), {0, 0, 0.26f}, {0.04f, 0.09f, 0.36f});
}

void GunProp(Transform& model) {
    Transform* hand = model.FindDeep("RightHand");
    if (hand == nullptr) {
        return;
    }
    Transform& gun = Models::Bone("Gun", *hand, {0, -0.06f, 0.04f}, {90, 0, 0}).transform();
    gun.SetLocalScale(Vector3{1.8f});
    const auto metal = Lit("GunMetal", 0x4A4360);
    Part("Grip", gun, Kit().rounded, metal, {0, -0.05f, 0}, {0.05f, 0.11f, 0.06f});
    Part("Slide", gun, Kit().rounded, metal, {0, 0.02f, 0.06f}, {0.06f, 0.07f, 0.2f});
    // A cylinder stands along its y, so it is turned to lie along the barrel. It starts at 0.15,
    // inside the slide that ends at 0.16, so no gap shows.
    Part("Muzzle", gun, Kit().cylinder, Lit("GunMuzzle", 0x2E2A3A), {0, 0.02f, 0.17f},
         {0.035f, 0.04f, 0.035f}, {90, 0, 0});
}

// Starts from a copy of the boy's look, so a field not set here keeps his value; GunLook works the
// same way.
Models::CharacterLook KnifeLook() {
    Models::CharacterLook look = Models::Looks::Boy();
    look.name = "KnifeThug";
    look.hair = Color::Hex(0x3B3350);
    look.hairStyle = Models::HairStyle::Spiky;
    look.top = Color::Hex(0x7A5C93);
    look.topStyle = Models::TopStyle::Hoodie;
    look.detail = Color::Hex(0xE35D6A);
    look.bottom = Color::Hex(0x4A4060);
    look.shoes = Color::Hex(0x2E2A3A);
    return look;
}

Models::CharacterLook GunLook() {
    Models::CharacterLook look = Models::Looks::Boy();
    look.name = "Gunman";
    look.hair = Color::Hex(0x2E2A3A);
    look.hairStyle = Models::HairStyle::Swept;
    look.top = Color::Hex(0x56707F);
    look.topStyle = Models::TopStyle::Jacket;
    look.detail = Color::Hex(0x2E2A3A);
    look.bottom = Color::Hex(0x3D3A4E);
    look.shoes = Color::Hex(0x1F1C28);
    return look;
}

// Looks only: no collider or script is added here. The half-transparent streak lies at negative z,
// which makes the bullet's local +z its front.
GameObject& BuildBullet(Transform* parent) {
    GameObject& bullet = World::CreateGameObject(BulletPrefab, parent);
    Part("Slug", bullet.transform(), Kit().capsule, Models::Flat("PinBullet", Color::Hex(0xFFE07A)),
         {0, 0, 0}, {0.09f, 0.09f, 0.09f}, {90, 0, 0});
    Part("Streak", bullet.transform(), Kit().capsule,
         Models::Flat("PinBulletStreak", Color::Hex(0xFFF3C4, 0.5f)), {0, 0, -0.25f}, {0.05f, 0.22f, 0.05f},
         {90, 0, 0});
    return bullet;
}

// The balloon grows round its text, whatever the language makes of it: as many lines as it
// needs (one fewer where a wider balloon allows it), upwards from a lower edge that stays clear of her
// head, the tail under it.
class BalloonFit : public Component {
public:
    static constexpr float Bottom = -0.5f;
    static constexpr float NarrowWrap = 2.3f;
    static constexpr float WideWrap = 3.0f;
    Ref<WorldLabel> label;
    Ref<Transform> bubble;
    Ref<Transform> tail;

    // Runs every frame but measures only when the text has changed. A label that has never had
    // text leaves the bubble at the size HelpBalloon gave it; the tail is optional.
    void LateUpdate() override {
        if (!label || !bubble || label->Text() == fitted_) {
            return;
        }
        fitted_ = label->Text();
        // Wider only where that saves a line: a low balloon keeps clear of the floor above.
        label->wrapWidth = WideWrap;
        // The measured size depends on the wrap width in force, so the width is set before each
        // measurement. The narrow one, set last, stays unless the test below picks the other; its
        // 0.01 keeps rounding from passing for a saved line.
        const Vector2 wide = label->Size();
        label->wrapWidth = NarrowWrap;
        Vector2 text = label->Size();
        if (wide.y < text.y - 0.01f) {
            label->wrapWidth = WideWrap;
            text = wide;
        }
        // Margins go round the text, with a smallest size for short words. Text of 2.0 by 0.6
        // gives a bubble of 2.45 by 0.92 with its middle at -0.04, so it reaches from -0.5 up to
        // 0.42.
        const float width = std::max(1.6f, text.x + 0.45f);
        const float height = std::max(0.7f, text.y + 0.32f);
        const float middle = Bottom + height * 0.5f;
        bubble->SetLocalScale({width, height, 0.12f});
        bubble->SetLocalPosition({0, middle, 0});
        label->transform().SetLocalPosition({0, middle + 0.02f, -0.09f});
        if (tail) {
            tail->SetLocalPosition({0.25f, Bottom - 0.05f, 0});
        }
    }

private:
    std::string fitted_;
};

// Hangs the balloon on the VIP's root and gives her references to it and to its label. No words
// are set here: BalloonFit picks up what is later written into the label and replaces the starting
// sizes.
void HelpBalloon(Game::Pin::VIP& vip) {
    GameObject& balloon = World::CreateGameObject("HelpBalloon", &vip.transform());
    // In front of the floors (they reach 0.7 towards the camera): a low ceiling never cuts it.
    balloon.transform().SetLocalPosition({0, 2.4f, -0.85f});
    const auto white = Models::Flat("PinBalloon", Color::Hex(0xFFFFFF));
    GameObject& bubble =
        Part("Bubble", balloon.transform(), Kit().rounded, white, {0, 0, 0}, {2.2f, 1.0f, 0.12f});
    GameObject& tail = Part("Tail", balloon.transform(), Kit().cone, white, {0.25f, -0.55f, 0},
                            {0.26f, 0.34f, 0.08f}, {0, 0, 200});
    GameObject& text = World::CreateGameObject("HelpText", &balloon.transform());
    text.transform().SetLocalPosition({0, 0.02f, -0.09f});
    auto& label = text.AddComponent<WorldLabel>();
    label.font = Fonts::Bold();
    label.fontSize = 0.27f;
    label.wrapWidth = BalloonFit::NarrowWrap;
    label.pixelsPerEm = 96; // crisp strokes for the CJK glyphs at phone size
    label.color = Props::Rose;
    auto& fit = balloon.AddComponent<BalloonFit>();
    fit.label = label;
    fit.bubble = bubble.transform();
    fit.tail = tail.transform();
    // The bob moves the balloon's own transform between 2.4 and 2.5, while BalloonFit writes only
    // to its children, so the two do not disturb each other.
    Tweens::LocalMoveY(balloon.transform(), 2.5f, 0.7f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    vip.m_MessageAnimator = balloon;
    vip.m_HelpMessage = label;
}

} // namespace

// Dead against Dead is switched off as well, so loose limbs do not push against one another. Dead
// against Default is not touched here.
void DefineLayers() {
    const int player = EnsureLayer("Player");
    const int dead = EnsureLayer("Dead");
    Physics::IgnoreLayerCollision(dead, player);
    Physics::IgnoreLayerCollision(dead, dead);
}

// Each name is checked by itself, so an entry registered earlier is kept. What is stored is a
// builder that takes the parent, not a finished object.
void RegisterCharacterPrefabs() {
    if (!Prefabs::Has(BoySkinPrefab)) {
        Prefabs::Register({BoySkinPrefab, [](Transform* parent) -> GameObject& {
                               return BuildSkin(parent, false);
                           }});
    }
    if (!Prefabs::Has(GirlSkinPrefab)) {
        Prefabs::Register({GirlSkinPrefab, [](Transform* parent) -> GameObject& {
                               return BuildSkin(parent, true);
                           }});
    }
    if (!Prefabs::Has(BulletPrefab)) {
        Prefabs::Register({BulletPrefab, [](Transform* parent) -> GameObject& {
                               return BuildBullet(parent);
                           }});
    }
}

// The visible boy is not made here: the guard gets an empty anchor, the prefab's name and the
// animations. RegisterCharacterPrefabs must have run before that name is resolved.
Game::Pin::Bodyguard& BuildBodyguard(Transform& parent, const Vector3& at, Direction facing, bool waitPin) {
    GameObject& go =
        Body("Bodyguard", parent, at, TagName::Player, Layers::NameToLayer("Player"), facing, true);
    FrontDetector(go);
    auto& around = AroundDetector(go, 2.9f);
    // Wider than the solid body, 0.42 against 0.18, and reaching from -0.05 to 1.65, so things
    // overlap it before the body is stopped by them.
    auto& body = Trigger<CapsuleCollider>(go, "AnyDetector", {0, 0.8f, 0});
    body.radius = 0.42f;
    body.height = 1.7f;
    auto& any = body.gameObject().AddComponent<Game::Pin::AnyDetector>();
    body.gameObject().AddComponent<Game::Pin::PinBonusPlayer>();
    auto& guard = go.AddComponent<Game::Pin::Bodyguard>();
    guard.m_CharacterPhysics = *go.GetComponent<CharacterPhysics>();
    guard.m_SkinParent = SkinAnchor(go);
    guard.m_RuntimeAnimatorController = CharacterAnimations();
    guard.m_PinDetector = around;
    guard.m_AnyDetector = any;
    guard.m_Searcher = Eyes(go);
    guard.m_bWaitPin = waitPin;
    guard.m_SkinTemplate = BoySkinPrefab;
    guard.m_Direction = facing;
    return guard;
}

Game::Pin::VIP& BuildVip(Transform& parent, const Vector3& at) {
    GameObject& go = Body("VIP", parent, at, TagName::Vip, Layers::Default, Direction::Right, false);
    auto& vip = go.AddComponent<Game::Pin::VIP>();
    vip.m_CharacterPhysics = *go.GetComponent<CharacterPhysics>();
    vip.m_SkinParent = SkinAnchor(go);
    vip.m_RuntimeAnimatorController = CharacterAnimations();
    vip.m_SkinTemplate = GirlSkinPrefab;
    HelpBalloon(vip);
    return vip;
}

Game::Pin::EnemyKnife& BuildKnife(Transform& parent, const Vector3& at, Direction facing) {
    GameObject& go = Body("EnemyKnife", parent, at, TagName::Enemy, Layers::Default, facing, true);
    FrontDetector(go);
    auto& around = AroundDetector(go, 2.0f);
    // The knife's reach: from 0.1 to 0.6 ahead, between heights 0.2 and 1.4.
    auto& reach = Trigger<BoxCollider>(go, "VipDetector", {0, 0.8f, -0.35f});
    reach.size = {0.6f, 1.2f, 0.5f};
    // The lower side lies at -0.03, so the box dips just below his feet and overlaps what he
    // stands on.
    auto& feet = Trigger<BoxCollider>(go, "FeetDetector", {0, 0.12f, 0});
    feet.size = {0.5f, 0.3f, 0.5f};
    auto& knife = go.AddComponent<Game::Pin::EnemyKnife>();
    knife.m_CharacterPhysics = *go.GetComponent<CharacterPhysics>();
    knife.m_PinDetector = around;
    knife.m_VipDetector = reach.gameObject().AddComponent<Game::Pin::VipDetector>();
    knife.m_AnyDetector = feet.gameObject().AddComponent<Game::Pin::AnyDetector>();
    knife.m_Searcher = Eyes(go);
    // The model must exist before the props, which search down from its root for the hand and head
    // bones.
    Animator& animator = EnemyModel(go, KnifeLook(), CharacterAnimations());
    KnifeProp(animator.transform());
    Mask(animator.transform());
    return knife;
}

Game::Pin::EnemyGun& BuildGun(Transform& parent, const Vector3& at, Direction facing) {
    GameObject& go = Body("EnemyGun", parent, at, TagName::Enemy, Layers::Default, facing, true);
    auto& body = Trigger<CapsuleCollider>(go, "AnyDetector", {0, 0.8f, 0});
    body.radius = 0.4f;
    body.height = 1.7f;
    auto& gun = go.AddComponent<Game::Pin::EnemyGun>();
    gun.m_CharacterPhysics = *go.GetComponent<CharacterPhysics>();
    gun.m_Searcher = Eyes(go);
    gun.m_AnyDetector = body.gameObject().AddComponent<Game::Pin::AnyDetector>();
    // This is the solid capsule from Body; the touch capsule above is on a child object.
    gun.m_Collider = *go.GetComponent<CapsuleCollider>();
    gun.m_BulletTemplate = BulletPrefab;
    GameObject& muzzle = World::CreateGameObject("FirePosition", &go.transform());
    // At 0.45 ahead the shot starts outside both of his capsules, whose radii are 0.18 and 0.4.
    muzzle.transform().SetLocalPosition({0, 1.0f, -0.45f});
    gun.m_FirePosition = muzzle.transform();
    Animator& animator = EnemyModel(go, GunLook(), GunmanAnimations());
    GunProp(animator.transform());
    Mask(animator.transform());
    return gun;
}

// x1 must be greater than x0, since their difference sizes the base and the collider. The origin
// is the middle of the bed at floor height.
Game::Pin::Thorn& BuildSpikes(Transform& parent, float x0, float x1, float y) {
    const float width = x1 - x0;
    GameObject& go = World::CreateGameObject("Spikes", &parent);
    go.SetTag(std::string(TagName::Thorn));
    go.transform().SetLocalPosition({(x0 + x1) * 0.5f, y, 0});
    Part("Base", go.transform(), Kit().rounded, Lit("SpikeBase", 0x5B4A78), {0, 0.06f, 0},
         {width, 0.12f, 0.9f});
    const auto metal = Lit("SpikeMetal", 0xD9D6EA);
    const auto tip = Lit("SpikeTip", 0xE35D6A);
    // About one spike for each 0.34 of width and never fewer than two: 1.7 gives five, while 0.5
    // would round to one and is raised to two.
    const int count = std::max(2, static_cast<int>(std::round(width / 0.34f)));
    for (int i = 0; i < count; ++i) {
        // Each spike stands in the middle of an equal share: width 1.7 with five spikes gives
        // -0.68, -0.34, 0, 0.34 and 0.68.
        const float x = -width * 0.5f + width * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        Part("Spike" + std::to_string(i), go.transform(), Kit().cone, metal, {x, 0.26f, 0},
             {0.26f, 0.32f, 0.26f});
        Part("Tip" + std::to_string(i), go.transform(), Kit().cone, tip, {x, 0.38f, 0}, {0.1f, 0.1f, 0.1f});
    }
    auto& box = go.AddComponent<BoxCollider>();
    box.center = {0, 0.18f, 0};
    box.size = {width, 0.36f, 0.9f};
    return go.AddComponent<Game::Pin::Thorn>();
}

GameObject& BuildMoney(Transform& parent, const Vector3& at) {
    GameObject& go = World::CreateGameObject("Money", &parent);
    go.transform().SetLocalPosition(at);
    auto& trigger = go.AddComponent<SphereCollider>();
    trigger.radius = 0.35f;
    trigger.isTrigger = true;
    GameObject& coin = Part("Coin", go.transform(), Kit().cylinder, Lit("MoneyGold", 0xFFCF4D), {0, 0, 0},
                            {0.5f, 0.08f, 0.5f}, {90, 0, 0});
    // x stays at 90, so the coin stands upright while y goes once round. A full turn ends where it
    // began, so the restart shows no seam; FastBeyond360 makes the 360 count as a turn.
    Tweens::LocalRotate(coin.transform(), {90, 360, 0}, 1.6f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    GameObject& burst = World::CreateGameObject("Burst", &go.transform());
    auto& ps = burst.AddComponent<ParticleSystem>();
    ps.main.duration = 0.6f;
    ps.main.looping = false;
    ps.main.startLifetime = {0.4f, 0.7f};
    ps.main.startSpeed = {1.5f, 3.0f};
    ps.main.startSize = {0.08f, 0.16f};
    ps.main.startColor = Color::Hex(0xFFE07A);
    ps.main.gravityModifier = 0.4f;
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.0f, 24}};
    ps.shape.type = ParticleShapeType::Sphere;
    ps.shape.radius = 0.2f;
    ps.renderer.spriteName = "SoftParticle";
    // Kept inactive so the single burst of 24 does not go off when the stage is built;
    // MoneyBonusObject holds the reference to it.
    burst.SetActive(false);
    auto& money = go.AddComponent<Bonus::Scripts::MoneyBonusObject>();
    money.particle = burst;
    money.renderer = *coin.GetComponent<MeshRenderer>();
    return go;
}

} // namespace Velmora::Content::Scenes::Pin
