/*
 * Simulates particle emitters on the CPU and exposes their particles as views in world space.
 * Enabled systems sit in a shared list, and one AfterUpdate hook ticks each of them with the same
 * delta time. Tick resolves a pending automatic start and calls Simulate, which moves and expires
 * live particles before adding new ones from the rate and the bursts. All emission ends in Spawn,
 * which enforces the particle cap. Particles() then derives size, colour and position from the
 * stored state.
 */
#include "ParticleSystem.h"

#include "engine/core/Transform.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// The frame hook and the list of enabled systems. Installed on first use; the registered reset
// drops it, so the next enabled system installs the hook again after FrameLoop::ResetAll.
struct ParticleSystemsService {
    // Non-owning pointers: OnEnable adds one and OnDisable must remove it before the system dies.
    std::vector<ParticleSystem*> active;
    int hook = 0;

    static ParticleSystemsService& Get() {
        static ParticleSystemsService service;
        // The static initialiser makes the registration happen once. The callback calls Get()
        // itself, so it must not run until this initialisation has finished.
        static const bool registered = [] {
            FrameLoop::RegisterReset([] {
                Get().active.clear();
                Get().hook = 0;
            });
            return true;
        }();
        (void)registered;
        return service;
    }

    void EnsureHook() {
        if (hook != 0) {
            return;
        }
        hook = FrameLoop::AddHook(FramePhase::AfterUpdate, [] {
            // A copy: a system's tick never enables or disables others, but a hook must not
            // trust that.
            const std::vector<ParticleSystem*> systems = Get().active;
            const float dt = Time::DeltaTime();
            for (ParticleSystem* ps : systems) {
                ps->Tick(dt);
            }
        });
    }
};

namespace {
constexpr float GravityAcceleration = 9.81f;
// Float sums of rate * dt fall a hair short of whole numbers (10 / 60 added sixty times).
constexpr double EmissionEpsilon = 1e-6;

float Draw(ParticleRandom& random, const ParticleRange& range) {
    // Equal ends consume no random number, so turning a constant into a range shifts every later
    // draw of that system.
    return range.min == range.max ? range.min : random.Range(range.min, range.max);
}
} // namespace

// Each construction takes one number from the game's Random, so creating systems does advance that
// sequence.
ParticleSystem::ParticleSystem() : random_(ParticleRandom::FromGameRandom()) {}

void ParticleSystem::OnEnable() {
    auto& service = ParticleSystemsService::Get();
    service.active.push_back(this);
    service.EnsureHook();
    if (!playing_) {
        // The start waits for the first Tick, so `playOnAwake` can still be set after enabling,
        // and Play, Stop or Pause can cancel it.
        autoPlayPending_ = true;
    }
}

void ParticleSystem::OnDisable() {
    auto& active = ParticleSystemsService::Get().active;
    // Only ticking stops here. Particles and playback state are kept, so a system that was playing
    // carries on when enabled again.
    std::erase(active, this);
    autoPlayPending_ = false;
}

const std::vector<ParticleSystem*>& ParticleSystem::ActiveSystems() {
    return ParticleSystemsService::Get().active;
}

void ParticleSystem::Play() {
    autoPlayPending_ = false;
    // Resuming keeps the cycle time and the fractional emission; only a fresh start resets them.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) {
        return;
    }
    playing_ = true;
    emitting_ = true;
    time_ = 0.0;
    rateAccumulator_ = 0.0;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    autoPlayPending_ = false;
    // Particles already alive keep ageing, because Simulate moves them before it checks
    // `playing_`.
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        Clear();
    }
}

void ParticleSystem::Pause() {
    autoPlayPending_ = false;
    // An idle, empty system is not marked paused; otherwise the next Play would merely unpause it
    // instead of starting it.
    if (playing_ || !particles_.empty()) {
        paused_ = true;
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Bypasses the playing and emission flags, but not the particle cap.
    Spawn(count);
}

void ParticleSystem::Tick(float dt) {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (main.playOnAwake) {
            Play();
        }
    }
    Simulate(dt * main.simulationSpeed);
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.0f) {
        return;
    }

    // Age and move the live particles first, so particles emitted now start at the emitter.
    Vector3 gravity{0.0f, -GravityAcceleration * main.gravityModifier, 0.0f};
    if (main.simulationSpace == ParticleSimulationSpace::Local) {
        // Local velocities live in the emitter's frame, so world-down has to be expressed in that
        // frame.
        gravity = transform().InverseTransformDirection(gravity);
    }
    for (State& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, so the position step already uses the new speed.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles_, [](const State& p) { return p.age >= p.lifetime; });

    if (!playing_) {
        return;
    }
    // The lower bound also guarantees that the looping branch below makes progress and ends.
    const double duration = std::max(1e-3, static_cast<double>(main.duration));
    double from = time_;
    double to = time_ + dt;
    int spawn = 0;
    if (emitting_ && emission.enabled) {
        rateAccumulator_ += std::max(0.0, static_cast<double>(emission.rateOverTime)) * dt;
        const double whole = std::floor(rateAccumulator_ + EmissionEpsilon);
        // The epsilon may count a particle slightly early: 0.9999999 emits one, and the tiny
        // negative remainder is raised to 0.
        rateAccumulator_ = std::max(0.0, rateAccumulator_ - whole);
        spawn = static_cast<int>(whole);
    }
    if (to >= duration && !main.looping) {
        // The rate's share past the end of the cycle is not emitted.
        if (emitting_) {
            // No later step would catch a burst in the last sliver of the cycle, so the added
            // epsilon cancels the one EmitBursts subtracts.
            EmitBursts(from, duration + EmissionEpsilon);
        }
        Spawn(spawn);
        time_ = duration;
        emitting_ = false;
        playing_ = false;
        return;
    }
    if (emitting_) {
        // One step may cross several cycle ends. With duration 1, going from 0.9 to 1.2 checks
        // bursts in 0.9 to 1, then in 0 to 0.2.
        while (to >= duration) {
            EmitBursts(from, duration);
            from = 0.0;
            to -= duration;
        }
        EmitBursts(from, to);
    }
    // Runs after the bursts, so they get the remaining room under the cap first.
    Spawn(spawn);
    time_ = to;
}

