/*
 * Builds particle effects in code and registers them, with two box props, as prefabs under the
 * EffectNames names. A builder makes a root first, hangs its particle systems below it as
 * children, and sets them up through shared helpers. The root carries a component that restarts
 * those systems whenever it is enabled, so the builders themselves never start playback. Renderers
 * refer to sprites by name, which is why the anger mark drawn here is registered along with the
 * prefabs that use it.
 */
#include "Effects.h"

#include "content/models/Boxes.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/sprites/SpriteCanvas.h"
#include "engine/render/sprites/Sprites.h"
#include "game/toolkit/ParticleEnhancer.h"

#include <algorithm>
#include <string>

namespace Velmora::Content::Models {

using namespace Engine;

namespace {

// Restarts every particle system of the effect each time the effect is shown, so a burst plays
// again on every activation and a loop starts fresh instead of resuming stale particles.
class EffectReplay : public Component {
public:
    void OnEnable() override {
        // The systems are looked up on every enable and not cached, because the builders add them
        // after this component is already on the root.
        for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
            // Clearing comes before Play so that particles left from the last showing do not mix
            // with the new run.
            system->Stop(ParticleStopBehavior::StopEmittingAndClear);
            system->Play();
        }
    }
};

// Shared by the registration and the two anger builders, so the name the renderers ask for cannot
// drift from the registered one.
constexpr const char* AngerMarkSprite = "AngerMark";

// The comic anger mark: four bulging strokes round an empty centre, white so a system tints it.
SpritePtr DrawAngerMark() {
    constexpr int Size = 128;
    SpriteCanvas canvas(Size, Size);
    const Vector2 centre{Size * 0.5f, Size * 0.5f};
    canvas.Paint(Color::White, [&](Vector2 p) {
        // Starts far outside any shape, so the first union simply takes the first stroke's
        // distance.
        float d = 1e9f;
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) {
                const Vector2 dir{static_cast<float>(sx), static_cast<float>(sy)};
                // With the centre at 64, the ring centres fall at 22 and 106 on both axes. Each
                // lies about 59.4 from the middle, so a ring of radius 32 comes no nearer than
                // about 27 pixels, and that leaves the centre empty.
                const Vector2 c = centre + dir * 42.0f;
                // The quarter of a ring round a far corner that faces the centre.
                float piece = SdfShapes::Outline(SdfShapes::Circle(p, c, 32.0f), 9.0f);
                // The two cuts keep the side where the distance is negative. For the corner at
                // 106, 106 that means x and y below 106, the quarter arc from 74, 106 to 106, 74;
                // multiplying by dir mirrors the same test for the other corners.
                piece = SdfShapes::Intersect(piece, (p.x - c.x) * dir.x);
                piece = SdfShapes::Intersect(piece, (p.y - c.y) * dir.y);
                d = SdfShapes::Union(d, piece);
            }
        }
        return d;
    });
    return Sprite::Make(AngerMarkSprite, canvas.ToTexture(AngerMarkSprite));
}

// A fresh effect root; its systems are children so that each can be aimed on its own.
GameObject& EffectRoot(const char* name, Transform* parent) {
    GameObject& root = World::CreateGameObject(name, parent);
    root.AddComponent<EffectReplay>();
    return root;
}

// Adds one child system below the root, with its own position and aim. World space leaves
// particles already emitted where they are when the effect moves; a caller that wants them to
// follow must override it afterwards.
ParticleSystem& System(const char* name, GameObject& root, const Vector3& at = {0, 0, 0},
                       const Vector3& euler = {0, 0, 0}) {
    GameObject& go = World::CreateGameObject(name, &root.transform());
    go.transform().SetLocalPosition(at);
    go.transform().SetLocalEulerAngles(euler);
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.simulationSpace = ParticleSimulationSpace::World;
    return ps;
}

// Fades out over the particle's life.
void FadeOut(ParticleSystem& ps, float endSize = 1.0f) {
    ps.colorOverLifetime.enabled = true;
    // White at both ends leaves the start colour's hue alone, so only the alpha runs down.
    ps.colorOverLifetime.color = {Color::White, Color::White.WithAlpha(0.0f)};
    // The default of 1 leaves the size module untouched, so a caller can fade without scaling.
    if (endSize != 1.0f) {
        ps.sizeOverLifetime.enabled = true;
        ps.sizeOverLifetime.size = {1.0f, endSize};
    }
}

// Everything comes out in a single burst at time zero. The continuous rate is set to zero so that
// nothing trickles out during the rest of the duration.
void Burst(ParticleSystem& ps, float duration, int count) {
    ps.main.duration = duration;
    ps.main.looping = false;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{0.0f, count}};
}

