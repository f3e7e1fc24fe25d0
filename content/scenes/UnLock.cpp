/*
 * Builds the scene in which a passcode is typed into a phone. BuildUnLock loads the stages, sets
 * up three fixed cameras and the boy with a small model phone, then lays the passcode note, the
 * large phone and the hearts on the play layer and wires them all into UnLockScene. The helpers
 * return plain pointers to objects the world owns, in an order the wiring keeps: a key's index is
 * its digit, a dot's index its place in the code. Lock screen, home screen and message each have
 * an animator, and all three know the same open trigger.
 */
#include "UnLock.h"

#include "content/models/Parts.h"
#include "content/models/Skins.h"
#include "content/scenes/Props.h"
#include "content/scenes/UnLockSet.h"
#include "content/ui/GameUi.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/camera/CameraBrain.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/minigames/unlock/BoyTextingController.h"
#include "game/minigames/unlock/UnLockScene.h"

#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;
using Velmora::UnLock::UnLockScene;

constexpr Vector2 PhoneSize{780, 1120};
// Above the canvas's bottom edge, which already keeps clear of the banner strip; low enough that
// the phone's top stays below the passcode note's digits.
constexpr float PhoneBottom = 160;
constexpr float KeySize = 168;
// Centre to centre. With 168-wide keys this leaves 64 between columns and 28 between rows.
constexpr Vector2 KeyPitch{232, 196};
constexpr Color Note = Color::Hex(0xFFF1A8);
constexpr Color Wallpaper = Color::Hex(0xC9B8F0);

RectTransform& Rect(GameObject& go) {
    return *go.GetComponent<RectTransform>();
}

// Both anchors are set to the same point, so size is the element's real size and position is
// measured from that point of the parent. Used for the holders that have no picture of their own.
GameObject& Element(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                    Vector2 size) {
    GameObject& go = Engine::Ui::CreateElement(name, parent);
    RectTransform& rt = Rect(go);
    rt.anchorMin = rt.anchorMax = anchor;
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return go;
}

// The lock screen opens by growing and going; a wrong entry shakes it side to side.
std::shared_ptr<const AnimatorController> LockAnimations() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto locked = std::make_shared<AnimationClip>("Locked");
        locked->AddPositionKey("Content", 0, {0, 0, 0}).AddScaleKey("Content", 0, Vector3{1.0f});
        auto shake = std::make_shared<AnimationClip>("Incorrect");
        // Seven swings 0.06 s apart, 0.36 s in all, each smaller than the last on its side. The
        // row starts and ends at 0, so going to and from "Locked" shows no jump. The loop's bound
        // must match the number of entries.
        const float xs[] = {0, -46, 40, -30, 20, -8, 0};
        for (int i = 0; i < 7; ++i) {
            shake->AddPositionKey("Content", 0.06f * static_cast<float>(i), {xs[i], 0, 0});
        }
        shake->AddScaleKey("Content", 0, Vector3{1.0f});
        auto open = std::make_shared<AnimationClip>("Open");
        // The position is set back to 0 too, in case the screen opens while it is still shaking.
        open->AddPositionKey("Content", 0, {0, 0, 0})
            .AddScaleKey("Content", 0, Vector3{1.0f})
            .AddScaleKey("Content", 0.3f, Vector3{1.25f})
            .AddActiveKey("Content", 0, true)
            .AddActiveKey("Content", 0.3f, false);
        auto ctrl = std::make_shared<AnimatorController>("LockScreen");
        ctrl->AddTrigger(UnLockScene::OpenTrigger);
        ctrl->AddTrigger(UnLockScene::IncorrectedTrigger);
        ctrl->AddState("Locked", locked);
        ctrl->AddState("Incorrect", shake);
        ctrl->AddState("Open", open);
        // Reachable from any state, so a trigger also works in the middle of a shake. A zero
        // duration cuts straight to the new clip instead of mixing it with the old one.
        ctrl->AddAnyStateTransition("Open").When(UnLockScene::OpenTrigger).SetDuration(0);
        ctrl->AddAnyStateTransition("Incorrect").When(UnLockScene::IncorrectedTrigger).SetDuration(0);
        // The shake plays through once and then falls back to "Locked" without a trigger. "Open"
        // has no such way back.
        ctrl->AddTransition("Incorrect", "Locked").AfterExitTime(1.0f).SetDuration(0);
        return ctrl;
    }();
    return controller;
}