void ParticleSystem::EmitBursts(double from, double to) {
    if (!emission.enabled) {
        return;
    }
    for (const ParticleBurst& burst : emission.bursts) {
        const int cycles = std::max(1, burst.cycles);
        for (int k = 0; k < cycles; ++k) {
            // Time 0.5, interval 0.25 and 3 cycles give 0.5, 0.75 and 1.0.
            const double at = static_cast<double>(burst.time) + k * static_cast<double>(burst.interval);
            // Both ends shift by the same epsilon, so adjoining steps neither skip a burst nor
            // fire it twice.
            if (at >= from - EmissionEpsilon && at < to - EmissionEpsilon) {
                Spawn(burst.count);
            }
        }
    }
}

void ParticleSystem::Spawn(int count) {
    // Excess is dropped, not postponed: with a cap of 1000 and 990 alive, a request for 50 adds
    // 10.
    count = std::min(count, main.maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) {
        return;
    }
    const bool world = main.simulationSpace == ParticleSimulationSpace::World;
    const Transform& t = transform();
    for (int i = 0; i < count; ++i) {
        Vector3 position = shape.position;
        // Box shapes and a disabled shape keep this direction.
        Vector3 direction = Math::Forward;
        if (shape.enabled) {
            switch (shape.type) {
            case ParticleShapeType::Sphere: {
                const Vector3 p = random_.InsideUnitSphere();
                position += p * shape.radius;
                const float len = glm::length(p);
                direction = len > 1e-6f ? p / len : Math::Up;
                break;
            }
            case ParticleShapeType::Cone: {
                // Particles further out on the base lean further out, reaching `angle` at the rim.
                const Vector2 q = random_.InsideUnitCircle();
                position += Vector3{q.x * shape.radius, q.y * shape.radius, 0.0f};
                // The clamp avoids the tangent's blow-up at 90 degrees. At 45 the spread is 1, so
                // a rim particle leans 45 degrees and one halfway out about 27.
                const float spread = std::tan(Math::Clamp(shape.angle, 0.0f, 89.0f) * Math::Deg2Rad);
                direction = glm::normalize(Vector3{q.x * spread, q.y * spread, 1.0f});
                break;
            }
            case ParticleShapeType::Box:
                position += Vector3{random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f),
                                    random_.Range(-0.5f, 0.5f)} *
                            shape.boxSize;
                break;
            }
        }
        const float speed = Draw(random_, main.startSpeed);
        State s{};
        // World particles are converted once at birth and then ignore the emitter's movement;
        // local ones are converted at each Particles() call and follow it.
        s.position = world ? t.TransformPoint(position) : position;
        s.velocity = (world ? t.TransformDirection(direction) : direction) * speed;
        s.age = 0.0f;
        // The floor keeps the age / lifetime division in Particles() away from zero.
        s.lifetime = std::max(1e-4f, Draw(random_, main.startLifetime));
        s.startSize = Draw(random_, main.startSize);
        s.startColor = main.startColor;
        s.rotation = Draw(random_, main.startRotation);
        s.angularVelocity =
            rotationOverLifetime.enabled ? Draw(random_, rotationOverLifetime.angularVelocity) : 0.0f;
        particles_.push_back(s);
    }
}

const std::vector<ParticleView>& ParticleSystem::Particles() const {
    // The buffer is reused, so the next call overwrites what an earlier returned reference shows.
    views_.resize(particles_.size());
    const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4 toWorld = local ? transform().LocalToWorldMatrix() : Matrix4(1.0f);
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const State& p = particles_[i];
        const float t = Math::Clamp01(p.age / p.lifetime);
        ParticleView& v = views_[i];
        v.position = local ? Vector3(toWorld * Vector4(p.position, 1.0f)) : p.position;
        v.size = sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.Evaluate(t) : p.startSize;
        v.color =
            colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(t) : p.startColor;
        v.rotation = p.rotation;
    }
    return views_;
}

} // namespace Engine
