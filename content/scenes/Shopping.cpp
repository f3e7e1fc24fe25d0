/*
 * Builds the shopping mini-game out of primitive shapes and hands the result to a ShoppingScene
 * component. BuildShopping registers skins, effects and stage settings, then creates cameras,
 * boutique, characters, cutscene and UI, and stores references to them in the component's fields,
 * which is how the game logic reaches them. The stage settings take a separate path:
 * RegisterShoppingPrefabs only files a factory for a table row, and BuildSetting runs when such a
 * prefab is created, adding a panel, a garland and a SettingMood with the light colours. The
 * boutique itself is therefore the same in every stage.
 */
#include "Shopping.h"

#include "content/models/Effects.h"
#include "content/models/Parts.h"
#include "content/models/Skins.h"
#include "content/scenes/Props.h"
#include "content/scenes/SettingMood.h"
#include "content/ui/ClaimOffer.h"
#include "content/ui/Conversation.h"
#include "content/ui/GameUi.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/camera/CameraBrain.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/minigames/shopping/ModelAnimationMarker.h"
#include "game/minigames/shopping/ShoppingScene.h"

#include <memory>
#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;
using Game::Shopping::ModelAnimationMarker;
using Models::Bone;
using Models::Flat;
using Models::Kit;
using Models::Lit;
using Models::Part;

constexpr Vector3 BoothAt{0.0f, 0.0f, 2.0f}; // the fitting room's opening; it runs 1.5 deep behind it
constexpr Vector3 BoyAt{-1.1f, 0.0f, 0.9f};
// The lowest reply button's y; Talk.cpp holds the same two values, so changing one file alone
// makes the two scenes' buttons sit at different heights.
constexpr float FirstButtonY = 262.0f;
constexpr float ButtonStep = 172.0f;

// The array reference fixes the count at five, as the loop below expects: a longer list does not
// compile, and a shorter braced one would be filled up with 0, which is black cloth. All pieces
// hang on one turned bone, so their positions are in the rack's own axes.
void Rack(Transform& t, const Vector3& at, float yaw, const unsigned (&colours)[5]) {
    Transform& rack = Bone("Rack", t, at, {0, yaw, 0}).transform();
    const auto metal = Lit("RackMetal", 0xB8A8C8);
    // Turned 90 degrees about z, the cylinder's 1.6 length lies along x and ends at -0.8 and 0.8,
    // where the two poles stand.
    Part("Bar", rack, Kit().cylinder, metal, {0, 1.6f, 0}, {0.04f, 1.6f, 0.04f}, {0, 0, 90});
    Part("PoleL", rack, Kit().cylinder, metal, {-0.8f, 0.8f, 0}, {0.04f, 1.6f, 0.04f});
    Part("PoleR", rack, Kit().cylinder, metal, {0.8f, 0.8f, 0}, {0.04f, 1.6f, 0.04f});
    for (int i = 0; i < 5; ++i) {
        const float x = -0.6f + 0.3f * static_cast<float>(i);
        // A dress and a shirt alternate: a flared shape and a boxy one.
        if (i % 2 == 0) {
            // Both shapes end at one height below the hanger: 1.15 + 0.8 / 2 and 1.3 + 0.5 / 2 are
            // both 1.55, so a new height needs a new centre as well.
            Part("Dress", rack, Kit().cone, Lit("Cloth", colours[i]), {x, 1.15f, 0}, {0.3f, 0.8f, 0.1f});
        } else {
            Part("Shirt", rack, Kit().rounded, Lit("Cloth", colours[i]), {x, 1.3f, 0}, {0.28f, 0.5f, 0.08f});
        }
        Part("Hanger", rack, Kit().box, metal, {x, 1.58f, 0}, {0.22f, 0.02f, 0.02f});
    }
}