// What shows behind the lock: it pops in on "OpenTrigger".
std::shared_ptr<const AnimatorController> PopAnimations() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto hidden = std::make_shared<AnimationClip>("Hidden");
        hidden->AddScaleKey("Content", 0, Vector3{0.0f});
        auto pop = std::make_shared<AnimationClip>("Open");
        // Grows past full size and settles. Fired together with the lock screen's opening, it is
        // at its largest at 0.25 s, just before the lock goes at 0.3 s.
        pop->AddScaleKey("Content", 0, Vector3{0.0f})
            .AddScaleKey("Content", 0.25f, Vector3{1.1f})
            .AddScaleKey("Content", 0.4f, Vector3{1.0f});
        auto ctrl = std::make_shared<AnimatorController>("PhonePop");
        ctrl->AddTrigger(UnLockScene::OpenTrigger);
        ctrl->AddState("Hidden", hidden);
        ctrl->AddState("Open", pop);
        ctrl->AddTransition("Hidden", "Open").When(UnLockScene::OpenTrigger).SetDuration(0);
        return ctrl;
    }();
    return controller;
}

// Borrowed pointers into the note: the row that lays out the digits, and the digit labels from
// left to right.
struct PasscodeNote {
    RectTransform* row = nullptr;
    std::vector<Label*> digits;
};

PasscodeNote BuildNote(GameObject& layer) {
    PasscodeNote note;
    Image& card =
        Props::Picture(layer, "PasscodeNote", "RoundedRect", {0.5f, 1}, {0, -400}, {760, 220}, Note, true);
    card.transform().SetLocalEulerAngles({0, 0, -2});
    Props::Picture(card.gameObject(), "Pin", "Circle", {0.5f, 1}, {0, -12}, {44, 44}, Props::Rose);
    Props::FitOneLine(Props::LocalizedText(card.gameObject(), "Title", "UNLOCK_PASSCODE", {0.5f, 1}, {0, -62},
                                           {680, 64}, 44, Props::Ink, true));
    GameObject& row = Element(card.gameObject(), "PasscodeRow", {0.5f, 0}, {0, 70}, {720, 110});
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 6;
    layout.childAlignment = TextAnchor::MiddleCenter;
    // The layout only places the digits and leaves each its own 80 x 110, packed around the middle
    // instead of spread over the row.
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    // Makes as many labels as the longest code can need; their text is left to the scene. The row
    // is 720 wide: eight digits take 8 * 80 + 7 * 6 = 682, while nine would need 768, so a larger
    // MaxDigits means resizing here.
    for (std::size_t k = 0; k < UnLock::StageMaster::MaxDigits; ++k) {
        Label& digit = Props::Text(row, "Digit" + std::to_string(k), {0.5f, 0.5f}, {0, 0}, {80, 110}, 96,
                                   Props::Ink, true);
        note.digits.push_back(&digit);
    }
    note.row = &Rect(row);
    return note;
}

// What BuildUnLock needs from the phone. keys is indexed by digit, ons and offs run in parallel by
// dot, and animators holds the lock screen, the home screen and the message, in that order.
struct PhoneUi {
    GameObject* phone = nullptr;
    std::vector<Button*> keys;
    std::vector<GameObject*> ons;
    std::vector<GameObject*> offs;
    std::array<Animator*, 3> animators{};
};

Animator& Animated(GameObject& go, std::shared_ptr<const AnimatorController> controller) {
    auto& animator = go.AddComponent<Animator>();
    animator.SetController(std::move(controller));
    return animator;
}

