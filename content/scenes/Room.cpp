#include "Room.h"

#include "content/models/Character.h"
#include "content/models/CharacterClips.h"
#include "content/models/Parts.h"
#include "content/scenes/Props.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/flow/GameManager.h"
#include "game/persistence/SaveData.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;
using Models::Kit;
using Models::Lit;
using Models::Part;

// They sit facing each other across the table, turned a little towards the camera.
constexpr float BoyYaw = 112.0f;
constexpr float GirlYaw = 248.0f;

// Until the room scene proper arrives: the first tap starts the current level. A tap on a
// stand-in overlay (an ad, the consent dialog) belongs to the overlay, not to the room.
class TapToPlay : public Component {
public:
    void Update() override {
        if (AdsMediation::IsShowing() || ConsentDialog::IsOpen()) {
            return;
        }
        if (!started_ && Input::GetPointerDown()) {
            started_ = true;
            Game::GameManager::StartLevel();
        }
    }

private:
    bool started_ = false;
};

// "Level {0}" with the player's current level.
std::string LevelText() {
    std::string text = LocalizeTextMaster::Get("COMMON_LEVEL");
    const auto slot = text.find("{0}");
    if (slot != std::string::npos) {
        text.replace(slot, 3, std::to_string(SaveData::Level()));
    }
    return text;
}

void BuildChair(Transform& room, const std::string& name, const Vector3& at, float yaw,
                const MaterialPtr& wood, const MaterialPtr& cushion) {
    const auto& kit = Kit();
    Transform& chair = Models::Bone(name, room, at, {0, yaw, 0}).transform();
    Part("Seat", chair, kit.rounded, wood, {0, 0.42f, 0}, {0.5f, 0.07f, 0.5f});
    Part("Cushion", chair, kit.rounded, cushion, {0, 0.47f, 0}, {0.44f, 0.06f, 0.44f});
    Part("Back", chair, kit.rounded, wood, {0, 0.8f, -0.23f}, {0.5f, 0.55f, 0.07f});
    for (int x : {-1, 1}) {
        for (int z : {-1, 1}) {
            Part("Leg", chair, kit.cylinder, wood,
                 {0.2f * static_cast<float>(x), 0.2f, 0.2f * static_cast<float>(z)}, {0.05f, 0.4f, 0.05f});
        }
    }
}

