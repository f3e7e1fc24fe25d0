#include "PourDrinksSet.h"

#include "content/models/Parts.h"
#include "content/scenes/OutdoorSets.h"
#include "content/scenes/PourLiquid.h"
#include "engine/anim/Animator.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/particles/fluid/FluidEmitter.h"
#include "engine/particles/fluid/FluidParticleRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/ui/Font.h"
#include "engine/ui/WorldLabel.h"
#include "game/minigames/pourdrinks/BottleController.h"
#include "game/minigames/pourdrinks/GlassController.h"

#include <string>
#include <vector>

namespace Velmora::Content::Scenes::PourDrinksSet {
namespace {

using namespace Engine;
using Models::Bone;
using Models::Flat;
using Models::Kit;
using Models::Lit;
using Models::Part;

GameObject& Wall(Transform& parent, const std::string& name, const Vector3& center, const Vector3& size,
                 const char* tag = nullptr) {
    GameObject& wall = World::CreateGameObject(name, &parent);
    wall.transform().SetLocalPosition(center);
    wall.AddComponent<BoxCollider>().size = size;
    if (tag != nullptr) {
        wall.SetTag(tag);
    }
    return wall;
}

// ---- The row's bottle ------------------------------------------------------------------------

GameObject& RowBottle(Transform* parent) {
    const auto& kit = Kit();
    GameObject& root = World::CreateGameObject(BottleTemplate, parent);
    // The first renderer is the body: the scene tints it through "_EmissionColor".
    Part("Body", root.transform(), kit.cylinder, Lit("BottleGlass", 0x3A3446), {0, 0.13f, 0},
         {0.12f, 0.26f, 0.12f});
    Part("Shoulder", root.transform(), kit.sphere, Lit("BottleGlass", 0x3A3446), {0, 0.26f, 0},
         {0.12f, 0.08f, 0.12f});
    Part("Neck", root.transform(), kit.cylinder, Lit("BottleNeck", 0x5A5070), {0, 0.33f, 0},
         {0.04f, 0.1f, 0.04f});
    Part("Cap", root.transform(), kit.cylinder, Lit("BottleCap", 0xFFD166), {0, 0.39f, 0},
         {0.05f, 0.03f, 0.05f});
    Part("Tag", root.transform(), kit.box, Lit("BottleTag", 0xFFFDF4), {0, 0.12f, -0.062f},
         {0.1f, 0.07f, 0.005f});
    auto& hit = root.AddComponent<BoxCollider>();
    hit.size = {0.2f, 0.44f, 0.2f};
    hit.center = {0, 0.2f, 0};
    GameObject& label = World::CreateGameObject("Label", &root.transform());
    label.transform().SetLocalPosition({0, 0.12f, -0.068f});
    auto& text = label.AddComponent<WorldLabel>();
    text.fontSize = 0.028f;
    text.alignment = TextAnchor::MiddleCenter;
    text.font = Fonts::Bold();
    text.color = Color::Hex(0x5B4A78);
    return root;
}

// ---- Backgrounds -----------------------------------------------------------------------------

struct BarLook {
    const char* name;
    unsigned wall;
    unsigned trim;
    unsigned window; // 0: no window
    bool lamps;
    int shelfBottles;
};

GameObject& Background(const BarLook& look, Transform* parent) {
    const auto& kit = Kit();
    GameObject& root = World::CreateGameObject(look.name, parent);
    Transform& t = root.transform();
    Part("BackWall", t, kit.box, Lit("BarWall", look.wall), {0, 1.6f, 2.2f}, {6, 3.6f, 0.1f});
    Part("Skirting", t, kit.box, Lit("BarTrim", look.trim), {0, 0.15f, 2.14f}, {6, 0.3f, 0.04f});
    Part("Floor", t, kit.box, Lit("BarFloor", 0xE9D6C4), {0, -0.02f, 0.8f}, {6, 0.04f, 4});
    if (look.window != 0) {
        Part("Window", t, kit.box, Flat("BarWindow", Color::Hex(look.window)), {-1.2f, 1.8f, 2.14f},
             {1.1f, 0.9f, 0.02f});
        Part("WindowFrame", t, kit.box, Lit("BarTrim", look.trim), {-1.2f, 1.8f, 2.15f},
             {1.22f, 1.02f, 0.01f});
        Part("WindowBar", t, kit.box, Lit("BarTrim", look.trim), {-1.2f, 1.8f, 2.12f}, {0.04f, 0.9f, 0.02f});
    }
    for (int shelf = 0; shelf < 2; ++shelf) {
        const float y = 1.45f + 0.45f * static_cast<float>(shelf);
        Part("Shelf" + std::to_string(shelf), t, kit.box, Lit("BarTrim", look.trim), {0.9f, y, 2.05f},
             {1.6f, 0.04f, 0.22f});
        const unsigned colors[] = {0xFF9DB5, 0x7FCFD6, 0xFFD166, 0xB6DC9A, 0xC9B8F0};
        for (int i = 0; i < look.shelfBottles; ++i) {
            const float x = 0.25f + 0.24f * static_cast<float>(i);
            const auto mat = Lit("ShelfBottle", colors[(i + shelf) % 5]);
            Part("ShelfBottle", t, kit.cylinder, mat, {x, y + 0.13f, 2.05f}, {0.09f, 0.22f, 0.09f});
            Part("ShelfNeck", t, kit.cylinder, mat, {x, y + 0.28f, 2.05f}, {0.03f, 0.08f, 0.03f});
        }
    }
    if (look.lamps) {
        for (int i = 0; i < 3; ++i) {
            const float x = -1.0f + 1.0f * static_cast<float>(i);
            Part("LampCord", t, kit.box, Lit("LampCord", 0x5B4A78), {x, 2.9f, 1.0f}, {0.01f, 0.6f, 0.01f});
            Part("LampShade", t, kit.cone, Lit("LampShade", look.trim), {x, 2.55f, 1.0f}, {0.3f, 0.2f, 0.3f});
            Part("LampBulb", t, kit.sphere, Flat("LampBulb", Color::Hex(0xFFF1B8)), {x, 2.45f, 1.0f},
                 Vector3{0.1f});
        }
    }
    return root;
}

const std::vector<BarLook>& Looks() {
    static const std::vector<BarLook> looks = {
        {"PourBackground_Cafe", 0xFFE6D6, 0xE9A27C, 0xCDEBFA, false, 3},
        {"PourBackground_Juice", 0xE6F5D8, 0x8CC39F, 0xFFF1B8, false, 4},
        {"PourBackground_Tea", 0xFBE3EC, 0xF2A6BE, 0xE2F2F6, true, 2},
        {"PourBackground_Diner", 0xE6F0FF, 0x7FCFD6, 0xFFD8A8, true, 5},
        {"PourBackground_Sunset", 0xFFD6C2, 0xC97B63, 0xF6A88E, true, 4},
        {"PourBackground_Lounge", 0xD6CCF0, 0x7E6A9E, 0x9A86C9, true, 5},
        {"PourBackground_Night", 0xB3A3D6, 0x5E5A8E, 0x4A4C88, true, 5},
        {"PourBackground_Party", 0xFFC8DC, 0xFF6F9C, 0x3C3F7A, true, 5},
    };
    return looks;
}

// ---- Animations ------------------------------------------------------------------------------

// The keys pose the holder's "Bottle" child where it must be, not by how far it moved: keys on
// the animated object itself would be root motion, added to wherever the bottle happened to be,
// so a tilt that cut the slide-in short left it pouring from half-way in.
std::shared_ptr<AnimationClip> Pose(const char* name, const Vector3& fromAt, float fromTilt,
                                    const Vector3& toAt, float toTilt, float seconds) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->wrapMode = ClipWrapMode::Clamp;
    clip->AddPositionKey(SelectedBottleModel, 0.0f, fromAt)
        .AddPositionKey(SelectedBottleModel, seconds, toAt);
    clip->AddRotationKey(SelectedBottleModel, 0.0f, Vector3{0, 0, fromTilt})
        .AddRotationKey(SelectedBottleModel, seconds, Vector3{0, 0, toTilt});
    return clip;
}

} // namespace