// Pops of steam, rising.
void Steam(ParticleSystem& ps) {
    // Sets only the look and motion of the puffs. Duration, looping and emission stay with the
    // caller, so one recipe serves both the burst and the loop; the caller must also turn the
    // system upwards for the cone to rise.
    ps.main.startLifetime = {0.5f, 0.8f};
    ps.main.startSpeed = {0.5f, 0.9f};
    ps.main.startSize = {0.12f, 0.2f};
    ps.main.startColor = Color::Hex(0xFFFFFF, 0.85f);
    ps.shape.type = ParticleShapeType::Cone;
    ps.shape.angle = 40;
    ps.shape.radius = 0.08f;
    // Puffs swell as they thin out: one born at 0.2 ends at 0.4.
    FadeOut(ps, 2.0f);
    ps.renderer.spriteName = "SoftParticle";
}

GameObject& BuildHeartBurst(Transform* parent) {
    GameObject& root = EffectRoot(EffectNames::HeartBurst, parent);
    ParticleSystem& hearts = System("Hearts", root);
    // The longest-lived heart lasts 1.1 s, within the 1.2 s duration, so the whole burst is over
    // before the system's run ends.
    Burst(hearts, 1.2f, 16);
    hearts.main.startLifetime = {0.7f, 1.1f};
    hearts.main.startSpeed = {1.0f, 2.0f};
    hearts.main.startSize = {0.14f, 0.26f};
    hearts.main.startRotation = {-25.0f, 25.0f};
    hearts.main.startColor = Color::Hex(0xFF6F9C);
    hearts.main.gravityModifier = 0.12f;
    hearts.shape.type = ParticleShapeType::Sphere;
    hearts.shape.radius = 0.08f;
    // Hearts shrink to half and sparkles to 0.3 of their size while fading, so both dwindle away
    // and do not pop out of sight.
    FadeOut(hearts, 0.5f);
    hearts.renderer.spriteName = "Heart";
    ParticleSystem& sparkles = System("Sparkles", root);
    Burst(sparkles, 1.0f, 12);
    sparkles.main.startLifetime = {0.4f, 0.8f};
    sparkles.main.startSpeed = {0.6f, 1.4f};
    sparkles.main.startSize = {0.06f, 0.12f};
    sparkles.main.startColor = Color::Hex(0xFFD86B);
    sparkles.shape.type = ParticleShapeType::Sphere;
    sparkles.shape.radius = 0.1f;
    FadeOut(sparkles, 0.3f);
    sparkles.renderer.spriteName = "Star";
    return root;
}

GameObject& BuildAngerBurst(Transform* parent) {
    GameObject& root = EffectRoot(EffectNames::AngerBurst, parent);
    ParticleSystem& marks = System("Marks", root);
    Burst(marks, 1.2f, 4);
    marks.main.startLifetime = {0.7f, 1.0f};
    marks.main.startSpeed = {0.3f, 0.6f};
    marks.main.startSize = {0.22f, 0.32f};
    marks.main.startRotation = {-20.0f, 20.0f};
    marks.main.startColor = Color::Hex(0xFF4D5E);
    marks.shape.type = ParticleShapeType::Sphere;
    marks.shape.radius = 0.12f;
    marks.sizeOverLifetime.enabled = true;
    // Set by hand because FadeOut starts at full size. A mark of 0.3 grows from 0.18 to 0.39 and
    // keeps its full alpha until its life ends.
    marks.sizeOverLifetime.size = {0.6f, 1.3f};
    marks.renderer.spriteName = AngerMarkSprite;
    ParticleSystem& steam = System("Steam", root, {0, 0, 0}, {-90, 0, 0});
    Burst(steam, 1.0f, 10);
    Steam(steam);
    return root;
}

GameObject& BuildHeartLoop(Transform* parent) {
    GameObject& root = EffectRoot(EffectNames::HeartLoop, parent);
    ParticleSystem& hearts = System("Hearts", root, {0, 0, 0}, {-90, 0, 0}); // emits upwards
    hearts.main.looping = true;
    hearts.main.duration = 2.0f;
    hearts.main.startLifetime = {1.6f, 2.4f};
    hearts.main.startSpeed = {0.3f, 0.55f};
    hearts.main.startSize = {0.12f, 0.22f};
    hearts.main.startRotation = {-20.0f, 20.0f};
    hearts.main.startColor = Color::Hex(0xFF7FA8);
    // With 6 a second plus 3 at the start of each 2 s loop, and lives averaging about 2 s, roughly
    // 15 hearts are in the air once the loop has settled. The opening burst keeps the first moment
    // from looking empty.
    hearts.emission.rateOverTime = 6;
    hearts.emission.bursts = {{0.0f, 3}};
    hearts.shape.type = ParticleShapeType::Cone;
    hearts.shape.angle = 30;
    hearts.shape.radius = 0.25f;
    FadeOut(hearts);
    hearts.renderer.spriteName = "Heart";
    root.AddComponent<Game::ParticleEnhancer>().emission = hearts; // a VIP clear doubles the hearts
    return root;
}