// Home screen, message and lock screen are created from back to front, so the lock covers the
// other two until it opens. Changing the order of these blocks changes what hides what.
PhoneUi BuildPhone(GameObject& layer) {
    PhoneUi ui;
    Image& body =
        Props::Picture(layer, "Phone", "RoundedRect", {0.5f, 0}, {0, PhoneBottom + PhoneSize.y * 0.5f},
                       PhoneSize, Color::Hex(0x4A3D63), true);
    ui.phone = &body.gameObject();
    // Leaves a rim of 20 of the phone's body on every side.
    const Vector2 screen = PhoneSize - Vector2{40, 40};
    Props::Picture(body.gameObject(), "Notch", "RoundedRect", {0.5f, 1}, {0, -22}, {200, 26},
                   Color::Hex(0x3A2E4A), true);

    // Behind the lock screen: the home screen's apps and a love message from her.
    GameObject& home = Element(body.gameObject(), "HomeScreen", {0.5f, 0.5f}, {0, 0}, screen);
    Props::Picture(home, "Wallpaper", "RoundedRect", {0.5f, 0.5f}, {0, 0}, screen, Color::Hex(0xFFD6E4),
                   true);
    // Only the apps are inside "Content". The wallpaper stays outside it, so it keeps filling the
    // screen at full size while the apps pop in.
    GameObject& apps = Element(home, "Content", {0.5f, 0.5f}, {0, 0}, screen);
    const unsigned colours[] = {0x9CCBFF, 0x9ED3AE, 0xFFD39C, 0xC9B8F0,
                                0xFF9DB5, 0x7FD6A4, 0xFFF1A8, 0xE9A27C};
    const char* shapes[] = {"Heart", "Star", "Coin", "Check", "GiftBox", "Lock", "Circle", "IconHome"};
    for (int i = 0; i < 8; ++i) {
        // Four to a row, 180 apart, the second row 200 lower: i = 5 gives column 1 and row 1, so x
        // = -90 and y = 180. The colour and shape lists must both cover all eight.
        const Vector2 at{-270.0f + 180.0f * static_cast<float>(i % 4),
                         380.0f - 200.0f * static_cast<float>(i / 4)};
        Image& app = Props::Picture(apps, "App", "RoundedRect", {0.5f, 0.5f}, at, {140, 140},
                                    Color::Hex(colours[i]), true);
        Props::Picture(app.gameObject(), "Icon", shapes[i], {0.5f, 0.5f}, {0, 0}, {80, 80}, Color::White);
    }
    ui.animators[1] = &Animated(home, PopAnimations());

    // Covers y -130 to -370, below the lower row of apps, which ends at 180 - 70 = 110.
    GameObject& message = Element(body.gameObject(), "LoveMessage", {0.5f, 0.5f}, {0, -250}, {640, 240});
    GameObject& bubble = Element(message, "Content", {0.5f, 0.5f}, {0, 0}, {640, 240});
    Props::Picture(bubble, "Bubble", "RoundedRect", {0.5f, 0.5f}, {0, 0}, {640, 240}, Color::White, true);
    Props::Picture(bubble, "Heart", "Heart", {0, 0.5f}, {100, 0}, {120, 120}, Props::Rose);
    Props::LocalizedText(bubble, "Text", "UNLOCK_MESSAGE", {0.5f, 0.5f}, {70, 0}, {420, 200}, 48, Props::Ink,
                         true);
    ui.animators[2] = &Animated(message, PopAnimations());

    GameObject& lock = Element(body.gameObject(), "LockScreen", {0.5f, 0.5f}, {0, 0}, screen);
    // Everything on the lock screen, wallpaper and keys included, hangs under "Content". The shake
    // therefore moves it as one piece, and the end of the opening clip removes it all at once.
    GameObject& content = Element(lock, "Content", {0.5f, 0.5f}, {0, 0}, screen);
    Props::Picture(content, "Wallpaper", "RoundedRect", {0.5f, 0.5f}, {0, 0}, screen, Wallpaper, true);
    Props::Picture(content, "Lock", "Lock", {0.5f, 1}, {0, -80}, {80, 80}, Color::White);
    Props::FitOneLine(Props::LocalizedText(content, "Prompt", "UNLOCK_ENTER_PASSCODE", {0.5f, 1}, {0, -160},
                                           {680, 70}, 46, Color::White, true));
    GameObject& dots = Element(content, "Dots", {0.5f, 1}, {0, -250}, {680, 60});
    auto& row = dots.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 26;
    row.childAlignment = TextAnchor::MiddleCenter;
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    for (std::size_t k = 0; k < UnLock::StageMaster::MaxDigits; ++k) {
        // Each slot holds the empty ring and the full dot at the same place and size. The layout
        // sees one child per digit, so swapping the two moves nothing.
        GameObject& slot = Element(dots, "Dot" + std::to_string(k), {0.5f, 0.5f}, {0, 0}, {52, 52});
        ui.offs.push_back(
            &Props::Picture(slot, "Off", "Ring", {0.5f, 0.5f}, {0, 0}, {52, 52}, Color::White).gameObject());
        ui.ons.push_back(
            &Props::Picture(slot, "On", "Circle", {0.5f, 0.5f}, {0, 0}, {52, 52}, Color::White).gameObject());
    }
    // 1 2 3 / 4 5 6 / 7 8 9 / 0, as on every phone.
    ui.keys.resize(10);
    for (int digit = 0; digit <= 9; ++digit) {
        // Slots count along rows of three. 7 is slot 6, so left column, third row, at x = -232 and
        // y = -410 - 2 * 196 = -802. 0 skips slot 9 and takes 10, which is the middle of the
        // fourth row.
        const int slot = digit == 0 ? 10 : digit - 1;
        const Vector2 at{KeyPitch.x * static_cast<float>(slot % 3 - 1),
                         -410.0f - KeyPitch.y * static_cast<float>(slot / 3)};
        Image& key = Props::Picture(content, "PhoneKey" + std::to_string(digit), "Circle", {0.5f, 1}, at,
                                    {KeySize, KeySize}, Color::White.WithAlpha(0.35f));
        key.raycastTarget = true;
        Props::Text(key.gameObject(), "Digit", {0.5f, 0.5f}, {0, 0}, {KeySize, KeySize}, 84, Color::White,
                    true)
            .SetText(std::to_string(digit));
        // Stored under its own digit, so index 0 is the 0 key although it stands last on the pad.
        ui.keys[static_cast<std::size_t>(digit)] = &key.gameObject().AddComponent<Button>();
    }
    ui.animators[0] = &Animated(lock, LockAnimations());
    return ui;
}

