/*
 * Checks how many particles a system emits, how long they live, where they move and how playback
 * calls affect them. Tests change the settings of a system from MakeSystem and then call Step,
 * which advances 60 frames per simulated second, so counts follow from rate and frame number. A
 * burst at time 0 fires in the first frame, and its particles begin to age in the frame after
 * that, which is why many tests step one frame more than the time they want.
 */
#include "engine/particles/ParticleSystem.h"

#include "tests/support/engine/EngineTest.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

class ParticleSystemTest : public Testing::EngineTest {
protected:
    // A system whose particles live long enough to be counted, emitting from a point.
    ParticleSystem& MakeSystem(bool playOnAwake = true) {
        GameObject& go = World::CreateGameObject("Effect");
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.main.startLifetime = 100.0f;
        ps.main.duration = 100.0f;
        ps.main.startSpeed = 0.0f;
        // Set after AddComponent has returned, so the component has to read it later than that for
        // a false value to hold the system back.
        ps.main.playOnAwake = playOnAwake;
        ps.shape.enabled = false;
        ps.emission.rateOverTime = 0.0f;
        return ps;
    }
};

// Rate is per second and duration is in seconds, while frames are sixtieths of a second.
struct EmissionCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and needs it to be unique.
    std::string name;
    float rate;
    std::vector<ParticleBurst> bursts;
    float duration;
    bool looping;
    int maxParticles;
    int frames;
    int expected;
};

// The fixture already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class ParticleEmissionTest : public ParticleSystemTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(ParticleEmissionTest, EmitsExactCounts) {
    const EmissionCase& c = GetParam();
    ParticleSystem& ps = MakeSystem();
    ps.emission.rateOverTime = c.rate;
    ps.emission.bursts = c.bursts;
    ps.main.duration = c.duration;
    ps.main.looping = c.looping;
    ps.main.maxParticles = c.maxParticles;
    Step(c.frames);
    EXPECT_EQ(ps.ParticleCount(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleEmissionTest,
    ::testing::Values(EmissionCase{"RateOneSecond", 10, {}, 100, true, 1000, 60, 10},
                      EmissionCase{"RateHalfSecond", 60, {}, 100, true, 1000, 30, 30},
                      EmissionCase{"RateBelowOnePerFrameKeepsFraction", 45, {}, 100, true, 1000, 120, 90},
                      EmissionCase{"BurstAtStartFiresInFirstFrame", 0, {{0.0f, 25}}, 100, true, 1000, 1, 25},
                      EmissionCase{"BurstFiresOnce", 0, {{0.0f, 25}}, 100, true, 1000, 90, 25},
                      EmissionCase{"BurstNotBeforeItsTime", 0, {{0.5f, 7, 3, 0.1f}}, 100, true, 1000, 30, 0},
                      EmissionCase{"BurstCycles", 0, {{0.5f, 7, 3, 0.1f}}, 100, true, 1000, 60, 21},
                      EmissionCase{"LoopRepeatsBursts", 0, {{0.0f, 5}}, 1, true, 1000, 121, 15},
                      EmissionCase{"NoLoopEndsRate", 10, {}, 0.5f, false, 1000, 120, 5},
                      EmissionCase{"NoLoopBurstOnce", 0, {{0.0f, 5}}, 1, false, 1000, 180, 5},
                      EmissionCase{"RateAndBurstAdd", 20, {{0.25f, 4}}, 100, true, 1000, 60, 24},
                      EmissionCase{"MaxParticlesCaps", 100, {{0.0f, 3}}, 100, true, 5, 60, 5}),
    [](const auto& info) { return info.param.name; });

TEST_F(ParticleSystemTest, RateChangesTakeEffectAtOnce) {
    ParticleSystem& ps = MakeSystem();
    ps.emission.rateOverTime = 10;
    Step(60);
    ASSERT_EQ(ps.ParticleCount(), 10);
    // As an enhancer doubles an effect: read, multiply, write back.
    ps.emission.rateOverTime *= 2;
    Step(60);
    // 10 from the first second plus 20 at the doubled rate; particles already emitted are not
    // affected.
    EXPECT_EQ(ps.ParticleCount(), 30);
    ps.emission.rateOverTime = 0;
    Step(60);
    EXPECT_EQ(ps.ParticleCount(), 30);
}

TEST_F(ParticleSystemTest, ParticlesExpireAtTheirLifetime) {
    ParticleSystem& ps = MakeSystem();
    ps.main.startLifetime = 0.5f;
    ps.emission.bursts = {{0.0f, 10}};
    Step(30); // the burst's particles are 29 frames old
    EXPECT_EQ(ps.ParticleCount(), 10);
    // The lifetime is 30 frames. Two more steps bring the age to 31, clear of any rounding at the
    // exact limit.
    Step(2);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsPlaying()) << "a looping system keeps playing with no particles";
}