// The boutique around the fitting room; returns the curtain (pivot on its left edge).
Transform& BuildBoutique(Transform& root) {
    const auto& kit = Kit();
    Part("Floor", root, kit.box, Lit("Floor", 0xF1D9D2), {0, -0.05f, 2}, {14, 0.1f, 14});
    // The front face is at z 3.6 - 0.1 = 3.5; decoration has to reach a smaller z than that to
    // show.
    Part("Wall", root, kit.box, Lit("Wall", 0xF8E6F0), {0, 3, 3.6f}, {14, 6, 0.2f});
    Part("Stripe", root, kit.box, Lit("Stripe", 0xF4B8CC), {0, 2.6f, 3.48f}, {14, 0.12f, 0.04f});
    Rack(root, {-2.4f, 0, 2.6f}, 20, {0xFF9FBF, 0x9FD3FF, 0xFFE08A, 0xC9A6FF, 0xA8E6C0});
    Rack(root, {2.6f, 0, 2.4f}, -25, {0xFFC2A0, 0xB8E0FF, 0xFFB3C7, 0xE6D3FF, 0xFFF1A8});
    // A tall mirror with a round top.
    Transform& mirror = Bone("Mirror", root, {-1.6f, 0, 3.3f}).transform();
    Part("Frame", mirror, kit.rounded, Lit("MirrorFrame", 0xE6B86A), {0, 1.1f, 0}, {0.7f, 1.9f, 0.06f});
    Part("Glass", mirror, kit.rounded, Flat("MirrorGlass", Color::Hex(0xDCEFF8)), {0, 1.1f, -0.04f},
         {0.58f, 1.76f, 0.02f});
    // The fitting room: two side walls, a roof and a curtain rail across the opening.
    Transform& booth = Bone("FittingRoom", root, BoothAt).transform();
    const auto wood = Lit("Booth", 0xFFFFFF);
    // The side walls run from the bone's own plane back to z 1.56. GirlExit is placed with BoothAt
    // too, so moving that constant takes room, curtain and girl along together.
    Part("SideL", booth, kit.box, wood, {-0.6f, 1.2f, 0.78f}, {0.06f, 2.4f, 1.56f});
    Part("SideR", booth, kit.box, wood, {0.6f, 1.2f, 0.78f}, {0.06f, 2.4f, 1.56f});
    Part("Back", booth, kit.box, Lit("BoothBack", 0xFBEFF5), {0, 1.2f, 1.56f}, {1.26f, 2.4f, 0.06f});
    Part("Top", booth, kit.box, Lit("BoothTop", 0xF4B8CC), {0, 2.45f, 0.78f}, {1.3f, 0.1f, 1.62f});
    Part("Rail", booth, kit.cylinder, Lit("Rail", 0xE6B86A), {0, 2.32f, -0.04f}, {0.03f, 1.2f, 0.03f},
         {0, 0, 90});
    Part("Sign", booth, kit.rounded, Lit("Sign", 0xFF8FB1), {0, 2.62f, -0.06f}, {0.5f, 0.2f, 0.04f});
    // The curtain folds towards its left edge as its x scale goes to 0.
    Transform& curtain = Bone("Curtain", booth, {-0.57f, 0, -0.05f}).transform();
    for (int f = 0; f < 6; ++f) {
        // Fold centres go from 0.095 to 1.045, all on the positive side of the bone, which is why
        // shrinking x gathers them at the left edge. At a width of 0.2 and a step of 0.19
        // neighbours overlap by 0.01 and leave no slit.
        Part("Fold", curtain, kit.cylinder, Lit("Curtain", f % 2 ? 0xE26D8E : 0xEE86A2),
             {0.095f + 0.19f * static_cast<float>(f), 1.16f, 0}, {0.2f, 2.3f, 0.08f});
    }
    return curtain;
}

// ---- The shop's look per stage: the season's decoration on the back wall and its light --------

struct Setting {
    // Both the prefab's key and the created object's name, so it has to match the stage table's
    // spelling.
    const char* name;
    unsigned sky, ambient, sun;
    unsigned panel;   // the wall panel behind the racks
    unsigned deco[3]; // garland colours
    bool round;       // round baubles, or square bunting flags
};

constexpr Setting Settings[] = {
    {"ShoppingSet_Spring", 0xE6F6E0, 0xAFC4B4, 0xFFFBEE, 0xDDF2D6, {0xFF9FBF, 0xFFFFFF, 0xFFE08A}, true},
    {"ShoppingSet_Summer", 0xFFF3C4, 0xC8B8A8, 0xFFF4DA, 0xFFEBA8, {0x7FC8F0, 0xFF8FA3, 0xFFFFFF}, false},
    {"ShoppingSet_Autumn", 0xFFE2C8, 0xC2A4A0, 0xFFE2C2, 0xF7CBA8, {0xE8884A, 0xC9503E, 0xF2C14E}, true},
    {"ShoppingSet_Winter", 0xDDE8F6, 0xAEB6D6, 0xF2F6FF, 0xD2E0F4, {0xFFFFFF, 0x9FC4F0, 0xC9D8F4}, true},
    {"ShoppingSet_Evening", 0x5A4F86, 0x8A80B0, 0xFFD9B0, 0xA090C8, {0xFFE3A0, 0xFFC4D6, 0xFFE3A0}, true},
    {"ShoppingSet_Party", 0xFCE4F4, 0xC0AAC8, 0xFFF0F4, 0xF6D2EA, {0xFF8FA3, 0x8FC8FF, 0xFFD36B}, false},
    {"ShoppingSet_Luxury", 0xF2E2D0, 0xB8A4A0, 0xFFEBD0, 0x8E3A52, {0xE6B86A, 0xFFF1C4, 0xE6B86A}, true},
    {"ShoppingSet_Bridal", 0xFFFFFF, 0xC8C0D4, 0xFFF8F2, 0xFFF4F8, {0xFFFFFF, 0xFFD3E0, 0xE6D3FF}, false},
};