// Hearts bobbing around the opened phone: the happy effect, over the screen where it shows.
GameObject& BuildHappyHearts(GameObject& layer) {
    // Centred on the phone and 100 wider on each side, so the hearts show around its edges.
    GameObject& hearts = Element(layer, "HappyHearts", {0.5f, 0}, {0, PhoneBottom + PhoneSize.y * 0.5f},
                                 PhoneSize + Vector2{200, 0});
    // Positions and sizes pair up by index, so both lists need an entry for each of the six
    // hearts.
    const Vector2 spots[] = {{-420, 380}, {400, 300}, {-380, -120}, {420, -260}, {-300, 560}, {330, 600}};
    const float sizes[] = {120, 150, 100, 130, 90, 110};
    for (int i = 0; i < 6; ++i) {
        Image& heart = Props::Picture(hearts, "Heart", "Heart", {0.5f, 0.5f}, spots[i], {sizes[i], sizes[i]},
                                      i % 2 == 0 ? Props::Rose : Color::Hex(0xFF9DB5));
        heart.transform().SetLocalEulerAngles({0, 0, i % 2 == 0 ? -12.0f : 12.0f});
        // Each heart beats a little slower than the one before, from 0.5 s up to 0.9 s one way, so
        // they drift out of step instead of pulsing together.
        Tweens::Scale(heart.transform(), 1.2f, 0.5f + 0.08f * static_cast<float>(i))
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    hearts.SetActive(false);
    return hearts;
}

// A camera that stands still, in contrast to one that follows a target. The position is set before
// LookAt because the direction is worked out from it. All start at priority 0, and the caller
// raises the one that should lead.
VirtualCamera& Cam(Transform& parent, const char* name, const Vector3& at, const Vector3& target) {
    auto& cam = World::CreateGameObject(name, &parent).AddComponent<VirtualCamera>();
    cam.transform().SetPosition(at);
    cam.transform().LookAt(target);
    cam.fieldOfView = UnLockSet::CamFov;
    cam.SetPriority(0);
    return cam;
}

GameObject& BuildDummyPhone(Transform& boy) {
    const auto& kit = Models::Kit();
    // A child of the boy, so its place and tilt are relative to him and it goes where he goes.
    GameObject& phone = World::CreateGameObject("DummyPhone", &boy);
    phone.transform().SetLocalPosition(UnLockSet::DummyPhoneAt);
    // Tilted up towards his bowed head.
    phone.transform().SetLocalEulerAngles({50, 0, 0});
    Models::Part("Case", phone.transform(), kit.rounded, Models::Lit("PhoneCase", 0x4A3D63), {0, 0, 0},
                 {0.09f, 0.16f, 0.014f});
    // A thin plate on the front of the case. The case reaches z = -0.007 and the plate covers
    // -0.007 to -0.009, so it lies on the surface and the two do not flicker through each other.
    // It is 0.012 narrower, leaving a rim of 0.006 at each side.
    Models::Part("Glow", phone.transform(), kit.box, Models::Flat("PhoneGlow", Wallpaper), {0, 0, -0.008f},
                 {0.078f, 0.14f, 0.002f});
    return phone;
}

} // namespace

