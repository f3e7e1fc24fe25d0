/*
 * Assembles the room scene: the main camera with four virtual cameras, the furnished room, the
 * couple and the interface over them. BuildRoom is the entry point; it registers skins and
 * furniture, creates RoomScene early and fills its fields, partly through the helpers, as the
 * parts come into being. Camera positions are kept as View data, and priority decides that the
 * room view is the one to start on. The interface relies on creation order, from the full-screen
 * tap area at the back to the shop and settings, which are built last.
 */
#include "Room.h"

#include "content/models/Furniture.h"
#include "content/models/Parts.h"
#include "content/models/Skins.h"
#include "content/scenes/Props.h"
#include "content/scenes/RoomUi.h"
#include "engine/core/World.h"
#include "engine/render/camera/CameraBrain.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/rx/FrameSources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/persistence/SaveData.h"
#include "game/room/FurnitureDataController.h"
#include "game/room/InteriorPiecesController.h"
#include "game/room/NotificationIcon.h"
#include "game/room/RoomScene.h"
#include "game/toolkit/CharacterControllers.h"
#include "game/toolkit/LocalizeTextMaster.h"
#include "game/toolkit/VirtualCameraManager.h"

#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;

// The room turns a little to the right so both walls show, like a diorama.
constexpr float RoomYaw = 30.0f;
constexpr Color Backdrop = Color::Hex(0xFBE3EC);

// The couple stand in front of the table, turned towards each other and the camera.
constexpr Vector3 BoyAt{-0.75f, 0, -0.9f};
constexpr Vector3 GirlAt{0.15f, 0, -1.0f};

struct View {
    Vector3 position;
    Vector3 target;
    float fov;
};
// 1: the room; 2: the furniture (the room high on the screen, above the shop panel);
// 3 and 4: each of the couple above the skin panel.
constexpr View RoomView{{0, 5.6f, -9.0f}, {0, 0.9f, 0}, 54};
// The room rises on the screen because the camera aims below the floor: it looks down by about 34
// degrees (6.8 over 10), against about 28 in RoomView (4.7 over 9).
constexpr View FurnitureView{{0, 5.0f, -10.0f}, {0, -1.8f, 0}, 54};
// Aims 0.7 below the character's feet, which moves the figure into the upper part of the screen.
// For BoyAt the camera is at (-0.75, 2.1, -6.7) and the target at (-0.75, -0.7, -0.9).
View SkinView(const Vector3& at) {
    return {at + Vector3{0, 2.1f, -5.8f}, at + Vector3{0, -0.7f, 0}, 54};
}

// "Level {0}" with the player's current level.
std::string LevelText() {
    std::string text = LocalizeTextMaster::Get("COMMON_LEVEL");
    // Replaces the first {0}, three characters long. A translation without the placeholder is
    // returned unchanged and shows no number.
    const auto slot = text.find("{0}");
    if (slot != std::string::npos) {
        text.replace(slot, 3, std::to_string(SaveData::Level()));
    }
    return text;
}

// The view is in world units, whatever the parent. The position must be set before LookAt, which
// works out the direction from where the camera stands.
VirtualCamera& Camera(Transform& parent, const char* name, const View& view) {
    auto& camera = World::CreateGameObject(name, &parent).AddComponent<VirtualCamera>();
    camera.transform().SetPosition(view.position);
    camera.transform().LookAt(view.target);
    camera.fieldOfView = view.fov;
    camera.SetPriority(0);
    return camera;
}

// The furnished room: the shell, one anchor per slot and the decorations.
void BuildInterior(Transform& root) {
    // The turn is applied to this object, so the shell, slots and decorations follow it. The
    // couple and the cameras hang from the scene root and keep unturned coordinates.
    Transform& room = Models::Bone("RoomModel", root, {0, 0, 0}, {0, RoomYaw, 0}).transform();
    Models::BuildRoomShell(room);
    const FurnitureEnum slots[] = {FurnitureEnum::Floor, FurnitureEnum::Wall, FurnitureEnum::Table,
                                   FurnitureEnum::Chair};
    for (FurnitureEnum slot : slots) {
        GameObject& anchor =
            World::CreateGameObject(FurnitureEnumExtensions::ToStringQuick(slot) + "Slot", &room);
        anchor.AddComponent<Room::FurnitureSlotController>().type = slot;
    }
    World::CreateGameObject("InteriorPieces", &room).AddComponent<Room::InteriorPiecesController>();
}

