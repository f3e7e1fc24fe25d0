#include "PinStages.h"

#include "content/models/Parts.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <functional>

namespace Velmora::Content::Scenes::Pin {
namespace {

using namespace Engine;
constexpr Direction L = Direction::Left;
constexpr Direction R = Direction::Right;

// Outer walls from the ground to `top`, a roof above and the inner back wall.
void House(StageKit& k, float halfWidth, float top) {
    k.Room(-halfWidth, 0, halfWidth, top);
    k.Floor(-halfWidth - 0.3f, halfWidth + 0.3f, 0);
    k.Wall(-halfWidth - 0.15f, 0, top);
    k.Wall(halfWidth + 0.15f, 0, top);
    k.Floor(-halfWidth - 0.3f, halfWidth + 0.3f, top + 0.35f);
    const auto roof = Models::Lit("PinRoof", 0xE77FA2);
    Models::Part("Roof", k.Root(), Models::Kit().rounded, roof, {0, top + 0.55f, 0},
                 {2.0f * halfWidth + 1.0f, 0.25f, 1.7f});
    Models::Part("Chimney", k.Root(), Models::Kit().rounded, roof, {halfWidth * 0.55f, top + 1.0f, 0.2f},
                 {0.6f, 0.8f, 0.6f});
}

// One pin between the bodyguard and her: he paces until it is pulled.
void GardenGate(StageKit& k) {
    House(k, 4.0f, 3.2f);
    k.Guard(-2.6f, 0, R, false);
    k.VPin(0, 0, 3.2f);
    k.Vip(2.6f, 0);
    k.Decor(-3.5f, 0);
    k.Frame(-4.4f, -0.4f, 4.4f, 3.6f);
}

// He walks towards the first pin he hears: spikes on the left, her on the right.
void LeftOrRight(StageKit& k) {
    House(k, 4.5f, 3.2f);
    k.Guard(0, 0, R, true);
    k.VPin(-1.3f, 0, 3.2f);
    k.VPin(1.3f, 0, 3.2f);
    k.Spikes(-4.45f, -1.7f, 0);
    k.Vip(3.2f, 0);
    k.Frame(-4.9f, -0.4f, 4.9f, 3.6f);
}

// Drop him through the upper floor; the lower pin covers spikes and must stay.
void Trapdoor(StageKit& k) {
    House(k, 4.0f, 6.6f);
    k.HPin(-4.0f, 4.0f, 3.4f, PullTo::Left);
    k.Guard(-1.8f, 3.4f, R, true);
    k.Spikes(-3.95f, -0.45f, 0);
    k.HPin(-4.0f, -0.3f, 0.55f, PullTo::Left);
    k.Vip(2.6f, 0);
    k.Decor(3.4f, 3.4f);
    k.Money(-1.8f, 1.4f);
    k.Money(0.5f, 0);
    k.Money(1.4f, 0);
    k.Frame(-4.4f, -0.4f, 4.4f, 7.0f);
}

// A knife enemy waits behind the second pin: let him deal with it first.
void KnifeCellar(StageKit& k) {
    House(k, 5.0f, 3.2f);
    k.Guard(-4.1f, 0, R, true);
    k.VPin(-3.1f, 0, 3.2f);
    k.Knife(-1.4f, 0, R);
    k.VPin(0.8f, 0, 3.2f);
    k.Vip(3.6f, 0);
    k.Decor(1.7f, 0);
    k.Frame(-5.4f, -0.4f, 5.4f, 3.6f);
}

// A gunman across the gap: drop him onto the spikes before opening the bodyguard's way.
void GunLedgeLayout(StageKit& k, float s, bool bonus) {
    const PullTo away = s > 0 ? PullTo::Right : PullTo::Left;
    House(k, 4.5f, 6.4f);
    k.Wall(1.35f * s, 0, 3.4f);
    k.Spikes(s > 0 ? 1.55f : -4.45f, s > 0 ? 4.45f : -1.55f, 0);
    k.Floor(s > 0 ? -4.8f : 1.2f, s > 0 ? -1.2f : 4.8f, 3.4f);
    k.HPin(s > 0 ? 1.2f : -4.5f, s > 0 ? 4.5f : -1.2f, 3.4f, away);
    k.Guard(-3.6f * s, 3.4f, s > 0 ? R : L, true);
    k.VPin(-2.5f * s, 3.4f, 6.4f);
    k.Gun(2.8f * s, 3.4f, s > 0 ? L : R);
    k.Vip(-3.2f * s, 0);
    if (bonus) {
        k.Money(-1.8f * s, 3.4f);
        k.Money(-0.9f * s, 1.2f);
        k.Money(-2.4f * s, 0);
    }
    k.Frame(-4.9f, -0.4f, 4.9f, 6.8f);
}

void GunLedge(StageKit& k) {
    GunLedgeLayout(k, 1.0f, true);
}

// Drop him onto the knife enemy below; only then open her room.
void KnifeBelow(StageKit& k) {
    House(k, 4.5f, 6.4f);
    k.HPin(-4.5f, -0.6f, 3.2f, PullTo::Left);
    k.Floor(-0.6f, 4.8f, 3.2f);
    k.Guard(-2.0f, 3.2f, R, true);
    k.Knife(-2.0f, 0, R);
    k.VPin(0.6f, 0, 3.2f);
    k.Vip(3.0f, 0);
    k.Decor(2.6f, 3.2f);
    k.Frame(-4.9f, -0.4f, 4.9f, 6.8f);
}

// Up on a landing between two pins: one way down leads to her, the other onto spikes.
void Landing(StageKit& k) {
    House(k, 4.5f, 6.4f);
    k.Floor(-2.4f, 2.4f, 3.2f);
    k.Guard(0, 3.2f, L, true);
    k.VPin(-1.3f, 3.2f, 6.4f);
    k.VPin(1.3f, 3.2f, 6.4f);
    k.Vip(-3.3f, 0);
    k.Spikes(2.2f, 4.45f, 0);
    k.Money(-1.9f, 3.2f);
    k.Money(-2.6f, 1.6f);
    k.Money(-3.0f, 0);
    k.Decor(3.6f, 3.2f);
    k.Frame(-4.9f, -0.4f, 4.9f, 6.8f);
}

// Two knife enemies in a row: clear the rooms one by one from his side.
void TwoKnives(StageKit& k) {
    House(k, 5.0f, 3.2f);
    k.Guard(-4.2f, 0, R, true);
    k.VPin(-3.3f, 0, 3.2f);
    k.Knife(-1.9f, 0, R);
    k.VPin(-0.5f, 0, 3.2f);
    k.Knife(1.0f, 0, L);
    k.VPin(2.4f, 0, 3.2f);
    k.Vip(3.9f, 0);
    k.Frame(-5.4f, -0.4f, 5.4f, 3.6f);
}

// The gunman's ledge again, and a knife enemy in her floor: three pins in the right order.
void GunAndKnifeLayout(StageKit& k, float s) {
    GunLedgeLayout(k, s, false);
    k.Knife(0.2f * s, 0, s > 0 ? L : R);
    k.VPin(-2.0f * s, 0, 3.05f);
    k.Money(-1.8f * s, 3.4f);
    k.Money(-0.9f * s, 1.2f);
    k.Money(-2.9f * s, 0);
}

void GunAndKnife(StageKit& k) {
    GunAndKnifeLayout(k, 1.0f);
}

void GunAndKnifeMirrored(StageKit& k) {
    GunAndKnifeLayout(k, -1.0f);
}

// Three floors: the trapdoor above him, a pin over spikes he must land on, a door to the stairs.
void Stairs(StageKit& k) {
    House(k, 4.5f, 9.6f);
    k.HPin(-4.5f, -1.5f, 6.4f, PullTo::Left);
    k.Floor(-1.5f, 4.8f, 6.4f);
    k.Guard(2.0f, 6.4f, L, false);
    k.Floor(-4.8f, 1.0f, 3.2f);
    k.Spikes(-4.45f, -2.3f, 3.2f);
    k.HPin(-4.5f, -1.6f, 3.95f, PullTo::Left);
    k.VPin(-1.3f, 3.2f, 6.05f);
    k.Vip(3.3f, 0);
    k.Decor(-3.6f, 0);
    k.Frame(-4.9f, -0.4f, 4.9f, 10.0f);
}

// Everything at once: the gunman, a knife enemy on a trapdoor above her floor, and the gap.
void Finale(StageKit& k) {
    House(k, 4.5f, 10.2f);
    k.Floor(-4.8f, -1.2f, 6.8f);
    k.Guard(-3.6f, 6.8f, R, true);
    k.VPin(-2.5f, 6.8f, 9.8f);
    k.HPin(1.2f, 4.5f, 6.8f, PullTo::Right);
    k.Gun(2.8f, 6.8f, L);
    k.Wall(1.35f, 3.4f, 6.8f);
    k.Floor(1.2f, 4.8f, 3.4f);
    k.Spikes(1.55f, 4.45f, 3.4f);
    k.HPin(-4.5f, -2.0f, 3.4f, PullTo::Left);
    k.Floor(-2.0f, 1.35f, 3.4f);
    k.Knife(-3.4f, 3.4f, R);
    k.Vip(2.6f, 0);
    k.Decor(-3.8f, 0);
    k.Frame(-4.9f, -0.4f, 4.9f, 10.6f);
}

using Layout = void (*)(StageKit&);

struct StageEntry {
    StageDef def;
    Layout layout;
};

const std::vector<StageEntry>& Entries() {
    static const std::vector<StageEntry> entries = {
        {{"PinStage_GardenGate", Place::Garden}, GardenGate},
        {{"PinStage_LeftOrRight", Place::Park}, LeftOrRight},
        {{"PinStage_Trapdoor", Place::Rooftop}, Trapdoor},
        {{"PinStage_KnifeCellar", Place::Cellar}, KnifeCellar},
        {{"PinStage_GunLedge", Place::City}, GunLedge},
        {{"PinStage_KnifeBelow", Place::Beach}, KnifeBelow},
        {{"PinStage_Landing", Place::Snow}, Landing},
        {{"PinStage_TwoKnives", Place::Harbour}, TwoKnives},
        {{"PinStage_GunAndKnife", Place::Fair}, GunAndKnife},
        {{"PinStage_Stairs", Place::Forest}, Stairs},
        {{"PinStage_CastleGate", Place::Castle}, GunAndKnifeMirrored},
        {{"PinStage_Finale", Place::RoseGarden}, Finale},
    };
    return entries;
}

GameObject& BuildStage(const StageEntry& entry, Transform* parent) {
    GameObject& root = World::CreateGameObject(entry.def.prefab, parent);
    StageKit kit(root.transform(), entry.def.place);
    entry.layout(kit);
    BuildBackdrop(root.transform(), entry.def.place);
    ApplyLight(entry.def.place);
    if (Camera* camera = Camera::Main()) {
        camera->backgroundColor = PaletteOf(entry.def.place).sky;
    }
    return root;
}

} // namespace

const std::vector<StageDef>& Stages() {
    static const std::vector<StageDef> defs = [] {
        std::vector<StageDef> out;
        for (const StageEntry& entry : Entries()) {
            out.push_back(entry.def);
        }
        return out;
    }();
    return defs;
}

void RegisterStagePrefabs() {
    RegisterCharacterPrefabs();
    for (const StageEntry& entry : Entries()) {
        if (Prefabs::Has(entry.def.prefab)) {
            continue;
        }
        Prefabs::Register({entry.def.prefab, [&entry](Transform* parent) -> GameObject& {
                               return BuildStage(entry, parent);
                           }});
    }
}

} // namespace Velmora::Content::Scenes::Pin
