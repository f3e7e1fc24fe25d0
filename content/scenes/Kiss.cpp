#include "Kiss.h"

#include "content/models/CharacterClips.h"
#include "content/models/Effects.h"
#include "content/models/Parts.h"
#include "content/models/Skins.h"
#include "content/scenes/KissSet.h"
#include "content/scenes/Props.h"
#include "content/ui/GameUi.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/camera/CameraBrain.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/render/sprites/SpriteCanvas.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/minigames/kiss/KissScene.h"
#include "game/toolkit/TagName.h"

#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;

constexpr const char* LipPrefab = "KissGirlLip";
constexpr const char* LipsSprite = "KissLips";
constexpr const char* FingerSprite = "KissFinger";
constexpr Color LipIconColor = Color::Hex(0xFF7FA6);
constexpr Color KissPink = Color::Hex(0xFF5C93);

// Where the lips sit on the head of every character model, and how forgiving the target is.
constexpr Vector3 LipOnHead{0.0f, -0.1f, 0.3f};
constexpr float LipRadius = 0.13f;

// The kiss: a pink heart about 0.22 units across. Its speed and steering are set so a finger
// crosses the path's width in about half of the flight: at 60 fps a held drag moves it
// 0.024 * 60 = 1.44 units per second against 1.2 forward.
constexpr float KissSpeed = 1.2f;
constexpr float KissSwipe = 0.024f;
constexpr float KissSize = 0.22f;

// The lip target hides the arriving kiss on her lips instead of letting it drop.
class LipCatch : public Component, public Game::IBulletTarget {
public:
    void Hit(Transform& bulletModel) override {
        for (Collider* collider : bulletModel.gameObject().GetComponents<Collider>()) {
            collider->SetEnabled(false);
        }
        bulletModel.SetParent(&transform(), true);
        Tweens::Scale(bulletModel, 0.0f, 0.3f).SetEase(Ease::InBack);
        World::Destroy(bulletModel.gameObject(), 0.35f);
    }
};

SpritePtr DrawLips() {
    SpriteCanvas canvas(160, 112);
    // Upper lip: two lobes meeting in a dip; lower lip: one full curve.
    canvas.Paint(Color::White, [](Vector2 p) {
        const float upper =
            SdfShapes::Union(SdfShapes::Circle(p, {58, 66}, 30), SdfShapes::Circle(p, {102, 66}, 30));
        const float band = SdfShapes::RoundedBox(p, {80, 60}, {72, 14}, 14);
        const float lower = SdfShapes::Circle(p, {80, 62}, 44);
        const float mouth = SdfShapes::Intersect(SdfShapes::Union(SdfShapes::Union(upper, band), lower),
                                                 SdfShapes::RoundedBox(p, {80, 58}, {76, 48}, 24));
        const float dip = SdfShapes::Circle(p, {80, 104}, 12);
        return SdfShapes::Subtract(mouth, dip);
    });
    // The line between the lips, cut through.
    canvas.Mask([](Vector2 p) { return -SdfShapes::Segment(p, {20, 60}, {140, 60}, 3.0f); });
    return Sprite::Make(LipsSprite, canvas.ToTexture(LipsSprite));
}

SpritePtr DrawFinger() {
    SpriteCanvas canvas(128, 128);
    // A pointing finger seen from above: the fingertip with a nail and the hand below it.
    canvas.Paint(Color::White, [](Vector2 p) {
        const float finger = SdfShapes::RoundedBox(p, {64, 78}, {17, 40}, 17);
        const float hand = SdfShapes::RoundedBox(p, {64, 28}, {34, 26}, 16);
        return SdfShapes::Union(finger, hand);
    });
    canvas.Paint(Color::Hex(0xF3C9D4), [](Vector2 p) {
        return SdfShapes::RoundedBox(p, {64, 104}, {9, 10}, 8);
    });
    return Sprite::Make(FingerSprite, canvas.ToTexture(FingerSprite));
}

void RegisterSprites() {
    if (!Sprites::Has(LipsSprite)) {
        Sprites::Register(LipsSprite, DrawLips());
    }
    if (!Sprites::Has(FingerSprite)) {
        Sprites::Register(FingerSprite, DrawFinger());
    }
}

GameObject& BuildLip(Transform* parent) {
    GameObject& lip = World::CreateGameObject("GirlLip", parent);
    lip.transform().SetLocalPosition(LipOnHead);
    lip.SetTag(std::string(TagName::ShootTarget));
    auto& trigger = lip.AddComponent<SphereCollider>();
    trigger.radius = LipRadius;
    trigger.isTrigger = true;
    lip.AddComponent<LipCatch>();
    return lip;
}

