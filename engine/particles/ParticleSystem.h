#pragma once
// ParticleSystem: a component that emits, moves and ages simple particles (sparkles, hearts,
// confetti, smoke). The renderer draws the live particles as camera-facing billboards.
//
//   auto& ps = go.AddComponent<ParticleSystem>();
//   ps.main.startLifetime = {0.8f, 1.2f};         // a constant or a random range
//   ps.main.startColor = Color::Hex(0xFF7FA8);
//   ps.main.simulationSpace = ParticleSimulationSpace::World;
//   ps.emission.rateOverTime = 20;                // particles per second; may change at any time
//   ps.emission.bursts = {{0.0f, 30}};            // 30 at once when a cycle starts
//   ps.shape.type = ParticleShapeType::Sphere;
//   ps.renderer.spriteName = "Heart";
//
// Playback: Play starts a cycle of main.duration seconds (repeating while main.looping);
// Stop ends emission and lets the live particles finish, Clear removes them. With
// main.playOnAwake the system starts by itself in the first frame it is enabled, unless Play,
// Stop or Pause was called before. Systems advance once a frame after Update by the frame's
// scaled delta time (times main.simulationSpeed), in the order they were enabled.
//
// Space: shapes are placed and aimed by the object's transform (position, rotation and scale).
// Local particles move with the transform afterwards; World particles stay where they were
// emitted. +Z of the transform is the emission direction of cones and boxes. Each system draws
// from its own generator, seeded from the game's Random when the system is created, so a
// seeded run replays exactly.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/particles/ParticleRandom.h"

#include <string>
#include <vector>

namespace Engine {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Sphere, Cone, Box };
enum class ParticleBlendMode { Alpha, Additive };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A value drawn uniformly from [min, max] for each particle; a plain float sets both ends.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {} // NOLINT: implicit by design
    constexpr ParticleRange(float min_, float max_) : min(min_), max(max_) {}
};

// count particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

// Two keys, linear in between; t is the particle's age over its lifetime (0..1).
struct ParticleGradient {
    Color start = Color::White;
    Color end = Color::White;
    [[nodiscard]] Color Evaluate(float t) const { return Math::Lerp(start, end, t); }
};
struct ParticleCurve {
    float start = 1.0f;
    float end = 1.0f;
    [[nodiscard]] float Evaluate(float t) const { return Math::Lerp(start, end, t); }
};

// A live particle as the renderer sees it. Position is in world space; rotation is the
// billboard's roll in degrees.
struct ParticleView {
    Vector3 position{0, 0, 0};
    float size = 1.0f;
    Color color = Color::White;
    float rotation = 0.0f;
};

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.0f; // seconds of one cycle
        bool looping = true;
        ParticleRange startLifetime{5.0f}; // seconds
        ParticleRange startSpeed{5.0f};    // units per second along the shape's direction
        ParticleRange startSize{1.0f};     // world units
        ParticleRange startRotation{0.0f}; // degrees
        Color startColor = Color::White;
        float gravityModifier = 0.0f; // times 9.81 units/s^2 downwards (world -Y)
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        int maxParticles = 1000; // emission beyond this is dropped
        bool playOnAwake = true;
        float simulationSpeed = 1.0f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f; // particles per second of playback
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true; // off: every particle starts at the origin moving along +Z
        ParticleShapeType type = ParticleShapeType::Cone;
        float radius = 1.0f;       // sphere radius, cone base radius
        float angle = 25.0f;       // cone half-angle in degrees at the rim of the base
        Vector3 boxSize{1, 1, 1};  // box, emitting along +Z
        Vector3 position{0, 0, 0}; // offset of the shape in the object's space
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        ParticleGradient color; // multiplies the start colour
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        ParticleCurve size; // multiplies the start size
    };
    struct RotationOverLifetimeModule {
        bool enabled = false;
        ParticleRange angularVelocity{0.0f}; // degrees per second
    };
    struct RendererModule {
        bool enabled = true;
        std::string spriteName = "SoftParticle"; // looked up in the sprite registry
        ParticleBlendMode blendMode = ParticleBlendMode::Alpha;
        int sortingOrder = 0;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    RendererModule renderer;

    ParticleSystem();

    // Starts a new cycle, or resumes after Pause. Does nothing while already playing.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Freezes playback and the live particles until Play.
    void Pause();
    // Removes every live particle; playback is unchanged.
    void Clear();
    // Emits count particles now, whether playing or not (maxParticles still applies).
    void Emit(int count);

    [[nodiscard]] bool IsPlaying() const { return playing_ && !paused_; }
    [[nodiscard]] bool IsPaused() const { return paused_; }
    [[nodiscard]] bool IsEmitting() const { return playing_ && !paused_ && emitting_; }
    // Playing or still showing particles.
    [[nodiscard]] bool IsAlive() const { return playing_ || !particles_.empty(); }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    [[nodiscard]] float PlaybackTime() const { return static_cast<float>(time_); }

    // The live particles in world space, oldest first. Valid until the next call or the next
    // frame; do not store.
    [[nodiscard]] const std::vector<ParticleView>& Particles() const;

    // Advances playback and the particles by dt seconds (the frame loop does this; benchmarks
    // and tools may call it directly).
    void Simulate(float dt);

    // Enabled systems in the order they were enabled (what the renderer draws). Valid until the
    // end of the frame; do not store.
    [[nodiscard]] static const std::vector<ParticleSystem*>& ActiveSystems();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        Vector3 position; // in the simulation space
        Vector3 velocity; // in the simulation space
        float age;
        float lifetime;
        float startSize;
        Color startColor;
        float rotation;
        float angularVelocity;
    };

    void Tick(float dt);
    void EmitBursts(double from, double to);
    void Spawn(int count);

    ParticleRandom random_;
    std::vector<State> particles_;
    mutable std::vector<ParticleView> views_;
    double time_ = 0.0;
    double rateAccumulator_ = 0.0;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool autoPlayPending_ = false;

    friend struct ParticleSystemsService;
};

} // namespace Engine