// The colours are only stored in SettingMood; nothing here touches the render settings. The table
// has no rim colour, so that field keeps the component's default.
GameObject& BuildSetting(const Setting& s, Transform* parent) {
    GameObject& root = World::CreateGameObject(s.name, parent);
    auto& mood = root.AddComponent<SettingMood>();
    mood.sky = Color::Hex(s.sky);
    mood.ambient = Color::Hex(s.ambient);
    mood.sun = Color::Hex(s.sun);
    Transform& t = root.transform();
    Part("Panel", t, Kit().box, Lit("Panel", s.panel), {0, 1.9f, 3.47f}, {9, 2.6f, 0.02f});
    // A garland sagging across the shop above the racks.
    for (int i = 0; i < 15; ++i) {
        const float u = static_cast<float>(i) / 14.0f;
        // 4u(1 - u) is 0 at both ends and 1 in the middle, which gives a sag of 0.5: piece 0 hangs
        // at x -3.5, y 3.0, piece 7 at x 0, y 2.5 and piece 14 at x 3.5, y 3.0.
        const Vector3 at{-3.5f + 7.0f * u, 3.0f - 0.5f * 4.0f * u * (1.0f - u), 3.3f};
        const auto m = Lit("Garland", s.deco[i % 3]);
        if (s.round) {
            Part("Bauble", t, Kit().sphere, m, at, Vector3{0.16f});
        } else {
            // The half turn about x points the cone's tip down; the drop of 0.1, about half its
            // height, hangs it from the line instead of centring it there.
            Part("Flag", t, Kit().cone, m, at - Vector3{0, 0.1f, 0}, {0.18f, 0.22f, 0.02f}, {180, 0, 0});
        }
    }
    return root;
}

// "Boy" is a track key, not an object lookup: BuildShopping binds it with SetBinding, so both
// strings must agree. The last marker, at 2.4, returns him to Idle before the end at 2.6, so the
// cutscene does not finish on FistPump.
std::shared_ptr<const TimelineAsset> Cutscene() {
    auto cut = std::make_shared<TimelineAsset>("ShoppingCutscene");
    cut->AddMarker(0.0, "Boy", ModelAnimationMarker::PropertyName, ModelAnimationMarker{"HappyIdle", 0.0f})
        .AddMarker(1.0, "Boy", ModelAnimationMarker::PropertyName, ModelAnimationMarker{"Idle", 0.3f})
        .AddMarker(1.6, "Boy", ModelAnimationMarker::PropertyName, ModelAnimationMarker{"FistPump", 0.2f})
        .AddMarker(2.4, "Boy", ModelAnimationMarker::PropertyName, ModelAnimationMarker{"Idle", 0.3f})
        .SetDuration(2.6);
    return cut;
}

} // namespace

void RegisterShoppingPrefabs() {
    for (const Setting& setting : Settings) {
        if (!Prefabs::Has(setting.name)) {
            // The factory may run long after this loop. The pointer stays valid because it refers
            // to a row of the constexpr Settings table, which lives as long as the program.
            const Setting* s = &setting;
            Prefabs::Register({setting.name, [s](Transform* parent) -> GameObject& {
                                   return BuildSetting(*s, parent);
                               }});
        }
    }
}