// A badge dot at the top-right corner of a button.
Room::NotificationIcon& Badge(GameObject& parent, Room::NotificationIconEnum category) {
    // Half of 56 is 28 and the centre is 18 in from the corner, so the dot sticks out 10 units
    // past the button's edges.
    Image& dot =
        Props::Picture(parent, "Badge", "Circle", {1, 1}, {-18, -18}, {56, 56}, Color::Hex(0xFF3B6B));
    auto& badge = dot.gameObject().AddComponent<Room::NotificationIcon>();
    badge._enum = category;
    return badge;
}

// A square button with a picture and a caption under it.
Button& MenuButton(GameObject& parent, const std::string& name, const char* icon, const char* key,
                   Vector2 anchor, Vector2 position, Room::NotificationIconEnum badge) {
    Button& button =
        RoomUi::PictureButton(parent, name, "RoundedRect", anchor, position, {230, 230}, Color::White);
    // Measured from the button's centre, the icon reaches down to 24 - 65 = -41 and the caption up
    // to -115 + 40 + 30 = -45, so they stay 4 units apart. A larger icon or caption needs new
    // offsets.
    Props::Picture(button.gameObject(), "Icon", icon, {0.5f, 0.5f}, {0, 24}, {130, 130}, Props::Rose);
    Props::FitOneLine(Props::LocalizedText(button.gameObject(), "Label", key, {0.5f, 0}, {0, 40}, {214, 60},
                                           40, Props::Ink, true));
    Badge(button.gameObject(), badge);
    return button;
}