TEST_F(ParticleSystemTest, StopClearPauseAndPlay) {
    ParticleSystem& ps = MakeSystem();
    ps.emission.rateOverTime = 60;
    ps.emission.bursts = {{0.0f, 5}};
    Step(10);
    // One particle per frame for 10 frames, plus the burst of 5.
    ASSERT_EQ(ps.ParticleCount(), 15);

    ps.Stop();
    Step(10);
    EXPECT_EQ(ps.ParticleCount(), 15) << "stopping keeps the live particles";
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsEmitting());
    // A stopped system counts as alive as long as it still has particles.
    EXPECT_TRUE(ps.IsAlive());

    ps.Play(); // a new cycle: the start burst fires again
    Step(1);
    // 15 kept, 5 from the repeated burst and 1 from the rate.
    EXPECT_EQ(ps.ParticleCount(), 21);

    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0);
    Step(2);
    EXPECT_EQ(ps.ParticleCount(), 2) << "clearing does not stop emission";

    ps.Pause();
    Step(30);
    EXPECT_EQ(ps.ParticleCount(), 2);
    EXPECT_TRUE(ps.IsPaused());
    ps.Play();
    Step(1);
    // 2 kept and 1 from the rate; had the cycle restarted as after Stop, the burst would have made
    // it 8.
    EXPECT_EQ(ps.ParticleCount(), 3) << "resuming continues the cycle without its start burst";

    ps.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
    Step(10);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlayAndEmitWorksStopped) {
    ParticleSystem& ps = MakeSystem(false);
    ps.emission.rateOverTime = 60;
    Step(10);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
    // Adds the particles at once, without a frame step and without starting playback.
    ps.Emit(4);
    EXPECT_EQ(ps.ParticleCount(), 4);
    ps.Play();
    Step(10);
    EXPECT_EQ(ps.ParticleCount(), 14);
}

TEST_F(ParticleSystemTest, DisabledSystemDoesNotAdvance) {
    ParticleSystem& ps = MakeSystem();
    ps.emission.rateOverTime = 60;
    Step(10);
    ps.gameObject().SetActive(false);
    EXPECT_TRUE(ParticleSystem::ActiveSystems().empty());
    Step(10);
    EXPECT_EQ(ps.ParticleCount(), 10);
    ps.gameObject().SetActive(true);
    Step(10);
    // The 10 particles survive being inactive, and emission goes on by itself for 10 more frames
    // without a call to Play.
    EXPECT_EQ(ps.ParticleCount(), 20);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAndLocalOnesFollowTheEmitter) {
    struct Case {
        ParticleSimulationSpace space;
        float expectedX;
    };
    for (const Case c :
         {Case{ParticleSimulationSpace::World, 0.0f}, Case{ParticleSimulationSpace::Local, 5.0f}}) {
        ParticleSystem& ps = MakeSystem();
        ps.main.simulationSpace = c.space;
        ps.emission.bursts = {{0.0f, 1}};
        Step(1);
        // The particle was emitted at the origin with no speed, so any change in x comes from the
        // emitter alone. Local particles are reported in world coordinates too, hence 5 for that
        // case.
        ps.transform().SetPosition({5, 0, 0});
        Step(5);
        ASSERT_EQ(ps.Particles().size(), 1u);
        EXPECT_FLOAT_EQ(ps.Particles()[0].position.x, c.expectedX);
        World::Destroy(ps.gameObject());
        Step(1);
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveAlongTheShapeAndFallWithGravity) {
    ParticleSystem& ps = MakeSystem();
    ps.transform().SetPosition({0, 10, 0});
    ps.transform().SetEulerAngles({0, 90, 0}); // +Z of the cone now points along world +X
    ps.main.simulationSpace = ParticleSimulationSpace::World;
    ps.main.startSpeed = 2.0f;
    ps.main.gravityModifier = 1.0f;
    ps.shape.enabled = true;
    ps.shape.type = ParticleShapeType::Cone;
    // With no radius and no angle the cone shrinks to a line, so the direction is exact and no
    // random spread enters the result.
    ps.shape.radius = 0.0f;
    ps.shape.angle = 0.0f;
    ps.emission.bursts = {{0.0f, 1}};
    Step(61); // one second after the burst
    ASSERT_EQ(ps.Particles().size(), 1u);
    const Vector3 p = ps.Particles()[0].position;
    EXPECT_NEAR(p.x, 2.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    // The tolerance is wide because gravity is added frame by frame: over 60 steps that can differ
    // from the closed formula by about 9.81 / 120 = 0.08.
    EXPECT_NEAR(p.y, 10.0f - 0.5f * 9.81f, 0.15f);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirLifetimeCurves) {
    ParticleSystem& ps = MakeSystem();
    ps.main.startLifetime = 1.0f;
    ps.main.startSize = 2.0f;
    ps.main.startColor = Color{1, 0.5f, 1, 1};
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = {1.0f, 0.0f};
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = {Color::White, Color::White.WithAlpha(0.0f)};
    ps.emission.bursts = {{0.0f, 1}};
    Step(31); // half way through its life
    ASSERT_EQ(ps.Particles().size(), 1u);
    const ParticleView v = ps.Particles()[0];
    // The curve scales the start size: 2 * 0.5 = 1. Colour is multiplied in the same way, so green
    // keeps its starting 0.5 under a white gradient while alpha falls to 0.5.
    EXPECT_NEAR(v.size, 1.0f, 1e-3f);
    EXPECT_NEAR(v.color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(v.color.g, 0.5f);
}

TEST_F(ParticleSystemTest, SameSeedReplaysTheSameParticles) {
    auto run = [this] {
        // Both runs must begin from the same state; otherwise the second would carry on with the
        // random sequence where the first left off.
        FrameLoop::ResetAll();
        ParticleSystem& ps = MakeSystem();
        ps.main.simulationSpace = ParticleSimulationSpace::World;
        ps.main.startSpeed = {1.0f, 3.0f};
        ps.shape.enabled = true;
        ps.shape.type = ParticleShapeType::Sphere;
        ps.emission.rateOverTime = 30;
        Step(20);
        std::vector<Vector3> positions;
        for (const ParticleView& v : ps.Particles()) {
            positions.push_back(v.position);
        }
        return positions;
    };
    const auto first = run();
    const auto second = run();
    // 30 per second over 20 frames gives 10. The sizes are checked first because the last
    // comparison reads two elements.
    ASSERT_EQ(first.size(), 10u);
    // Compares floats exactly, since a replay has to repeat the same calculations and not just
    // come close.
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0], first[1]) << "particles of one system draw different values";
}

} // namespace
} // namespace Engine