void BuildFurnishedRoom(Transform& root) {
    const auto& kit = Kit();
    Transform& room = Models::Bone("Furniture", root, {0, 0, 0}).transform();
    Part("Floor", room, kit.plane, Lit("Floor", 0xF6DCC8), {0, 0, 0}, {12, 1, 12});
    for (int i = 0; i < 6; ++i) {
        Part("Board" + std::to_string(i), room, kit.box, Lit("Board", 0xEFCFB6),
             {-2.5f + static_cast<float>(i), 0.002f, 0}, {0.03f, 0.004f, 12});
    }
    Part("BackWall", room, kit.box, Lit("Wall", 0xDCD0F4), {0, 3, 3.1f}, {12, 6, 0.2f});
    Part("Wainscot", room, kit.box, Lit("Wainscot", 0xF3EEFC), {0, 0.45f, 2.98f}, {12, 0.9f, 0.05f});
    Part("Rail", room, kit.rounded, Lit("Rail", 0xFFFFFF), {0, 0.92f, 2.95f}, {12, 0.06f, 0.08f});

    // The window: sky, a sill, a cross of bars and curtains tied to the sides.
    const auto frame = Lit("Frame", 0xFFFFFF);
    const Vector3 w{0.75f, 2.15f, 3.0f};
    Part("WindowSky", room, kit.box, Models::Flat("Sky", Color::Hex(0xBFE8FF)), w + Vector3{0, 0, 0.01f},
         {1.3f, 1.2f, 0.02f});
    Part("WindowCloud", room, kit.sphere, Models::Flat("WindowCloud", Color::White),
         w + Vector3{-0.2f, 0.25f, 0.0f}, {0.5f, 0.2f, 0.02f});
    Part("WindowTop", room, kit.rounded, frame, w + Vector3{0, 0.63f, -0.05f}, {1.45f, 0.09f, 0.1f});
    Part("WindowSill", room, kit.rounded, frame, w + Vector3{0, -0.63f, -0.1f}, {1.6f, 0.1f, 0.22f});
    Part("WindowLeft", room, kit.rounded, frame, w + Vector3{-0.68f, 0, -0.05f}, {0.09f, 1.3f, 0.1f});
    Part("WindowRight", room, kit.rounded, frame, w + Vector3{0.68f, 0, -0.05f}, {0.09f, 1.3f, 0.1f});
    Part("WindowBarV", room, kit.box, frame, w + Vector3{0, 0, -0.04f}, {0.05f, 1.2f, 0.04f});
    Part("WindowBarH", room, kit.box, frame, w + Vector3{0, 0, -0.04f}, {1.3f, 0.05f, 0.04f});
    const auto curtain = Lit("Curtain", 0xFFC2D6);
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        Part(side < 0 ? "Curtain_L" : "Curtain_R", room, kit.capsule, curtain,
             w + Vector3{0.82f * fs, -0.1f, -0.12f}, {0.26f, 0.72f, 0.1f});
    }
    Part("Pot", room, kit.cylinder, Lit("Pot", 0xF4B6A0), w + Vector3{0.45f, -0.5f, -0.12f},
         {0.16f, 0.16f, 0.16f});
    Part("Sprout", room, kit.sphere, Lit("Sprout", 0x9FD9AE), w + Vector3{0.45f, -0.36f, -0.12f},
         Vector3{0.2f});

    // A heart picture and a shelf on the left.
    Part("Picture", room, kit.rounded, frame, {-1.05f, 2.35f, 3.0f}, {0.6f, 0.7f, 0.06f});
    Part("PictureInside", room, kit.box, Models::Flat("PictureInside", Color::Hex(0xFFE3EC)),
         {-1.05f, 2.35f, 2.96f}, {0.46f, 0.56f, 0.02f});
    GameObject& heart = Models::BuildHeart("PictureHeart", &room, Color::Hex(0xFF8FB1));
    heart.transform().SetLocalPosition({-1.05f, 2.35f, 2.93f});
    heart.transform().SetLocalScale({0.3f, 0.3f, 0.1f});
    const auto shelfWood = Lit("Shelf", 0xE6B98F);
    Part("Shelf", room, kit.rounded, shelfWood, {-1.05f, 1.6f, 2.92f}, {0.9f, 0.06f, 0.25f});
    const unsigned books[] = {0x9CCBFF, 0xFFF1A8, 0xB7A3EE, 0x9FE0C4};
    for (int i = 0; i < 4; ++i) {
        const auto f = static_cast<float>(i);
        Part("Book" + std::to_string(i), room, kit.rounded, Lit("Book", Color::Hex(books[i])),
             {-1.38f + 0.11f * f, 1.76f - 0.015f * static_cast<float>(i % 2), 2.9f},
             {0.09f, 0.27f - 0.03f * (i % 2), 0.2f});
    }

    // A rug, the table with a vase and two cups, and a chair on each side.
    Part("Rug", room, kit.cylinder, Lit("Rug", 0xF9C5D8), {0, 0.01f, 1.0f}, {3.0f, 0.02f, 2.0f});
    Part("RugInner", room, kit.cylinder, Lit("RugInner", 0xFFE3EC), {0, 0.015f, 1.0f}, {2.4f, 0.02f, 1.5f});
    const auto table = Lit("Table", 0xFFFFFF);
    Part("TableTop", room, kit.rounded, table, {0, 0.72f, 1.0f}, {1.1f, 0.08f, 0.8f});
    Part("TableStem", room, kit.cylinder, Lit("TableStem", 0xB7A3EE), {0, 0.36f, 1.0f},
         {0.12f, 0.72f, 0.12f});
    Part("TableFoot", room, kit.cylinder, Lit("TableStem", 0xB7A3EE), {0, 0.02f, 1.0f}, {0.5f, 0.04f, 0.5f});
    Part("Vase", room, kit.cylinder, Lit("Vase", 0x9CCBFF), {0.1f, 0.86f, 1.15f}, {0.12f, 0.22f, 0.12f});
    Part("Bloom", room, kit.sphere, Lit("Bloom", 0xFF8FB1), {0.1f, 1.04f, 1.15f}, Vector3{0.16f});
    Part("BloomSmall", room, kit.sphere, Lit("BloomSmall", 0xFFF1A8), {0.02f, 1.0f, 1.2f}, Vector3{0.1f});
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        Part(side < 0 ? "Cup_L" : "Cup_R", room, kit.cylinder, Lit("Cup", 0xFFF4D6), {0.3f * fs, 0.81f, 0.9f},
             {0.1f, 0.1f, 0.1f});
    }
    const auto chairWood = Lit("ChairWood", 0xE6B98F);
    BuildChair(room, "Chair_L", {-0.85f, 0, 1.0f}, BoyYaw, chairWood, Lit("CushionBlue", 0x9CCBFF));
    BuildChair(room, "Chair_R", {0.85f, 0, 1.0f}, GirlYaw, chairWood, Lit("CushionPink", 0xFFA8C5));

    // A lamp and a plant frame the table.
    const auto brass = Lit("LampStand", 0xFFE3A6);
    Part("LampBase", room, kit.cylinder, brass, {1.7f, 0.03f, 2.3f}, {0.34f, 0.06f, 0.34f});
    Part("LampPole", room, kit.cylinder, brass, {1.7f, 0.7f, 2.3f}, {0.05f, 1.35f, 0.05f});
    auto shade = Lit("LampShade", 0xFFF4D6);
    shade->SetColor("_EmissionColor", Color::Hex(0x3A3018));
    Part("LampShade", room, kit.cone, shade, {1.7f, 1.5f, 2.3f}, {0.5f, 0.36f, 0.5f});
    Part("PlantPot", room, kit.cylinder, Lit("Pot", 0xF4B6A0), {-1.7f, 0.22f, 2.2f}, {0.4f, 0.44f, 0.4f});
    const auto leaves = Lit("Leaves", 0x9FD9AE);
    Part("PlantLeaves", room, kit.sphere, leaves, {-1.7f, 0.72f, 2.2f}, {0.6f, 0.66f, 0.6f});
    Part("PlantTop", room, kit.sphere, leaves, {-1.76f, 1.1f, 2.22f}, {0.38f, 0.42f, 0.38f});
}