// BuildUnLock calls this itself, so a scene built without an earlier call still finds its places
// registered.
void RegisterUnLockPrefabs() {
    UnLockSet::RegisterPlacePrefabs();
}

void BuildUnLock() {
    // Lives to the end of the function, so all the wiring at the bottom still happens inside the
    // scope.
    World::BuildScope scope;
    Models::RegisterSkins();
    RegisterUnLockPrefabs();

    auto& root = World::CreateGameObject("UnLock");
    Transform& t = root.transform();
    auto& unlock = root.AddComponent<UnLockScene>();
    unlock.stageMaster = UnLock::StageMaster::Load();
    // Taken from the scene's own stageMaster, so the line above has to come first.
    unlock.passes = unlock.stageMaster.Passes();

    // Starts in the wide camera's pose with the same view angle. That camera leads by priority
    // below, so the scene opens without a blend.
    GameObject& camera = Props::Camera(root, UnLockSet::WideCamPosition, UnLockSet::WideCamTarget,
                                       UnLockSet::CamFov, Color::Hex(0xE6F5FF));
    camera.AddComponent<CameraBrain>().defaultBlend = CameraBlend::Eased(Ease::InOutSine, 0.6f);
    Props::Lighting(root, {30, 20, 0});

    auto& manager = root.AddComponent<Game::VirtualCameraManager>();
    VirtualCamera& wide = Cam(t, "WideCam", UnLockSet::WideCamPosition, UnLockSet::WideCamTarget);
    VirtualCamera& near = Cam(t, "NearCam", UnLockSet::NearCamPosition, UnLockSet::NearCamTarget);
    VirtualCamera& phoneCam = Cam(t, "PhoneCam", UnLockSet::PhoneCamPosition, UnLockSet::PhoneCamTarget);
    // The order is wide, near, phone; code that picks a camera by index depends on it.
    manager.cameras = {wide, near, phoneCam};
    wide.SetPriority(99);

    auto& boy = Props::Character<UnLock::BoyTextingController>(t, "Boy", UnLockSet::BoyAt, 180.0f);
    boy.applyRootMotion = false;
    GameObject& dummy = BuildDummyPhone(boy.transform());

    // Comes before the note, phone and hearts because it makes the play layer they are put on. The
    // hearts are added last so that they lie over the phone.
    Ui::GameSceneUi ui = Ui::BuildGameSceneUi(unlock, {.canBeLost = false});
    const PasscodeNote note = BuildNote(*ui.playLayer);
    const PhoneUi phone = BuildPhone(*ui.playLayer);
    GameObject* happy = &BuildHappyHearts(*ui.playLayer);

    unlock.cameraManager = manager;
    unlock.phone = *phone.phone;
    unlock.dummyPhone = dummy;
    // Copied in order, so a button's index in the scene is still its digit. The dots and the
    // note's digits below likewise keep their left-to-right order.
    for (Button* key : phone.keys) {
        unlock.buttons.emplace_back(*key);
    }
    for (GameObject* on : phone.ons) {
        unlock.ons.emplace_back(*on);
    }
    for (GameObject* off : phone.offs) {
        unlock.offs.emplace_back(*off);
    }
    // Slot 0 is the lock screen, the only one of the three whose controller also knows the trigger
    // for a wrong entry.
    for (std::size_t i = 0; i < 3; ++i) {
        unlock.openAnimators[i] = *phone.animators[i];
    }
    unlock.happyEffectObject = *happy;
    for (Label* digit : note.digits) {
        unlock.numberTexts.emplace_back(*digit);
    }
    unlock.passcordLayout = *note.row;
    unlock.boyController = boy;
}

} // namespace Velmora::Content::Scenes