std::shared_ptr<const AnimatorController> TiltAnimation(int variant) {
    const float tilt = variant == 1 ? 0.41666666f : 0.8333333f;
    const Vector3 out = BottleOutAt;
    auto ctrl = std::make_shared<AnimatorController>(variant == 1 ? "PourBottleFast" : "PourBottle");
    ctrl->AddBool("IsIn").AddBool("IsTilt");
    const Vector3 readyAt = BottleReadyAt;
    const float ready = ReadyTiltDegrees;
    ctrl->AddState("Out", Pose("Out", out, 0, out, 0, 0.01f));
    ctrl->AddState("SlideIn", Pose("SlideIn", out, 0, readyAt, ready, 0.35f));
    ctrl->AddState("Tilt", Pose("Tilt", readyAt, ready, BottleInAt, TiltDegrees, tilt));
    ctrl->AddState("Revert", Pose("Revert", BottleInAt, TiltDegrees, readyAt, ready, 0.3f));
    ctrl->AddState("SlideOut", Pose("SlideOut", readyAt, ready, out, 0, 0.35f));
    ctrl->AddTransition("Out", "SlideIn").When("IsIn").SetDuration(0);
    ctrl->AddTransition("SlideOut", "SlideIn").When("IsIn").SetDuration(0.1f);
    for (const char* from : {"SlideIn", "Revert"}) {
        ctrl->AddTransition(from, "Tilt").When("IsTilt").When("IsIn").SetDuration(0.05f);
    }
    ctrl->AddTransition("Tilt", "Revert").When("IsTilt", ConditionMode::IfNot).SetDuration(0.05f);
    for (const char* from : {"SlideIn", "Tilt", "Revert"}) {
        ctrl->AddTransition(from, "SlideOut").When("IsIn", ConditionMode::IfNot).SetDuration(0.1f);
    }
    return ctrl;
}

