/*
 * Assembles the find level under one root object and wires it into FindScene. BuildFind registers
 * skins and effects first, then loads the stage list, whose templates FindSet builds when they are
 * instantiated; the crowd and the girl come with those templates, not with this scene. The helpers
 * each make one piece, and the second task text, the bouquet and the money start inactive. The
 * last block passes references to the scene, so everything it names has to be built by then.
 */
#include "Find.h"

#include "content/models/Effects.h"
#include "content/models/Parts.h"
#include "content/models/Skins.h"
#include "content/scenes/FindSet.h"
#include "content/scenes/Props.h"
#include "content/ui/BonusOffer.h"
#include "content/ui/GameUi.h"
#include "engine/core/World.h"
#include "engine/render/camera/CameraBrain.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/minigames/find/FindScene.h"
#include "game/minigames/find/FindStageTable.h"

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;
using Models::Kit;
using Models::Lit;
using Models::Part;

// The close-ups at clear, authored in her frame (the scene turns them towards her), looking
// steeply down at her face from in front: nobody stands or waits within FindSet's GirlClearance
// of her, so anyone between is below the line of sight and the crowd never fills the view. 2 a little to her
// right, turned back towards her face; 3 straight in front, over the bouquet.
constexpr Vector3 CloseUpOffset{0.6f, 3.3f, 1.6f};
// The yaw matches the sideways offset: atan(0.6 / 1.6) is about 20 degrees. The pitch fits too:
// from 1.71 away on the ground, a 49 degree slope drops 1.97, so the line of sight passes over her
// spot about 1.33 high. Change an offset and its turn together.
constexpr Vector3 CloseUpTurn{49, 20, 0};
constexpr Vector3 VipOffset{0.0f, 3.0f, 1.3f};
constexpr Vector3 VipTurn{52, 0, 0};

// Position is set in world space and rotation in local space; the two agree here because the scene
// root has not been moved or turned.
VirtualCamera& Cam(Transform& t, const char* name, const Vector3& position, const Vector3& euler, float fov) {
    auto& camera = World::CreateGameObject(name, &t).AddComponent<VirtualCamera>();
    camera.transform().SetPosition(position);
    camera.transform().SetLocalEulerAngles(euler);
    camera.fieldOfView = fov;
    return camera;
}

// A bouquet held up at her chest, tipped back so the flowers face the viewer.
GameObject& BuildBouquet(Transform& t) {
    const auto& kit = Kit();
    GameObject& bouquet = World::CreateGameObject("BonusBouquet", &t);
    bouquet.transform().SetLocalPosition({0, 1.05f, 0.42f});
    bouquet.transform().SetLocalEulerAngles({40, 0, 0});
    Transform& b = bouquet.transform();
    // The cone is turned over so that its point is at the bottom and the wide end opens under the
    // flowers.
    Part("Wrap", b, kit.cone, Lit("BouquetWrap", 0xF6E7F0), {0, 0.0f, 0}, {0.32f, 0.42f, 0.32f}, {180, 0, 0});
    Part("Ribbon", b, kit.cylinder, Lit("BouquetRibbon", 0xFF5C93), {0, -0.05f, 0}, {0.16f, 0.04f, 0.16f});
    const unsigned petals[] = {0xFF7FA6, 0xFFF1A8, 0xFF9DB5, 0xC9B8F0, 0xFFFFFF};
    for (int i = 0; i < 5; ++i) {
        // Five roses at 72 degree steps; 0.0174533 turns degrees into radians. Rose 1 is at 72
        // degrees, so its x is 0.031 and its z 0.095.
        const float angle = 72.0f * static_cast<float>(i) * 0.0174533f;
        Part("Rose", b, kit.sphere, Lit("Rose", petals[i]),
             {0.1f * std::cos(angle), 0.26f, 0.1f * std::sin(angle)}, Vector3{0.13f});
    }
    Part("Rose", b, kit.sphere, Lit("Rose", 0xFF5C93), {0, 0.3f, 0}, Vector3{0.14f});
    bouquet.SetActive(false);
    return bouquet;
}

