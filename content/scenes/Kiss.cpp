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

#include <cmath>
#include <string>
#include <vector>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;

constexpr const char* LipPrefab = "KissGirlLip";
constexpr const char* LipsSprite = "KissLips";
constexpr const char* FingerSprite = "KissFinger";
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

// The lips target: a Cupid's bow over a full lower lip meeting at pointed corners, in their own
// colours with a white rim so they read over the evening sky (not as a round lid).
SpritePtr DrawLips() {
    constexpr float Middle = 80.0f;
    constexpr float HalfWidth = 66.0f;
    constexpr float Seam = 54.0f; // where the lips meet
    constexpr int Samples = 48;
    const auto along = [](int i) {
        return -1.0f + 2.0f * static_cast<float>(i) / Samples;
    };
    const auto x = [&](float a) {
        return Middle + HalfWidth * a;
    };
    // Upper edge: two peaks either side of a dip; lower edge: one full curve; the seam smiles a
    // little at the corners.
    const auto top = [](float a) {
        return Seam + 36.0f * std::pow(1.0f - a * a, 0.85f) - 10.0f * std::exp(-a * a / 0.016f);
    };
    const auto bottom = [](float a) {
        return Seam - 40.0f * std::pow(1.0f - a * a, 0.7f);
    };
    const auto seam = [](float a) {
        return Seam + 5.0f * a * a - 1.5f;
    };
    std::vector<Vector2> upper;
    std::vector<Vector2> lower;
    for (int i = 0; i <= Samples; ++i) {
        upper.push_back({x(along(i)), top(along(i))});
        lower.push_back({x(along(i)), bottom(along(i))});
    }
    for (int i = Samples - 1; i >= 1; --i) {
        upper.push_back({x(along(i)), seam(along(i))});
        lower.push_back({x(along(i)), seam(along(i))});
    }
    const auto upperLip = [upper](Vector2 p) {
        return SdfShapes::Polygon(p, upper);
    };
    const auto lowerLip = [lower](Vector2 p) {
        return SdfShapes::Polygon(p, lower);
    };
    const auto mouth = [=](Vector2 p) {
        return SdfShapes::Union(upperLip(p), lowerLip(p));
    };

    SpriteCanvas canvas(160, 112);
    canvas.Paint(Color::White, [=](Vector2 p) { return mouth(p) - 5.0f; });
    canvas.Paint(Color::Hex(0xE2476F), upperLip);
    canvas.Paint(Color::Hex(0xFF6A8E), lowerLip);
    // The seam between them, darkest in the middle.
    canvas.Paint(Color::Hex(0xA92A52), [=](Vector2 p) {
        const float a = (p.x - Middle) / HalfWidth;
        const float half = 2.6f * (1.0f - 0.6f * a * a);
        return SdfShapes::Intersect(std::abs(p.y - seam(a)) - half, mouth(p) + 0.5f);
    });
    // Light on the lower lip and on the bow.
    canvas.Paint(Color::White.WithAlpha(0.4f), [](Vector2 p) {
        return SdfShapes::RoundedBox(p, {Middle - 26, 28}, {10, 4}, 4);
    });
    canvas.Paint(Color::White.WithAlpha(0.35f), [](Vector2 p) {
        return SdfShapes::Union(SdfShapes::Circle(p, {Middle - 22, 80}, 4),
                                SdfShapes::Circle(p, {Middle + 22, 80}, 3));
    });
    return Sprite::Make(LipsSprite, canvas.ToTexture(LipsSprite));
}