void BuildRoomInterface(GameObject& canvas, Room::RoomScene& room) {
    // Behind everything: the whole screen is the tap to play.
    Image& tap = Props::Picture(canvas, "TapToNext", "Circle", {0.5f, 0.5f}, {0, 0}, {10, 10}, Color::Clear);
    // Replaces the 10 x 10 size above, so the clear picture covers the whole canvas.
    tap.GetComponent<RectTransform>()->Stretch();
    tap.raycastTarget = true;
    tap.gameObject().AddComponent<PointerTrigger>(); // taken from the first frame on
    room.tapToNext = tap;

    GameObject& ui = Ui::CreateElement("RoomUI", canvas);
    ui.GetComponent<RectTransform>()->Stretch();
    // Groups the room's own controls. The tap area is a sibling, not a child, so hiding this
    // object does not hide it.
    room.roomObject = ui;

    Image& pill = Props::Picture(ui, "LevelPill", "RoundedRect", {0.5f, 1}, {30, -150}, {400, 120},
                                 Color::White.WithAlpha(0.92f), true);
    Props::Picture(pill.gameObject(), "LevelHeart", "Heart", {0, 0.5f}, {66, 0}, {66, 66}, Props::Rose);
    // Shifted right to leave room for the heart: the label starts at -87 from the pill's centre,
    // and the heart ends at -101.
    Label& level =
        Props::Text(pill.gameObject(), "LevelLabel", {0.5f, 0.5f}, {48, 0}, {270, 100}, 56, Props::Ink, true);
    // Read once, while the scene is built; nothing here updates the label if the level changes
    // later.
    level.SetText(LevelText());
    Props::FitOneLine(level);

    Image& bonus = Props::Picture(ui, "BonusMark", "RoundedRect", {0.5f, 1}, {0, -262}, {440, 84},
                                  Color::Hex(0xFFD36B), true);
    Props::Picture(bonus.gameObject(), "Star", "Star", {0, 0.5f}, {50, 0}, {58, 58}, Color::White);
    Props::FitOneLine(Props::LocalizedText(bonus.gameObject(), "Label", "ROOM_BONUS", {0.5f, 0.5f}, {26, 0},
                                           {330, 76}, 42, Props::Ink, true));
    Tweens::Scale(bonus.transform(), 1.06f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    room.bonusObject = bonus.gameObject();

    RoomUi::CoinPill(ui, {0, 1}, {200, -150});
    Button& gear =
        RoomUi::PictureButton(ui, "SettingButton", "Circle", {1, 1}, {-110, -150}, {130, 130}, Color::White);
    Props::Picture(gear.gameObject(), "Icon", "IconGear", {0.5f, 0.5f}, {0, 0}, {86, 86}, Props::Ink);
    room.settingButton = gear;

    // The two menu buttons mirror each other, 60 units from the screen's sides (175 - 115). Their
    // lower edge is at BottomLine + 285, clear of the play pill, which ends at BottomLine + 190.
    room.skinButton = MenuButton(ui, "SkinButton", "IconShop", "ROOM_SKIN", {0, 0},
                                 {175, RoomUi::BottomLine + 400}, Room::NotificationIconEnum::Skin);
    room.furnitureButton =
        MenuButton(ui, "FurnitureButton", "IconHome", "ROOM_FURNITURE", {1, 0},
                   {-175, RoomUi::BottomLine + 400}, Room::NotificationIconEnum::Furniture);

    // The call to action bobs gently; the tap itself is taken anywhere on the screen.
    Image& button = Props::Picture(ui, "TapToPlay", "RoundedRect", {0.5f, 0}, {0, RoomUi::BottomLine + 110},
                                   {820, 160}, Props::Rose, true);
    Props::Picture(button.gameObject(), "Icon", "IconPlay", {0, 0.5f}, {80, 0}, {72, 72}, Color::White);
    Props::FitOneLine(Props::LocalizedText(button.gameObject(), "Label", "TAP_TO_PLAY", {0.5f, 0.5f}, {40, 0},
                                           {660, 140}, 60, Color::White, true));
    Tweens::Scale(button.transform(), 1.04f, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

} // namespace

void BuildRoom() {
    // Lives until the function returns, so it spans the creation of all the objects below.
    World::BuildScope scope;
    Models::RegisterSkins();
    Models::RegisterFurniture();

    auto& root = World::CreateGameObject("Room");
    Transform& t = root.transform();
    auto& room = root.AddComponent<Room::RoomScene>();

    // Starts from the same view as roomCam, so there is no move when the virtual camera takes
    // over.
    GameObject& mainCamera = Props::Camera(root, RoomView.position, RoomView.target, RoomView.fov, Backdrop);
    auto& brain = mainCamera.AddComponent<CameraBrain>();
    brain.defaultBlend = CameraBlend::Eased(Ease::InOutSine, 0.6f);
    Props::Lighting(root, {45, -30, 0});

    auto& cameras = root.AddComponent<Game::VirtualCameraManager>();
    VirtualCamera& roomCam = Camera(t, "RoomCam", RoomView);
    VirtualCamera& furnitureCam = Camera(t, "FurnitureCam", FurnitureView);
    VirtualCamera& boyCam = Camera(t, "BoySkinCam", SkinView(BoyAt));
    VirtualCamera& girlCam = Camera(t, "GirlSkinCam", SkinView(GirlAt));
    // The order matches the numbering at the View constants: room, furniture, boy, girl. Keep the
    // two in step.
    cameras.cameras = {roomCam, furnitureCam, boyCam, girlCam};
    // The other three stay at the 0 that Camera gave them, so this one wins at the start.
    roomCam.SetPriority(99);
    room.cameraManager = cameras;

    BuildInterior(t);
    // The camera is on the -Z side, which yaw 180 would face squarely. 160 turns the boy 20
    // degrees towards +X, where the girl stands, and her 200 turns her as far towards him.
    auto& boy = Props::Character<BoyController>(t, "Boy", BoyAt, 160.0f);
    boy.updateSkinAutomatically = true;
    // Keeps root motion in the clips from carrying him away from BoyAt, which the skin camera is
    // aimed at; the same goes for the girl.
    boy.applyRootMotion = false;
    auto& girl = Props::Character<GirlController>(t, "Girl", GirlAt, 200.0f);
    girl.updateSkinAutomatically = true;
    girl.applyRootMotion = false;
    // Boy first, then girl, as with the skin cameras.
    room.persons = {boy.gameObject(), girl.gameObject()};

    GameObject& canvas = Ui::CreateCanvas("Canvas");
    BuildRoomInterface(canvas, room);
    // Built after the room's controls, so what these calls add directly to the canvas comes later
    // in its order and lies in front.
    RoomUi::BuildShop(root, canvas, room);
    RoomUi::BuildSettings(canvas, room);
}

} // namespace Velmora::Content::Scenes