// Coins circling around her, a heap at her feet.
GameObject& BuildMoney(Transform& t) {
    const auto& kit = Kit();
    GameObject& money = World::CreateGameObject("BonusMoney", &t);
    Transform& m = money.transform();
    const auto gold = Lit("CoinGold", 0xFFD27A);
    for (int i = 0; i < 5; ++i) {
        Part("Coin", m, kit.cylinder, gold,
             {0.45f + 0.05f * static_cast<float>(i % 2), 0.04f + 0.05f * static_cast<float>(i), 0.2f},
             {0.26f, 0.04f, 0.26f});
    }
    Transform& ring = Models::Bone("CoinRing", m, {0, 2.35f, 0}).transform();
    for (int i = 0; i < 4; ++i) {
        const float angle = 90.0f * static_cast<float>(i) * 0.0174533f;
        Part("FloatingCoin", ring, kit.cylinder, gold, {0.6f * std::cos(angle), 0, 0.6f * std::sin(angle)},
             {0.22f, 0.04f, 0.22f}, {90, 0, 0});
    }
    // The floating coins are children of the ring, so one tween moves all four. 360 degrees is the
    // same pose as 0, so restarting with a linear ease leaves no visible jump.
    Tweens::LocalRotate(ring, {0, 360, 0}, 2.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    money.SetActive(false);
    return money;
}

struct PictureCard {
    Image* picture = nullptr;
};

// Her picture, low on the left above the banner: whom to look for.
PictureCard BuildPictureCard(GameObject& layer) {
    Image& card = Props::Picture(layer, "GirlPictureCard", "RoundedRect", {0, 0}, {190, 420}, {300, 360},
                                 Color::White.WithAlpha(0.95f), true);
    // None of the card's images takes raycasts, so a tap on them is not caught by the card.
    card.raycastTarget = false;
    Image& frame = Props::Picture(card.gameObject(), "Frame", "RoundedRect", {0.5f, 1}, {0, -130}, {240, 240},
                                  Color::Hex(0xFFE3EC), true);
    frame.raycastTarget = false;
    Image& picture = Props::Picture(frame.gameObject(), "GirlPicture", "Heart", {0.5f, 0.5f}, {0, 0},
                                    {220, 220}, Color::White);
    picture.raycastTarget = false;
    picture.preserveAspect = true;
    Props::FitOneLine(Props::LocalizedText(card.gameObject(), "Label", "FIND_LOOK_FOR", {0.5f, 0}, {0, 55},
                                           {280, 80}, 42, Props::Ink, true));
    Tweens::Scale(card.transform(), 1.04f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    return {&picture};
}

GameObject& BuildPurpose2(GameObject& canvas) {
    Label& label = Props::FitOneLine(Props::LocalizedText(canvas, "PurposeUI2", "FIND_PURPOSE2", {0.5f, 1},
                                                          {0, -360}, {980, 170}, 66, Props::Ink, true));
    // Starts hidden. The visibility test in BuildFind reads this object's own active flag, so show
    // or hide this object itself, not a parent.
    label.gameObject().SetActive(false);
    return label.gameObject();
}

} // namespace

std::array<Game::StageMaster, 3> LoadFindStageMasters() {
    // The path serves the error messages; the rows themselves come from Load.
    return FindSet::RegisterStages(Game::Find::FindStageTables::Load(),
                                   Resources::PathOf("FindStageMaster", "json").string());
}

void BuildFind() {
    World::BuildScope scope;
    // Has to come before a stage is built: CrowdSkins keeps just the skins whose model template is
    // registered, and with none the crowd is empty.
    Models::RegisterSkins();
    Models::RegisterEffects();

    auto& root = World::CreateGameObject("Find");
    Transform& t = root.transform();
    auto& scene = root.AddComponent<Game::Find::FindScene>();
    scene.stageMasters = LoadFindStageMasters();

    // The sky colour here and the sun angle below are starting values; FindSet's ApplyLight
    // overwrites both when a stage is built.
    GameObject& camera = Props::Camera(root, FindSet::CameraPosition, FindSet::CameraTarget,
                                       FindSet::CameraFov, Color::Hex(0xCDE7F7));
    auto& brain = camera.AddComponent<CameraBrain>();
    brain.defaultBlend = CameraBlend::Eased(Ease::InOutSine, 0.9f);
    Props::Lighting(root, {50, -30, 0});

    auto& manager = root.AddComponent<Game::VirtualCameraManager>();
    auto& crowd = World::CreateGameObject("CrowdCam", &t).AddComponent<VirtualCamera>();
    // Same pose and field of view as the real camera, so the view does not jump when the brain
    // takes over.
    crowd.transform().SetPosition(FindSet::CameraPosition);
    crowd.transform().LookAt(FindSet::CameraTarget);
    crowd.fieldOfView = FindSet::CameraFov;
    VirtualCamera& close = Cam(t, "CloseUpCam", CloseUpOffset, CloseUpTurn, 40);
    VirtualCamera& vip = Cam(t, "VipCam", VipOffset, VipTurn, 44);
    // The order is the numbering used for the offsets at the top: 1 crowd, 2 close-up, 3 VIP.
    manager.cameras = {crowd, close, vip};
    crowd.SetPriority(99);
    close.SetPriority(0);
    vip.SetPriority(0);

    Ui::GameSceneUi ui = Ui::BuildGameSceneUi(scene, {.purposeKey = "FIND_PURPOSE", .canBeLost = false});
    Image& backing = Props::Picture(*ui.playLayer, "PurposeBacking", "RoundedRect", {0.5f, 1}, {0, -360},
                                    {940, 130}, Color::White.WithAlpha(0.72f), true);
    backing.raycastTarget = false;
    const PictureCard card = BuildPictureCard(*ui.playLayer);
    GameObject& purpose2 = BuildPurpose2(*ui.canvas);
    // Both task texts share this one backing. The lambda copies scene.purposeUI as it is now, so
    // the UI has to be built before this line; each reference is tested before use in case its
    // object is gone.
    Props::ShowWhile(*ui.playLayer, backing.gameObject(),
                     [purpose = scene.purposeUI, second = Ref<GameObject>(purpose2)] {
                         return (purpose && purpose->ActiveSelf()) || (second && second->ActiveSelf());
                     });
    // Her picture stays until she is found.
    Props::ShowWhile(*ui.playLayer, *World::Find("GirlPictureCard"),
                     [found = Ref<Game::Find::FindScene>(scene)] { return found && !found->Found(); });
    const Ui::BonusOfferUi offer = Ui::BuildBonusOffer(*ui.canvas);

    scene.cameraManager = manager;
    scene.girlImages = {*card.picture};
    scene.bonusRoot = *offer.root;
    scene.bonusBase = *offer.base;
    scene.bonusRewardButton = *offer.rewardButton;
    scene.bonusNoThanksButton = *offer.noThanks;
    // Both bonus props hang under the scene root because the girl is made by the stage template,
    // not here.
    scene.bonusBouquet = BuildBouquet(t);
    scene.bonusMoney = BuildMoney(t);
    scene.purposeUI2 = purpose2;
}

} // namespace Velmora::Content::Scenes