void BuildBar(Transform& root) {
    const auto& kit = Kit();
    Transform& bar = Bone("Bar", root, {0, 0, 0}).transform();
    Part("CounterTop", bar, kit.rounded, Lit("CounterTop", 0xFFF4E6), {0, CounterTop - 0.03f, 0.1f},
         {2.6f, 0.06f, 0.7f});
    Part("CounterFront", bar, kit.box, Lit("CounterFront", 0xE9A27C), {0, (CounterTop - 0.06f) * 0.5f, -0.2f},
         {2.5f, CounterTop - 0.06f, 0.05f});
    for (int i = 0; i < 6; ++i) {
        Part("Panel" + std::to_string(i), bar, kit.rounded, Lit("CounterPanel", 0xF2B994),
             {-1.05f + 0.42f * static_cast<float>(i), 0.42f, -0.23f}, {0.34f, 0.6f, 0.02f});
    }
    // The counter as the liquid sees it: anything that lands on it is a spill.
    Wall(bar, "Table", {0, CounterTop - 0.05f, FluidZ}, {2.6f, 0.1f, 0.7f}, "Table");
}

GameObject& BuildGlass(Transform& root) {
    const auto& kit = Kit();
    GameObject& glassObject = World::CreateGameObject("Glass", &root);
    glassObject.transform().SetLocalPosition(GlassAt);
    Transform& g = glassObject.transform();
    auto& glass = glassObject.AddComponent<Game::PourDrinks::GlassController>();
    // The body is the unit cylinder stretched to the glass's height and centred on it: its own
    // heights run from -0.5 at the foot to 0.5 at the rim, which is what the line shader reads.
    const float height = GlassTop + 0.01f;
    glass.glassData.fluidMin = GlassBottom;
    glass.glassData.fluidMax = GlassTop;
    glass.glassData.uvMin = GlassBottom / height - 0.5f;
    glass.glassData.uvMax = GlassTop / height - 0.5f;
    glass.glassData.lineWidth = 0.014f / height;
    const float w = GlassInnerHalfWidth;
    MaterialPtr glassLook = Flat("Glass", Color::Hex(0xE8F6FF, 0.28f));
    glassLook->shader = MaterialShader::GlassLine;
    glassLook->doubleSided = true; // the line runs on round the back, seen through the glass
    GameObject& body = Part("GlassBody", g, kit.cylinder, glassLook, {0, height * 0.5f, 0},
                            {2 * w + 0.03f, height, 2 * w + 0.03f});
    glass.glassRenderer = *body.GetComponent<MeshRenderer>();
    Part("GlassFoot", g, kit.cylinder, Flat("GlassFoot", Color::Hex(0xD8ECFA, 0.6f)),
         {0, GlassBottom * 0.5f, 0}, {2 * w + 0.03f, GlassBottom, 2 * w + 0.03f});
    Part("GlassRim", g, Meshes::Torus(w + 0.014f, 0.005f, 24, 6),
         Flat("GlassRim", Color::Hex(0xFFFFFF, 0.8f)), {0, height, 0}, Vector3{1.0f});
    // Walls many particles thick (a pressed particle in the bottom corner must not be pushed
    // out through them), the bottom, and the lid strips lining the rim inside. Only the inner
    // faces matter to the liquid; the outer ones sit inside the counter's spill area.
    constexpr float WallThickness = 0.06f;
    Wall(g, "WallLeft", {-w - WallThickness * 0.5f, height * 0.5f, 0}, {WallThickness, height, 0.2f});
    Wall(g, "WallRight", {w + WallThickness * 0.5f, height * 0.5f, 0}, {WallThickness, height, 0.2f});
    Wall(g, "Bottom", {0, GlassBottom * 0.5f, 0}, {2 * (w + WallThickness), GlassBottom, 0.2f});
    Wall(g, "LidLeft", {-w + 0.004f, GlassTop - 0.01f, 0}, {0.008f, 0.02f, 0.2f}, "Lid");
    Wall(g, "LidRight", {w - 0.004f, GlassTop - 0.01f, 0}, {0.008f, 0.02f, 0.2f}, "Lid");
    // The liquid's smooth body inside the glass (its mesh follows the particles).
    GameObject& liquid = World::CreateGameObject("Liquid", &g);
    auto& liquidLook = liquid.AddComponent<MeshRenderer>();
    MaterialPtr liquidMaterial = Lit("Liquid", 0xFFFFFF);
    liquidLook.SetSharedMaterial(liquidMaterial);
    glassObject.SetActive(false);
    return glassObject;
}