// A float getter/setter pair on a RectTransform's anchored position, for looping hints.
void Bob(GameObject& element, Vector2 from, Vector2 to, float seconds) {
    Ref<RectTransform> rect = *element.GetComponent<RectTransform>();
    rect->SetAnchoredPosition(from);
    Tweens::To([] { return 0.0f; },
               [rect, from, to](float t) {
                   if (rect) {
                       rect->SetAnchoredPosition(from + (to - from) * t);
                   }
               },
               1.0f, seconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetLink(element);
}

struct KissUi {
    Graphic* tapToStart = nullptr;
    GameObject* swipeHint = nullptr;
    Image* lipIcon = nullptr;
};

KissUi BuildPlayControls(GameObject& layer) {
    KissUi ui;
    // Full screen and almost clear: it takes the tap anywhere; the card says what to do.
    GameObject& tap = Engine::Ui::CreateElement("TapToStart", layer);
    tap.GetComponent<RectTransform>()->Stretch();
    auto& catcher = tap.AddComponent<Image>();
    catcher.color = Color::Hex(0x3A2240, 0.12f);
    catcher.raycastTarget = true;
    tap.AddComponent<Button>();
    Image& card = Props::Picture(tap, "Card", "RoundedRect", {0.5f, 0}, {0, 300}, {820, 170},
                                 Color::White.WithAlpha(0.92f), true);
    card.raycastTarget = false;
    Props::Picture(card.gameObject(), "Heart", "Heart", {0, 0.5f}, {90, 0}, {84, 84}, KissPink)
        .raycastTarget = false;
    // The label's box starts right of the heart (x 48 to 132), so a long translation shrinks
    // beside it instead of running under it.
    Props::LocalizedText(card.gameObject(), "Label", "TAP_TO_START", {0.5f, 0.5f}, {70, 0}, {640, 150}, 62,
                         Props::Ink, true)
        .wrap = false;
    Bob(card.gameObject(), {0, 300}, {0, 330}, 0.8f);
    ui.tapToStart = &catcher;

    GameObject& hint = Engine::Ui::CreateElement("SwipeHint", layer);
    auto* hintRect = hint.GetComponent<RectTransform>();
    hintRect->anchorMin = hintRect->anchorMax = {0.5f, 0};
    hintRect->sizeDelta = {900, 420};
    hintRect->SetAnchoredPosition({0, 420});
    Image& pill = Props::Picture(hint, "Pill", "RoundedRect", {0.5f, 0}, {0, 70}, {760, 120},
                                 Color::White.WithAlpha(0.9f), true);
    pill.raycastTarget = false;
    Props::LocalizedText(pill.gameObject(), "Label", "SWIPE_HINT", {0.5f, 0.5f}, {0, 0}, {720, 110}, 50,
                         Props::Ink, true)
        .wrap = false;
    for (int side : {-1, 1}) {
        Image& arrow = Props::Picture(hint, side < 0 ? "ArrowLeft" : "ArrowRight", "Arrow", {0.5f, 0.5f},
                                      {340.0f * static_cast<float>(side), 40}, {110, 110}, KissPink);
        arrow.raycastTarget = false;
        if (side < 0) {
            arrow.transform().SetLocalEulerAngles({0, 0, 180});
        }
    }
    Image& finger =
        Props::Picture(hint, "Finger", FingerSprite, {0.5f, 0.5f}, {0, 20}, {150, 150}, Color::White);
    finger.raycastTarget = false;
    Bob(finger.gameObject(), {-200, 20}, {200, 20}, 0.9f);
    hint.SetActive(false);
    ui.swipeHint = &hint;

    Image& lips =
        Props::Picture(layer, "LipIcon", LipsSprite, {0.5f, 1}, {0, -172}, {180, 126}, LipIconColor);
    lips.raycastTarget = false;
    lips.gameObject().SetActive(false);
    ui.lipIcon = &lips;
    return ui;
}

GameObject& BuildKissBullet(Transform& parent) {
    GameObject& root = World::CreateGameObject("KissBullet", &parent);
    root.transform().SetPosition(Kiss::KissStart);
    auto& bullet = root.AddComponent<Game::BulletController>();
    bullet.speed = KissSpeed;
    bullet.swipeSensibility = KissSwipe;

    GameObject& model = World::CreateGameObject("KissModel", &root.transform());
    model.transform().SetLocalScale(Vector3{KissSize});
    auto& trigger = model.AddComponent<SphereCollider>();
    trigger.radius = 0.45f;
    trigger.isTrigger = true;
    auto& body = model.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    bullet.model = model.transform();
    // The heart wobbles inside the model, so nothing fights physics once a missed kiss drops.
    GameObject& heart = Models::BuildHeart("KissHeart", &model.transform(), KissPink);
    Tweens::LocalRotate(heart.transform(), {0, 0, 12}, 0.35f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);

    // A soft trail of fading sparkles left where the kiss has been.
    GameObject& trail = World::CreateGameObject("Trail", &root.transform());
    auto& ps = trail.AddComponent<ParticleSystem>();
    ps.main.simulationSpace = ParticleSimulationSpace::World;
    ps.main.startLifetime = {0.45f, 0.6f};
    ps.main.startSpeed = {0.02f, 0.08f};
    ps.main.startSize = {0.05f, 0.09f};
    ps.main.startColor = Color::Hex(0xFFB3CB);
    ps.emission.rateOverTime = 45.0f;
    ps.shape.type = ParticleShapeType::Sphere;
    ps.shape.radius = 0.04f;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = {1.0f, 0.0f};
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = {Color::White, Color::White.WithAlpha(0.0f)};
    ps.renderer.spriteName = "SoftParticle";
    ps.renderer.blendMode = ParticleBlendMode::Additive;

    root.SetActive(false);
    return root;
}

GameObject* Effect(const char* prefab, Transform& parent, const Vector3& at) {
    if (!Prefabs::Has(prefab)) {
        return nullptr;
    }
    GameObject& effect = Instantiate(Prefabs::Get(prefab), &parent);
    effect.transform().SetLocalPosition(at);
    effect.SetActive(false);
    return &effect;
}

} // namespace