// The swipe hint's hand: a fist with the index finger pointing up, its nail at the tip, the
// thumb folded in front and a cuff at the wrist, outlined so it reads over any background.
SpritePtr DrawFinger() {
    using SdfShapes::RoundedBox;
    using SdfShapes::Union;
    const auto hand = [](Vector2 p) {
        const float finger = RoundedBox(p, {58, 86}, {11.5f, 32}, 11.5f);
        const float palm = RoundedBox(p, {66, 44}, {27, 24}, 15);
        const float knuckles =
            Union(SdfShapes::Circle(p, {79, 64}, 10.5f), SdfShapes::Circle(p, {90, 55}, 9.5f));
        return Union(Union(finger, palm), knuckles);
    };
    const auto thumb = [](Vector2 p) {
        return SdfShapes::RotatedBox(p, {50, 44}, {20, 8.5f}, 28);
    };
    const auto cuff = [](Vector2 p) {
        return RoundedBox(p, {67, 13}, {23, 9}, 5);
    };
    const auto all = [=](Vector2 p) {
        return Union(Union(hand(p), thumb(p)), cuff(p));
    };
    const Color skin = Color::Hex(0xFFE1CF);
    const Color crease = Color::Hex(0xE7B9A5);
    const Color outline = Color::Hex(0x5B4A78);

    SpriteCanvas canvas(128, 128);
    canvas.Paint(Color::White, [=](Vector2 p) { return all(p) - 6.5f; });
    canvas.Paint(outline, [=](Vector2 p) { return all(p) - 3.5f; });
    canvas.Paint(skin, hand);
    // The curled fingers' creases across the fist.
    canvas.Paint(crease, [](Vector2 p) {
        return Union(SdfShapes::Segment(p, {70, 56}, {70, 40}, 1.4f),
                     SdfShapes::Segment(p, {82, 50}, {82, 36}, 1.4f));
    });
    canvas.Paint(outline, [=](Vector2 p) { return SdfShapes::Outline(thumb(p), 1.6f); });
    canvas.Paint(skin, [=](Vector2 p) { return thumb(p) + 1.6f; });
    canvas.Paint(Color::Hex(0xFFB8C8), [](Vector2 p) { return RoundedBox(p, {58, 106}, {6.5f, 8}, 6); });
    canvas.Paint(Color::Hex(0xFF6F9C), cuff);
    return Sprite::Make(FingerSprite, canvas.ToTexture(FingerSprite));
}

// Deferred, so the loading scene's warm-up paints them off the main thread; painting them while
// the level is built made its first frame a visible hitch.
void RegisterSprites() {
    if (!Sprites::Has(LipsSprite)) {
        Sprites::RegisterDeferred(LipsSprite, DrawLips);
    }
    if (!Sprites::Has(FingerSprite)) {
        Sprites::RegisterDeferred(FingerSprite, DrawFinger);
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
    GameObject* obstacleHint = nullptr;
    Label* obstacleHintText = nullptr;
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

    // The first-time hint for a new obstacle, above the card; the scene fills and shows it.
    Image& hintCard = Props::Picture(layer, "ObstacleHint", "RoundedRect", {0.5f, 0}, {0, 560}, {900, 200},
                                     Color::Hex(0xFFF4E0, 0.95f), true);
    Image& badge = Props::Picture(hintCard.gameObject(), "NewBadge", "Star", {0, 0.5f}, {84, 0}, {96, 96},
                                  Color::Hex(0xFFB347));
    badge.transform().SetLocalEulerAngles({0, 0, -10});
    Label& hintText =
        Props::Text(hintCard.gameObject(), "Label", {0.5f, 0.5f}, {50, 0}, {740, 176}, 48, Props::Ink, true);
    hintCard.gameObject().SetActive(false);
    ui.obstacleHint = &hintCard.gameObject();
    ui.obstacleHintText = &hintText;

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
        Props::Picture(layer, "LipIcon", LipsSprite, {0.5f, 1}, {0, -172}, {180, 126}, Color::White);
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

} // namespace

void RegisterKissPrefabs() {
    if (!Prefabs::Has(LipPrefab)) {
        Prefabs::Register({LipPrefab, [](Transform* parent) -> GameObject& {
                               return BuildLip(parent);
                           }});
    }
    Kiss::RegisterObstaclePrefabs();
    RegisterSprites();
}

void BuildKiss() {
    World::BuildScope scope;
    Models::RegisterSkins();
    Models::RegisterEffects();
    RegisterKissPrefabs();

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
    girl.heartEffect = Props::Effect(Models::EffectNames::HeartLoop, girl.transform(), {0, 1.9f, 0});
    girl.angryEffect = Props::Effect(Models::EffectNames::AngerLoop, girl.transform(), {0.25f, 1.85f, 0});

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
    kiss.obstacleHintUI = *controls.obstacleHint;
    kiss.obstacleHintText = *controls.obstacleHintText;
    kiss.lipIcon = *controls.lipIcon;
    kiss.heartEffect = Models::EffectNames::HeartBurst;
    kiss.angryEffect = Models::EffectNames::AngerBurst;
}

} // namespace Velmora::Content::Scenes