// Seats a character of Models::BuildCharacter: the thighs forward, the shins hanging down.
void Sit(GameObject& character) {
    for (const char* leg : {"Leg_L", "Leg_R"}) {
        if (Transform* t = character.transform().FindDeep(leg)) {
            t->SetLocalEulerAngles({-62, 0, 0});
        }
    }
    for (const char* foot : {"Foot_L", "Foot_R"}) {
        if (Transform* t = character.transform().FindDeep(foot)) {
            t->SetLocalEulerAngles({62, 0, 0});
        }
    }
}

GameObject& Seated(const Models::CharacterLook& look, Transform& root, const Vector3& at, float yaw,
                   float phase) {
    GameObject& character = Models::BuildCharacter(look, &root);
    character.transform().SetLocalPosition(at);
    character.transform().SetLocalEulerAngles({0, yaw, 0});
    Sit(character);
    auto& animator = character.AddComponent<Animator>();
    animator.SetController(Models::CharacterController());
    animator.Play("Idle", phase); // the two breathe out of step
    return character;
}

void BuildInterface() {
    GameObject& canvas = Ui::CreateCanvas("Canvas");
    Image& pill = Props::Picture(canvas, "LevelPill", "RoundedRect", {0.5f, 1}, {0, -170}, {540, 130},
                                 Color::White.WithAlpha(0.88f), true);
    Props::Picture(pill.gameObject(), "LevelHeart", "Heart", {0, 0.5f}, {72, 0}, {70, 70}, Props::Rose);
    Label& level =
        Props::Text(pill.gameObject(), "LevelLabel", {0.5f, 0.5f}, {35, 0}, {440, 110}, 60, Props::Ink, true);
    level.wrap = false;
    level.SetText(LevelText());

    // The call to action bobs gently; the tap itself is taken anywhere on the screen.
    Image& button = Props::Picture(canvas, "TapToPlay", "RoundedRect", {0.5f, 0}, {0, 260}, {860, 170},
                                   Props::Rose, true);
    Props::Picture(button.gameObject(), "Icon", "IconPlay", {0, 0.5f}, {84, 0}, {76, 76}, Color::White);
    Props::LocalizedText(button.gameObject(), "Label", "TAP_TO_PLAY", {0.5f, 0.5f}, {45, 0}, {720, 150}, 60,
                         Color::White, true)
        .wrap = false;
    auto* rect = button.gameObject().GetComponent<RectTransform>();
    Ref<RectTransform> bobbing = *rect;
    Tweens::To([bobbing] { return bobbing ? bobbing->AnchoredPosition().y : 0.0f; },
               [bobbing](float y) {
                   if (bobbing) {
                       bobbing->SetAnchoredPosition({0, y});
                   }
               },
               290.0f, 0.9f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetLink(button.gameObject());
}

} // namespace

void BuildRoom() {
    auto& root = World::CreateGameObject("Room");
    Props::Camera(root, {0, 2.4f, -5.2f}, {0, 1.1f, 1.0f}, 42, Color::Hex(0xDCD0F4));
    Props::Lighting(root, {42, -32, 0});
    BuildFurnishedRoom(root.transform());
    const float seatDrop = 0.5f - Models::HipsHeight; // hips on the cushion
    Seated(Models::Looks::Boy(), root.transform(), {-0.85f, seatDrop, 1.0f}, BoyYaw, 0.0f);
    Seated(Models::Looks::Girl(), root.transform(), {0.85f, seatDrop, 1.0f}, GirlYaw, 0.5f);
    BuildInterface();
    root.AddComponent<TapToPlay>();
}

} // namespace Velmora::Content::Scenes
