/*
 * Supplies the look of each place and the kit a stage is assembled with. PaletteOf is the common
 * source of colours: BuildBackdrop, ApplyLight and StageKit each ask it separately, so they match
 * only when given the same Place. StageKit puts a Stage component on the root, and its methods
 * then add pieces in the root's local space, recording the bodyguard, the VIP, the two variants
 * and the frame corners in that component. Characters, spikes and money come from the builders in
 * PinCharacters, so the layers must be defined before a guard is added.
 */
#include "PinSet.h"

#include "content/models/Parts.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"
#include "game/toolkit/TagName.h"

#include <cmath>

namespace Velmora::Content::Scenes::Pin {
namespace {

using namespace Engine;
using Models::Kit;
using Models::Lit;
using Models::Part;

constexpr float FloorThickness = 0.35f;
constexpr float WallThickness = 0.3f;
constexpr float PinThickness = 0.22f;
// How far the handle's ring stands out past the end of the rod.
constexpr float HandleReach = 0.7f;
// Depth of the house: floors and walls reach this far towards and away from the camera.
constexpr float Depth = 1.4f;

Color Hex(unsigned rgb) {
    return Color::Hex(rgb);
}

// The rotation whose -x points along the pull.
Quaternion PullRotation(PullTo pull) {
    switch (pull) {
    case PullTo::Left:
        return Math::Euler(0, 0, 0);
    case PullTo::Right:
        return Math::Euler(0, 0, 180);
    case PullTo::Up:
    case PullTo::Down: {
        // Tries a quarter turn one way and keeps it only if it really carries -x to the wanted
        // side, so no sign convention is assumed. The dot product is close to 1 or -1: if the
        // first turn sends -x down while Up is wanted, it gives -1 and the opposite turn is used.
        const Vector3 want = pull == PullTo::Up ? Vector3{0, 1, 0} : Vector3{0, -1, 0};
        const Quaternion a = Math::AngleAxis(90, Math::Forward);
        return glm::dot(a * Math::Left, want) > 0.5f ? a : Math::AngleAxis(-90, Math::Forward);
    }
    }
    return Math::Euler(0, 0, 0);
}

} // namespace

// Entries are filled by position, so they depend on the order of Palette's fields. Those that stop
// after the colours leave the trailing flags at their defaults. A value outside the enum gets the
// Garden palette.
Palette PaletteOf(Place place) {
    switch (place) {
    case Place::Garden:
        return {Hex(0xBFE6FF), Hex(0xE9F6FF), Hex(0xFFF1E6), Hex(0xF2C9B2),
                Hex(0xA8D59F), Hex(0x9FD19A), Hex(0xB3A9CF), Hex(0xFFF3C2)};
    case Place::Park:
        return {Hex(0xA9DBFF), Hex(0xDDF1FF), Hex(0xEAF5E1), Hex(0xD9B48F),
                Hex(0x8FCB8A), Hex(0x86C48C), Hex(0xB2A8CC), Hex(0xFFF7D6)};
    case Place::Rooftop:
        return {Hex(0xF6A4B9), Hex(0xFFD39C), Hex(0xF4DCEB), Hex(0xB7A3CF), Hex(0x9E8CB8),
                Hex(0x8E7BAE), Hex(0xB897B8), Hex(0xFFF3C6), false,         true};
    case Place::Cellar:
        return {Hex(0x5A4660), Hex(0x7A5C72), Hex(0xF0CFA8), Hex(0xB98563),
                Hex(0xC98F6B), Hex(0x6E5468), Hex(0xB79A9C), Hex(0xFFE2A8)};
    case Place::City:
        return {Hex(0x2E3560), Hex(0x56609A), Hex(0xB5BEE8), Hex(0x7380B5), Hex(0x5F6794),
                Hex(0x3C4477), Hex(0x8F93C8), Hex(0xF4F1FF), true,          true};
    case Place::Beach:
        return {Hex(0x8FDDF0), Hex(0xE2F8FB), Hex(0xFFF3D6), Hex(0xF1C98F),
                Hex(0xF4D7A1), Hex(0x7ACFD9), Hex(0xB6B0CC), Hex(0xFFF5C4)};
    case Place::Snow:
        return {Hex(0xCFE0F2), Hex(0xF3F7FC), Hex(0xFFFFFF), Hex(0xA9B9D6),
                Hex(0xEAF2FB), Hex(0xE3ECF7), Hex(0xB9BCD8), Hex(0xFFFBEA)};
    case Place::Harbour:
        return {Hex(0xF9B99B), Hex(0xFFE0C2), Hex(0xDCEAF2), Hex(0x8FA9C4), Hex(0x9BB7D0),
                Hex(0x7F9CC0), Hex(0xB89FB8), Hex(0xFFE9B5), false,         true};
    case Place::Fair:
        return {Hex(0x3B2B5E), Hex(0x6B4A8A), Hex(0xF7D0E6), Hex(0x9B7CC4), Hex(0x8A6CB8),
                Hex(0x4E3A78), Hex(0x9C8CC4), Hex(0xFFF0F8), true};
    case Place::Forest:
        return {Hex(0xCDEBC5), Hex(0xEFF8E8), Hex(0xEDF4DC), Hex(0xB09070),
                Hex(0x8CBF88), Hex(0x6FAE7A), Hex(0xAEB2C4), Hex(0xFFF6D2)};
    case Place::Castle:
        return {Hex(0x403A66), Hex(0x6A5E90), Hex(0xD8D0EC), Hex(0x9A91B8), Hex(0x8C84A8),
                Hex(0x504876), Hex(0x9A94C4), Hex(0xFDF8E4), true};
    case Place::RoseGarden:
        return {Hex(0xFFC2B5), Hex(0xFFE6D4), Hex(0xFFE8EE), Hex(0xE6A3B6),
                Hex(0xE79BB0), Hex(0xD99AB4), Hex(0xC4A2BE), Hex(0xFFF0D0)};
    }
    return PaletteOf(Place::Garden);
}

// Depth alone orders the layers: sky at z 14, the sun and its glow just before it, stars at 13,
// then hills or towers at 10 to 12, all behind the house.
void BuildBackdrop(Transform& root, Place place) {
    const Palette p = PaletteOf(place);
    const auto& kit = Kit();
    Transform& back = Models::Bone("Backdrop", root, {0, 0, 0}).transform();
    // Bands from the sky colour down to the horizon's.
    for (int i = 0; i < 6; ++i) {
        // t goes from 0 at the top band, y 16, to 1 at the lowest, y -4. Bands are 4.1 high at
        // steps of 4, so they overlap and leave no gaps.
        const float t = static_cast<float>(i) / 5.0f;
        Part("Sky" + std::to_string(i), back, kit.box, Models::Flat("PinSky", Math::Lerp(p.sky, p.skyLow, t)),
             {0, 16.0f - 4.0f * static_cast<float>(i), 14.0f}, {80, 4.1f, 0.1f});
    }
    Part("Sun", back, kit.sphere, Models::Flat("PinSun", p.sun), {p.night ? -5.0f : 5.5f, 11.0f, 13.5f},
         {2.6f, 2.6f, 0.1f});
    Part("SunGlow", back, kit.sphere, Models::Flat("PinSunGlow", p.sun.WithAlpha(0.3f)),
         {p.night ? -5.0f : 5.5f, 11.0f, 13.6f}, {4.4f, 4.4f, 0.1f});
    if (p.night) {
        const auto star = Models::Flat("PinStar", Color::Hex(0xFFF6D8));
        for (int i = 0; i < 16; ++i) {
            // The fractional parts scatter the stars without a random generator, so each build
            // gives the same sky: star 0 has 0.11 and 0.61, which puts it at x -10.92, y 11.49.
            const float x = -14.0f + 28.0f * std::fmod(0.37f * static_cast<float>(i * 7 + 3), 1.0f);
            const float y = 6.0f + 9.0f * std::fmod(0.61f * static_cast<float>(i * 5 + 1), 1.0f);
            Part("Star" + std::to_string(i), back, kit.sphere, star, {x, y, 13.0f},
                 Vector3{0.14f + 0.05f * (i % 3)});
        }
    }
    if (p.skyline) {
        const auto building = Lit("PinSkyline", Math::Lerp(p.hills, p.skyLow, 0.3f));
        const auto window = Models::Flat("PinWindow", p.night ? Color::Hex(0xFFE7A3) : Color::Hex(0xFFF6E8));
        for (int i = 0; i < 11; ++i) {
            const float x = -15.0f + 3.0f * static_cast<float>(i);
            // Heights vary between 5 and 9 in the same repeatable way; tower 0 gets 5.24. The feet
            // stand at y -1 whatever the height.
            const float h = 5.0f + 4.0f * std::fmod(0.53f * static_cast<float>(i * 3 + 2), 1.0f);
            Part("Tower" + std::to_string(i), back, kit.box, building, {x, h * 0.5f - 1.0f, 10.0f},
                 {2.4f, h, 1.0f});
            for (int w = 0; w < 3; ++w) {
                // The row sits 4.5 below the roof, and z 9.45 puts it just before the tower's
                // front face at 9.5, where it would otherwise be hidden.
                Part("Window", back, kit.box, window,
                     {x - 0.6f + 0.6f * static_cast<float>(w), h - 5.5f, 9.45f}, {0.3f, 0.4f, 0.05f});
            }
        }
    } else {
        const auto hill = Lit("PinHill", p.hills);
        const auto hillLight = Lit("PinHillLight", Math::Lerp(p.hills, Color::White, 0.25f));
        for (int i = 0; i < 5; ++i) {
            const float x = -14.0f + 7.0f * static_cast<float>(i);
            // Hills are 11 wide at steps of 7, so neighbours overlap; every second one is lighter
            // and stands one unit further back.
            Part("Hill" + std::to_string(i), back, kit.sphere, i % 2 == 0 ? hill : hillLight,
                 {x, -3.5f, 11.0f + static_cast<float>(i % 2)}, {11.0f, 8.0f, 1.0f});
        }
    }
    // Ground in front of and below the house.
    Part("Ground", back, kit.box, Lit("PinGround", p.hills), {0, -9.0f, 6.0f}, {80, 10.0f, 20.0f});
}

// Writes global render settings and recolours the lights found at this moment, so lights have to
// exist before the call; one created later keeps its own colour.
void ApplyLight(Place place) {
    const Palette p = PaletteOf(place);
    RenderSettings::ambientLight = p.ambient;
    RenderSettings::rimColor = Math::Lerp(p.sun, Color::White, 0.5f);
    RenderSettings::rimStrength = p.night ? 0.55f : 0.4f;
    for (Light* light : World::FindObjectsOfType<Light>()) {
        light->color = p.night ? Color::Hex(0xDCD8FF) : Math::Lerp(p.sun, Color::White, 0.6f);
    }
}

// The materials are made once here and shared by the pieces the kit builds.
StageKit::StageKit(Transform& root, Place place) : root_(root), palette_(PaletteOf(place)) {
    stage_ = &root.gameObject().AddComponent<Game::Pin::Stage>();
    wall_ = Lit("PinWall", palette_.wall);
    top_ = Lit("PinFloorTop", palette_.floorTop);
    back_ = Lit("PinBackWall", palette_.back);
    pin_ = Lit("PinRod", Color::Hex(0xFFC94D));
    ring_ = Lit("PinRing", Color::Hex(0xFF9E3D));
}

// The height given is the surface to stand on; the slab hangs below it, so top 2 puts its centre
// at 1.825.
void StageKit::Floor(float x0, float x1, float top) {
    GameObject& floor =
        Part("Floor", root_, Kit().rounded, wall_, {(x0 + x1) * 0.5f, top - FloorThickness * 0.5f, 0},
             {x1 - x0, FloorThickness, Depth});
    floor.AddComponent<BoxCollider>();
    // As a child of the scaled slab it is sized in fractions of it: its upper side lies at 0.51 of
    // the thickness, about 0.0035 above the slab, enough to cover it.
    Part("FloorTop", floor.transform(), Kit().box, top_, {0, 0.45f, 0}, {1.0f, 0.12f, 0.98f});
}

void StageKit::Wall(float x, float y0, float y1) {
    GameObject& wall =
        Part("Wall", root_, Kit().rounded, wall_, {x, (y0 + y1) * 0.5f, 0}, {WallThickness, y1 - y0, Depth});
    wall.SetTag(std::string(TagName::Obstacle));
    wall.AddComponent<BoxCollider>();
}

// The rod is centred on its origin, so the turn for the pull moves the handle to another side
// while the rod still fills x0 to x1 for Left and Right. It is kinematic and without gravity, so
// it stays put until moved by code.
Game::Pin::Pin& StageKit::HPin(float x0, float x1, float top, PullTo pull) {
    const Vector3 center{(x0 + x1) * 0.5f, top - PinThickness * 0.5f, 0};
    GameObject& pin = World::CreateGameObject("Pin" + std::to_string(++pins_), &root_);
    pin.transform().SetLocalPosition(center);
    pin.transform().SetLocalRotation(PullRotation(pull));
    const float length = x1 - x0;
    // Built along local x, the handle at the end it is pulled towards (-x).
    auto& body = pin.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    pin.SetTag(std::string(TagName::Pin));
    auto& box = pin.AddComponent<BoxCollider>();
    box.size = {length, PinThickness, Depth * 0.6f};
    Part("Rod", pin.transform(), Kit().cylinder, pin_, {0, 0, 0}, {PinThickness, length, PinThickness},
         {0, 0, 90});
    Part("Stripe", pin.transform(), Kit().cylinder, ring_, {length * 0.25f, 0, 0},
         {PinThickness * 1.05f, 0.12f, PinThickness * 1.05f}, {0, 0, 90});
    Part("Stripe", pin.transform(), Kit().cylinder, ring_, {-length * 0.25f, 0, 0},
         {PinThickness * 1.05f, 0.12f, PinThickness * 1.05f}, {0, 0, 90});
    // The handle sticks out past the wall it goes through, in front of the house's front face.
    const float handle = -length * 0.5f - HandleReach;
    // For a rod of length 3 the handle is at -2.2 and the shank fills -1.5 to -2.2. The neck then
    // comes forward to z -0.9, past the house's front at -0.7, so a wall does not hide the ring.
    Part("Shank", pin.transform(), Kit().cylinder, pin_, {(handle - length * 0.5f) * 0.5f, 0, 0},
         {PinThickness * 0.8f, HandleReach, PinThickness * 0.8f}, {0, 0, 90});
    Part("Neck", pin.transform(), Kit().cylinder, pin_, {handle, 0, -0.45f},
         {PinThickness * 0.8f, 0.9f, PinThickness * 0.8f}, {90, 0, 0});
    Part("Ring", pin.transform(), Kit().cylinder, ring_, {handle, 0, -0.9f}, {0.66f, 0.1f, 0.66f},
         {90, 0, 0});
    // Not a real hole: a disc in the back wall's colour, set just before the ring's face.
    Part("RingHole", pin.transform(), Kit().cylinder, Models::Flat("PinRingHole", palette_.back),
         {handle, 0, -0.96f}, {0.32f, 0.04f, 0.32f}, {90, 0, 0});
    // A finger-sized grab area over the rod and its ring.
    GameObject& grab = World::CreateGameObject("Grab", &pin.transform());
    auto& area = grab.AddComponent<BoxCollider>();
    area.isTrigger = true;
    // With length 3 the box runs from -2.55 to 1.85 along the rod, covering the ring's outer edge
    // at -2.53 and leaving 0.35 beyond the far end.
    area.center = {-HandleReach * 0.5f, 0, -0.4f};
    area.size = {length + HandleReach + 0.7f, 1.0f, 1.8f};
    GameObject& from = World::CreateGameObject("DirFrom", &pin.transform());
    GameObject& to = World::CreateGameObject("DirTo", &pin.transform());
    // Both markers are children of the pin, so the step from one to the other turns with it and
    // points along the pull.
    to.transform().SetLocalPosition({-1, 0, 0});
    auto& component = pin.AddComponent<Game::Pin::Pin>();
    component.m_DirFrom = from.transform();
    component.m_DirTo = to.transform();
    return component;
}

// The height becomes the rod's length: x 1 from 0 to 2 builds a pin over 0 to 2 and then moves its
// centre to (1, 1). The pull has to be Up or Down, since only its rotation stands the rod upright.
Game::Pin::Pin& StageKit::VPin(float x, float y0, float y1, PullTo pull) {
    // A standing pin is a floor pin turned upright about its centre.
    Game::Pin::Pin& pin = HPin(x - (y1 - y0) * 0.5f, x + (y1 - y0) * 0.5f, 0, pull);
    pin.transform().SetLocalPosition({x, (y0 + y1) * 0.5f, 0});
    return pin;
}

// The stage keeps one reference, so a second guard would replace the first in it; Vip does
// likewise.
Game::Pin::Bodyguard& StageKit::Guard(float x, float y, Direction facing, bool waitPin) {
    Game::Pin::Bodyguard& guard = BuildBodyguard(root_, {x, y, 0}, facing, waitPin);
    stage_->m_Bodyguard = guard;
    return guard;
}

Game::Pin::VIP& StageKit::Vip(float x, float y) {
    Game::Pin::VIP& vip = BuildVip(root_, {x, y, 0});
    stage_->m_VIP = vip;
    return vip;
}

Game::Pin::EnemyKnife& StageKit::Knife(float x, float y, Direction facing) {
    return BuildKnife(root_, {x, y, 0}, facing);
}

Game::Pin::EnemyGun& StageKit::Gun(float x, float y, Direction facing) {
    return BuildGun(root_, {x, y, 0}, facing);
}

void StageKit::Spikes(float x0, float x1, float y) {
    BuildSpikes(root_, x0, x1, y);
}

// The holder is made on first request and reused afterwards. The slot is a reference into the
// stage, so assigning it also tells the stage that the variant exists.
Transform& StageKit::Variant(bool bonus) {
    Ref<GameObject>& slot = bonus ? stage_->bonusVariant : stage_->normalVariant;
    if (!slot) {
        GameObject& go = World::CreateGameObject(bonus ? "BonusVariant" : "NormalVariant", &root_);
        if (bonus) {
            go.AddComponent<Game::Pin::BonusObject>();
        } else {
            go.AddComponent<Game::Pin::NormalObject>();
        }
        slot = go;
    }
    return slot->transform();
}

void StageKit::Money(float x, float y) {
    BuildMoney(Variant(true), {x, y + 0.8f, 0});
    // Each bonus stage keeps a normal version too.
    (void)Variant(false);
}

// Plants belong to the normal variant and create it if needed. At z 0.45 they stand behind the
// characters' plane, the leaves ending at 0.68, just before the back wall at 0.7.
void StageKit::Decor(float x, float y) {
    Transform& decor = Models::Bone("Plant", Variant(false), {x, y, 0.45f}).transform();
    Part("Pot", decor, Kit().cylinder, Lit("PinPot", 0xE9A27C), {0, 0.18f, 0}, {0.34f, 0.36f, 0.34f});
    Part("Leaves", decor, Kit().sphere, Lit("PinLeaves", 0x86BE8C), {0, 0.5f, 0}, {0.46f, 0.42f, 0.46f});
    Part("Bloom", decor, Kit().sphere, Lit("PinBloom", 0xFF8FB1), {0.08f, 0.68f, -0.12f}, Vector3{0.14f});
}

// Its front face lies at z 0.7, flush with the rear edge of floors and walls.
void StageKit::Room(float x0, float y0, float x1, float y1) {
    Part("BackWall", root_, Kit().box, back_, {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, Depth * 0.5f + 0.05f},
         {x1 - x0, y1 - y0, 0.1f});
}

// Turns the room's corners into the two markers the stage holds. A room from (0, 0) to (6, 5)
// gives (-0.9, -2) and (6.9, 9.4).
void StageKit::Frame(float x0, float y0, float x1, float y1) {
    GameObject& min = World::CreateGameObject("MinPos", &root_);
    // Below: the banner strip; above: the room and skip buttons and the objective.
    min.transform().SetLocalPosition({x0 - 0.9f, y0 - 2.0f, 0});
    GameObject& max = World::CreateGameObject("MaxPos", &root_);
    max.transform().SetLocalPosition({x1 + 0.9f, y1 + 4.4f, 0});
    stage_->m_MinPos = min.transform();
    stage_->m_MaxPos = max.transform();
}

} // namespace Velmora::Content::Scenes::Pin