void BuildShopping() {
    World::BuildScope scope;
    Models::RegisterSkins();
    Models::RegisterEffects();
    RegisterShoppingPrefabs();

    auto& root = World::CreateGameObject("Shopping");
    Transform& t = root.transform();
    auto& shop = root.AddComponent<Game::Shopping::ShoppingScene>();
    shop.stageMaster = Game::Shopping::StageMaster::Load();

    const Vector3 wideAt{1.4f, 1.6f, -3.0f};
    const Vector3 wideTarget{-0.5f, 1.0f, 1.3f};
    // The real camera starts in the same pose as WideCam. Position and target are shared
    // constants, but the field of view, 44, is written twice and must be changed in both calls.
    GameObject& camera = Props::Camera(root, wideAt, wideTarget, 44, Color::Hex(0xF8E6F0));
    camera.AddComponent<CameraBrain>().defaultBlend = CameraBlend::Eased(Ease::InOutSine, 0.6f);
    Props::Lighting(root, {35, -30, 0});
    auto& manager = root.AddComponent<Game::VirtualCameraManager>();
    VirtualCamera& wide = Props::VirtualCam(t, "WideCam", wideAt, wideTarget, 44);
    VirtualCamera& booth = Props::VirtualCam(t, "BoothCam", {0.3f, 1.5f, -2.3f}, {0.0f, 0.95f, 2.0f}, 40);
    manager.cameras = {wide, booth};
    // The wide shot starts with the higher priority; index 0 in the manager's list is the wide
    // camera and index 1 the booth.
    wide.SetPriority(99);
    booth.SetPriority(0);

    Transform& curtain = BuildBoutique(t);
    // Yaw 0 faces +z, so 150 turns him to about (0.5, -0.87) in x and z, nearly along the line
    // from his place to the wide camera, (2.5, -3.9).
    auto& boy = Props::Character<BoyController>(t, "Boy", BoyAt, 150.0f);
    boy.applyRootMotion = false;
    boy.gameObject().AddComponent<Game::Shopping::ModelAnimationMarkerReceiver>();
    // She waits inside the fitting room: her parent is its opening, her local z -1.5 the inside.
    Transform& exit = Bone("GirlExit", t, BoothAt, {0, 180, 0}).transform();
    // The parent's half turn flips z: local -1.5 is world 2.0 + 1.5 = 3.5, and raising local z to
    // 0 brings her out to the opening at 2.0, facing the camera side.
    auto& girl = Props::Character<GirlController>(exit, "Girl", {0, 0, -1.5f}, 0.0f);
    girl.applyRootMotion = false;
    girl.heartEffect = Props::Effect(Models::EffectNames::HeartLoop, girl.transform(), {0, 1.9f, 0});
    girl.angryEffect = Props::Effect(Models::EffectNames::AngerLoop, girl.transform(), {0.25f, 1.85f, 0});

    auto& director = root.AddComponent<TimelinePlayer>();
    director.SetAsset(Cutscene());
    director.SetBinding("Boy", &boy.gameObject());

    Ui::GameSceneUi ui = Ui::BuildGameSceneUi(shop, {});
    GameObject& layer = *ui.playLayer;
    // Alpha 0 keeps it invisible at first, and the 10 by 10 size is replaced at once by Stretch().
    Image& gray = Props::Picture(layer, "GrayOut", "RoundedRect", {0.5f, 0.5f}, {0, 0}, {10, 10},
                                 Color::Hex(0x2B1F3A, 0.0f));
    gray.GetComponent<RectTransform>()->Stretch();
    shop.purposeUI = Ui::BuildPurposePill(layer, "SHOPPING_PURPOSE");
    // The offer sits low, so she stays in view above it.
    const Ui::ClaimOfferUi offer = Ui::BuildClaimOffer(*ui.canvas, {.name = "Clothes",
                                                                    .offerKey = "SHOPPING_OFFER",
                                                                    .claimKey = "SHOPPING_CLAIM",
                                                                    .claimedKey = "SHOPPING_CLAIMED",
                                                                    .anchor = {0.5f, 0},
                                                                    .offerDim = 0.35f,
                                                                    .offerCardAt = {0, 560},
                                                                    .offerCardSize = {920, 560},
                                                                    .offerTitleY = -120,
                                                                    .offerTitleSize = 60,
                                                                    .claimY = 120,
                                                                    .noThanksAt = {0, 330},
                                                                    .noThanksHeight = 120,
                                                                    .claimedDim = 0.25f,
                                                                    .claimedCardAt = {0, 520},
                                                                    .claimedCardSize = {920, 420},
                                                                    .claimedTitleY = 50,
                                                                    .claimedTitleHeight = 200,
                                                                    .claimedTitleSize = 58,
                                                                    .hintY = 80});

    shop.cameraMgr = manager;
    shop.director = director;
    shop.girlCtrl = girl;
    shop.grayOut = gray;
    shop.curtain = curtain;
    for (int i = 0; i < 3; ++i) {
        // Button 0 is the top one: i = 0, 1, 2 gives y 606, 434 and 262. The 2 here is the loop's
        // count minus one, so both must change together.
        const float y = FirstButtonY + ButtonStep * static_cast<float>(2 - i);
        Game::MessageButton& button =
            Ui::BuildMessageButton(layer, "SelectButton" + std::to_string(i), i, {0, y});
        button.SetActive(false);
        shop.selectButtons.emplace_back(button);
    }
    shop.clothesClaimUI = *offer.claimUI;
    shop.clothesClaimButton = *offer.claim;
    shop.noThanksLabel = *offer.noThanks;
    shop.clothesClaimedUI = *offer.claimed;
}

} // namespace Velmora::Content::Scenes
