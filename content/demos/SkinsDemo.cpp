/*
 * Lays out the whole skin table as a grid of stands, each with a name label and a model acting one
 * state, and puts a row of boxes and effects in front. Models come from prefabs looked up by the
 * template name in the skin's record, so skins and effects are registered before anything is
 * instantiated. The stands are built in table order, and one counter passed from stand to stand
 * spreads the faces over the models that have them. The camera stands on the +Z side, which
 * reverses left and right.
 */
#include "SkinsDemo.h"

#include "content/models/CharacterClips.h"
#include "content/models/Effects.h"
#include "content/models/Parts.h"
#include "content/models/Skins.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Font.h"
#include "engine/ui/WorldLabel.h"
#include "game/room/SkinMaster.h"
#include "game/toolkit/CharacterControllers.h"

#include <array>
#include <cstddef>
#include <string>

namespace Velmora::Content::Demos {

using namespace Engine;

namespace {

constexpr int Columns = 4;
constexpr float ColumnStep = 1.0f;
// Row 0 is the top one at y 6.15 and row 3 stands at y 0. Rows after the fourth would continue
// below that.
constexpr float RowStep = 2.05f;

// The state each stand acts, in table order.
constexpr std::array<const char*, 16> Acts = {
    "Idle",   "HappyIdle",    "Wave",    "GiftPose",  "FistPump",  "Kiss",    "Acquaintance", "Friends",
    "Couple", "HoldingHands", "Engaged", "LeftArmUp", "FirstDate", "Married", "CrossPunch",   "Talking"};

// Places one skin by its index: index 5 is column 1, row 1, which gives x 0.5 and y 4.1. The
// caller must pass the same girls counter to every call, or the faces stop cycling.
void BuildStand(Transform& root, const SkinData& skin, std::size_t index, int& girls) {
    const auto column = static_cast<float>(index % Columns);
    const auto row = static_cast<float>(index / Columns);
    // The camera looks at their faces, so their right is the picture's left.
    const Vector3 at{((Columns - 1) * 0.5f - column) * ColumnStep, (3.0f - row) * RowStep, 0};
    // There are as many tints as columns, so each column keeps one colour from top to bottom.
    const unsigned tints[] = {0xFFE3EC, 0xE3F4FF, 0xE9E3FF, 0xE3FFF1};
    Models::Part("Stand" + std::to_string(index), root, Models::Kit().cylinder,
                 Models::Lit("Stand", tints[index % 4]), at + Vector3{0, -0.05f, 0}, {0.85f, 0.1f, 0.85f});

    GameObject& tag = World::CreateGameObject("Name" + std::to_string(index), &root);
    // The stand's rim is 0.425 from its centre, so at 0.45 the name hangs just in front of it.
    tag.transform().SetLocalPosition(at + Vector3{0, -0.05f, 0.45f});
    tag.transform().SetLocalEulerAngles({0, 180, 0}); // the label's face (-Z) towards the camera
    auto& label = tag.AddComponent<WorldLabel>();
    label.fontSize = 0.14f;
    label.color = Color::Hex(0x8E7CC3);
    label.font = Fonts::Bold();
    label.SetText(skin.name);

    GameObject& model = Instantiate(Prefabs::Get(skin.modelTemplate), &root);
    model.transform().SetLocalPosition(at);
    auto* animator = model.GetComponent<Animator>();
    // The controller goes in before Play, because the state names belong to it. The model template
    // must carry an Animator, as the pointer isn't checked.
    animator->SetController(Models::CharacterController());
    // The index wraps round, so a seventeenth skin would act "Idle" again.
    animator->Play(Acts[index % Acts.size()]);
    // A model without a FaceController is passed over and doesn't advance the counter. The fifth
    // face shown is therefore the first one again, however many other models stand in between.
    if (auto* faces = model.GetComponent<FaceController>()) {
        // The girls cycle through their faces.
        faces->Set(static_cast<FaceType>(girls++ % 4));
    }
}

} // namespace

void BuildSkinsDemo() {
    // Both registrations come first because the Prefabs::Get calls below look up what they add.
    Models::RegisterSkins();
    Models::RegisterEffects();
    RenderSettings::ambientLight = Color::Hex(0xA99CC8);
    RenderSettings::rimColor = Color::Hex(0xFFF0F6);
    RenderSettings::rimStrength = 0.4f;

    auto& camera = World::CreateGameObject("Main Camera").AddComponent<Camera>();
    camera.gameObject().SetTag(Camera::MainCameraTag);
    camera.fieldOfView = 40;
    camera.backgroundColor = Color::Hex(0xF3EAFB);
    camera.transform().SetPosition({0, 3.4f, 15.5f});
    camera.transform().LookAt({0, 2.9f, 0});

    auto& sun = World::CreateGameObject("Sun").AddComponent<Light>();
    sun.color = Color::Hex(0xFFF6EC);
    // A yaw of 200 sends the light towards -Z, away from the camera, so it falls on the side the
    // models show.
    sun.transform().SetEulerAngles({40, 200, 0});

    GameObject& lineup = World::CreateGameObject("Lineup");
    const auto& skins = SkinMasterPack::Get().All();
    int girls = 0;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        BuildStand(lineup.transform(), skins[i], i, girls);
    }

    // The shared props and effects along the front.
    GameObject& props = World::CreateGameObject("Props");
    props.transform().SetPosition({0, -1.5f, 1.0f});
    GameObject& ring = Instantiate(Prefabs::Get(Models::EffectNames::RingBox), &props.transform());
    ring.transform().SetLocalPosition({-1.2f, 0, 0});
    ring.transform().SetLocalScale({2.5f, 2.5f, 2.5f});
    // The box starts in "Closed" with its ring hidden, so it has to be told to open.
    ring.GetComponent<Animator>()->Play("Open");
    GameObject& gift = Instantiate(Prefabs::Get(Models::EffectNames::GiftBox), &props.transform());
    gift.transform().SetLocalPosition({1.2f, 0, 0});
    gift.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    const char* effects[] = {Models::EffectNames::HeartBurst, Models::EffectNames::HeartLoop,
                             Models::EffectNames::AngerLoop, Models::EffectNames::AngerBurst,
                             Models::EffectNames::Confetti};
    // The five effects land at x -0.6, -0.2, 0.2, 0.6 and 1.0, between the ring box at -1.2 and
    // the gift at 1.2.
    float x = -0.6f;
    for (const char* name : effects) {
        GameObject& effect = Instantiate(Prefabs::Get(name), &props.transform());
        effect.transform().SetLocalPosition({x, 0.3f, 0});
        x += 0.4f;
    }
}

} // namespace Velmora::Content::Demos