void RegisterKissPrefabs() {
    if (!Prefabs::Has(LipPrefab)) {
        Prefabs::Register({LipPrefab, [](Transform* parent) -> GameObject& {
                               return BuildLip(parent);
                           }});
    }
    Kiss::RegisterObstaclePrefabs();
}

void BuildKiss() {
    World::BuildScope scope;
    Models::RegisterSkins();
    Models::RegisterEffects();
    RegisterKissPrefabs();
    RegisterSprites();

    auto& root = World::CreateGameObject("Kiss");
    Transform& t = root.transform();
    auto& kiss = root.AddComponent<Game::Kiss::KissScene>();
    kiss.stageMaster = Game::Kiss::StageMaster::Load();

    GameObject& camera = Props::Camera(root, Kiss::CoupleCamPosition, Kiss::CoupleCamTarget,
                                       Kiss::CoupleCamFov, Kiss::SkyColor);
    auto& brain = camera.AddComponent<CameraBrain>();
    brain.defaultBlend = CameraBlend::Eased(Ease::InOutSine, 0.7f);
    brain.customBlends.push_back({"", "KissCam", CameraBlend::Eased(Ease::OutQuad, 0.45f)});
    // Back from over his head to behind his shoulder, any blend swings his head through the
    // frame at arm's length: cut instead.
    brain.customBlends.push_back({"KissCam", "CoupleCam", CameraBlend::Cut()});
    Props::Lighting(root, {28, -55, 0});
    Kiss::ApplySunsetLight();
    Kiss::BuildSunsetPark(t);

    auto& manager = root.AddComponent<Game::VirtualCameraManager>();
    auto& couple = World::CreateGameObject("CoupleCam", &t).AddComponent<VirtualCamera>();
    couple.transform().SetPosition(Kiss::CoupleCamPosition);
    couple.transform().LookAt(Kiss::CoupleCamTarget);
    couple.fieldOfView = Kiss::CoupleCamFov;
    auto& flight = World::CreateGameObject("KissCam", &t).AddComponent<VirtualCamera>();
    flight.transform().SetPosition(Kiss::KissCamPosition);
    flight.transform().LookAt(Kiss::KissCamTarget);
    flight.fieldOfView = Kiss::KissCamFov;
    manager.cameras = {couple, flight};
    couple.SetPriority(99);
    flight.SetPriority(0);

    auto& boy = Props::Character<Game::ShootingBoyController>(t, "Boy", Kiss::BoyAt, 0.0f);
    auto& girl = Props::Character<GirlController>(t, "Girl", Kiss::GirlAt, 180.0f);
    // The kiss is aimed at where the couple stand: no clip may move them.
    boy.applyRootMotion = false;
    girl.applyRootMotion = false;
    // Her body is in the way too: only the lips count.
    auto& body = girl.gameObject().AddComponent<CapsuleCollider>();
    body.center = {0, 0.6f, 0};
    body.radius = 0.24f;
    body.height = 1.0f;
    girl.heartEffect = Effect(Models::EffectNames::HeartLoop, girl.transform(), {0, 1.9f, 0});
    girl.angryEffect = Effect(Models::EffectNames::AngerLoop, girl.transform(), {0.25f, 1.85f, 0});

    GameObject& bullet = BuildKissBullet(t);

    Ui::GameSceneUi ui = Ui::BuildGameSceneUi(kiss, {.purposeKey = "KISS_PURPOSE"});
    const KissUi controls = BuildPlayControls(*ui.playLayer);

    kiss.cameraManager = manager;
    kiss.boyCtrl = boy;
    kiss.girlCtrl = girl;
    kiss.girlLip = LipPrefab;
    kiss.bulletCtrl = *bullet.GetComponent<Game::BulletController>();
    kiss.tapToStartUI = *controls.tapToStart;
    kiss.swipeUI = *controls.swipeHint;
    kiss.lipIcon = *controls.lipIcon;
    kiss.heartEffect = Models::EffectNames::HeartBurst;
    kiss.angryEffect = Models::EffectNames::AngerBurst;
}

} // namespace Velmora::Content::Scenes