void AddLiquidLook(GameObject& glassObject, Transform& root, FluidSolver& solver, FluidEmitter& emitter) {
    GameObject& stream = World::CreateGameObject("LiquidStream", &root);
    auto& streamLook = stream.AddComponent<MeshRenderer>();
    MaterialPtr streamMaterial = Lit("LiquidStream", 0xFFFFFF);
    streamMaterial->doubleSided = true;
    streamLook.SetSharedMaterial(streamMaterial);
    auto& look = glassObject.AddComponent<PourLiquid>();
    look.solver = solver;
    look.emitter = emitter;
    look.body = *glassObject.transform().Find("Liquid")->gameObject().GetComponent<MeshRenderer>();
    look.stream = streamLook;
    // Out to the particles' drawn edge, so none peeks out of the body's sides.
    look.innerHalfWidth = GlassInnerHalfWidth + 0.006f;
    look.bottom = GlassBottom;
    look.rim = GlassTop;
    look.pourSpeed = Game::PourDrinks::BottleController::PourSpeed;
    // The stream follows the glass: shown with it, hidden with it.
    stream.transform().SetParent(&glassObject.transform(), true);
}

GameObject& BuildSelectedBottle(Transform& root) {
    // The holder stays at the set's origin and carries the animator; the model under it moves.
    GameObject& holder = World::CreateGameObject("SelectedBottle", &root);
    GameObject& bottle = RowBottle(&holder.transform());
    bottle.name = SelectedBottleModel;
    if (auto* hit = bottle.GetComponent<BoxCollider>()) {
        hit->SetEnabled(false); // the pouring bottle takes no taps; the input area does
    }
    bottle.transform().SetLocalPosition(BottleOutAt);
    GameObject& mouth = World::CreateGameObject("Mouth", &bottle.transform());
    mouth.transform().SetLocalPosition({0, 0.4f, 0});
    auto& emitter = mouth.AddComponent<FluidEmitter>();
    // Out of the mouth along the neck, bent so that at the full tilt the stream falls almost
    // straight down into the glass.
    emitter.direction = Math::Normalized(Vector3{0.74f, 0.676f, 0});
    emitter.width = ParticleRadius * 2.0f;
    mouth.AddComponent<FluidParticleRenderer>();
    holder.AddComponent<Animator>();
    holder.SetActive(false);
    return holder;
}

void RegisterPrefabs() {
    if (!Prefabs::Has(BottleTemplate)) {
        Prefabs::Register({BottleTemplate, [](Transform* parent) -> GameObject& {
                               return RowBottle(parent);
                           }});
    }
    for (const BarLook& look : Looks()) {
        if (!Prefabs::Has(look.name)) {
            const BarLook* at = &look;
            Prefabs::Register({look.name, [at](Transform* parent) -> GameObject& {
                                   return Background(*at, parent);
                               }});
        }
    }
}

} // namespace Velmora::Content::Scenes::PourDrinksSet