GameObject& BuildAngerLoop(Transform* parent) {
    GameObject& root = EffectRoot(EffectNames::AngerLoop, parent);
    // One mark at a time swelling and fading, over and over: a throb.
    ParticleSystem& mark = System("Mark", root);
    mark.main.looping = true;
    mark.main.duration = 1.0f;
    mark.main.startLifetime = 0.45f;
    mark.main.startSpeed = 0.0f;
    mark.main.startSize = 0.3f;
    mark.main.startRotation = {-12.0f, 12.0f};
    mark.main.startColor = Color::Hex(0xFF4D5E);
    // Replaces the world space set by System, so the throbbing mark stays attached when its object
    // moves.
    mark.main.simulationSpace = ParticleSimulationSpace::Local;
    mark.emission.rateOverTime = 0;
    // One mark at 0 s and again at 0.5 s, then the 1 s loop starts over. A mark lives 0.45 s, so
    // it is gone 0.05 s before the next; a life above 0.5 s would make them overlap.
    mark.emission.bursts = {{0.0f, 1, 2, 0.5f}};
    mark.shape.type = ParticleShapeType::Sphere;
    mark.shape.radius = 0.04f;
    mark.sizeOverLifetime.enabled = true;
    mark.sizeOverLifetime.size = {0.7f, 1.25f};
    mark.colorOverLifetime.enabled = true;
    mark.colorOverLifetime.color = {Color::White, Color::White.WithAlpha(0.2f)};
    mark.renderer.spriteName = AngerMarkSprite;
    ParticleSystem& steam = System("Steam", root, {0, 0.05f, 0}, {-90, 0, 0});
    steam.main.looping = true;
    steam.main.duration = 1.0f;
    // At 4 puffs a second living about 0.65 s, two or three are visible at a time.
    steam.emission.rateOverTime = 4;
    Steam(steam);
    return root;
}

GameObject& BuildConfetti(Transform* parent) {
    GameObject& root = EffectRoot(EffectNames::Confetti, parent);
    struct Flake {
        const char* name;
        unsigned color;
        const char* sprite;
    };
    // A system has one start colour and one sprite here, so each kind of flake gets a system of
    // its own.
    const Flake flakes[] = {{"Pink", 0xFF8FB1, "RoundedRect"},
                            {"Lemon", 0xFFE27A, "RoundedRect"},
                            {"Mint", 0x8ED8C0, "RoundedRect"},
                            {"Lilac", 0xB7A3EE, "Circle"},
                            {"Sky", 0x8CC8FF, "Star"}};
    for (const Flake& flake : flakes) {
        // Aimed down from above the scene's middle.
        ParticleSystem& ps = System(flake.name, root, {0, 3.6f, 0}, {90, 0, 0});
        ps.main.looping = false;
        ps.main.duration = 1.6f;
        ps.main.startLifetime = {2.2f, 3.0f};
        ps.main.startSpeed = {0.4f, 1.2f};
        ps.main.startSize = {0.07f, 0.13f};
        ps.main.startRotation = {0.0f, 360.0f};
        ps.main.startColor = Color::Hex(flake.color);
        ps.main.gravityModifier = 0.06f;
        // Per system, 10 flakes at once and about 14 more over 1.6 s, so some 120 across the five.
        // A flake born last can live another 3 s, which makes about 4.6 s until the air is empty.
        ps.emission.rateOverTime = 9;
        ps.emission.bursts = {{0.0f, 10}};
        ps.shape.type = ParticleShapeType::Box;
        // The box turns with the system: after the 90 degree tilt its 2.0 side lies along the
        // room's depth and the thin 0.1 side is vertical, giving a flat sheet above the scene.
        ps.shape.boxSize = {4.0f, 2.0f, 0.1f};
        ps.rotationOverLifetime.enabled = true;
        // The range spans zero so that flakes spin both ways.
        ps.rotationOverLifetime.angularVelocity = {-360.0f, 360.0f};
        ps.colorOverLifetime.enabled = true;
        ps.colorOverLifetime.color = {Color::White, Color::White.WithAlpha(0.4f)};
        ps.renderer.spriteName = flake.sprite;
    }
    return root;
}

} // namespace

void RegisterEffects() {
    Sprites::Register(AngerMarkSprite, DrawAngerMark());
    // Builders are handed over as functions and not called here, so registering creates no effect
    // objects.
    Prefabs::Register({EffectNames::HeartBurst, BuildHeartBurst});
    Prefabs::Register({EffectNames::AngerBurst, BuildAngerBurst});
    Prefabs::Register({EffectNames::HeartLoop, BuildHeartLoop});
    Prefabs::Register({EffectNames::AngerLoop, BuildAngerLoop});
    Prefabs::Register({EffectNames::Confetti, BuildConfetti});
    Prefabs::Register({EffectNames::RingBox, [](Transform* parent) -> GameObject& {
                           // The box builders know nothing of the prefab names, so the root is
                           // renamed to match, as the particle roots are from the start.
                           GameObject& box = BuildRingBox(parent);
                           box.name = EffectNames::RingBox;
                           return box;
                       }});
    Prefabs::Register({EffectNames::GiftBox, [](Transform* parent) -> GameObject& {
                           GameObject& box = BuildGiftBox(parent);
                           box.name = EffectNames::GiftBox;
                           return box;
                       }});
}

} // namespace Velmora::Content::Models
