/*
 * Drives a fluid solver through small two-dimensional pouring scenes and checks what comes out:
 * fill level, overflow, contact reports, repeatability, emission, tilt, collider shapes and
 * particle removal. The fixture's helpers build the solver, boxes and nozzle in the world; the
 * tests then advance time and read the particles back. Two tests also subscribe to the solver's
 * collision events and turn a contact's collider index back into a collider through the solver.
 * The helpers share one set of dimensions, so the expected numbers depend on the particle radius,
 * glass width and wall thickness fixed here.
 */
#include "engine/particles/fluid/FluidSolver.h"

#include "tests/support/engine/EngineTest.h"

#include "engine/core/World.h"
#include "engine/particles/fluid/FluidEmitter.h"
#include "engine/particles/fluid/FluidParticleRenderer.h"
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

namespace Engine {
namespace {

// A side-on bar: a glass of three box walls standing on a table, a nozzle above it.
class FluidSolverTest : public Testing::EngineTest {
protected:
    static constexpr float InnerWidth = 0.4f;
    static constexpr float Wall = 0.06f;

    FluidSolver& MakeSolver() {
        auto& solver = World::CreateGameObject("Fluid").AddComponent<FluidSolver>();
        // Sets the scale for the whole suite: neighbouring particles sit about 0.04 apart, which
        // the row counts and level estimates below build on.
        solver.settings.particleRadius = 0.02f;
        return solver;
    }
    BoxCollider& MakeBox(const char* name, Vector3 center, Vector3 size, const char* tag = "Untagged") {
        GameObject& go = World::CreateGameObject(name);
        go.SetTag(tag);
        go.transform().SetPosition(center);
        auto& box = go.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    // Bottom inside at y = 0; walls `height` tall.
    void MakeGlass(float height) {
        // The bottom box is centred half a wall below zero, so it spans y -0.06 to 0 and liquid
        // rests at 0. It is 0.52 wide, reaching under both side walls so that no gap opens at the
        // corners.
        MakeBox("GlassBottom", {0, -Wall / 2, 0}, {InnerWidth + 2 * Wall, Wall, 1});
        // Centre x is -0.23, so the wall covers -0.26 to -0.20 and its inner face lies at half of
        // InnerWidth.
        MakeBox("GlassLeft", {-(InnerWidth + Wall) / 2, height / 2, 0}, {Wall, height, 1});
        MakeBox("GlassRight", {(InnerWidth + Wall) / 2, height / 2, 0}, {Wall, height, 1});
    }
    // Centred at y -0.56 with height 1, so the top lies at -0.06, flush with the underside of the
    // glass. The tag is what the overflow test looks for.
    BoxCollider& MakeTable() { return MakeBox("Table", {0, -Wall - 0.5f, 0}, {3, 1, 1}, "Table"); }
    FluidEmitter& MakeEmitter(Vector3 at, float speed) {
        GameObject& go = World::CreateGameObject("Nozzle");
        go.transform().SetPosition(at);
        auto& emitter = go.AddComponent<FluidEmitter>();
        // 0.12 divided by the 0.04 particle diameter gives 3; changing the radius in MakeSolver
        // changes the row size that later tests expect.
        emitter.width = 0.12f; // three particles a row
        emitter.emissionSpeed = speed;
        return emitter;
    }

    // Highest particle centre plus one radius. With no particles it returns -1e9, so callers make
    // sure first that something was poured.
    static float TopOfLiquid(const FluidSolver& solver) {
        float top = -1e9f;
        for (const FluidParticle& p : solver.Particles()) {
            top = std::max(top, p.position.y + solver.ParticleRadius());
        }
        return top;
    }
    static float MaxSpeed(const FluidSolver& solver) {
        float speed = 0.0f;
        for (const FluidParticle& p : solver.Particles()) {
            speed = std::max(speed, glm::length(p.velocity));
        }
        return speed;
    }
};

TEST_F(FluidSolverTest, FillsTheGlassToALevelAndSettles) {
    FluidSolver& solver = MakeSolver();
    MakeGlass(0.5f);
    MakeTable();
    FluidEmitter& emitter = MakeEmitter({0, 0.7f, 0}, 2.0f);

    // A reader as a pouring game keeps one: the highest touching contact of each step, and how
    // much the last ten of them spread.
    std::deque<float> samples;
    auto subscription = solver.OnCollisionAsObservable().Subscribe([&](const FluidCollisionEvent& e) {
        // Starts at the glass's inner bottom, so a step with no touching contact records 0 rather
        // than being skipped.
        float top = 0.0f;
        for (const FluidContact& c : e.contacts) {
            if (c.distance < 0.001f && e.solver->FindCollider(c.colliderIndex) != nullptr) {
                top = std::max(top, c.point.y);
            }
        }
        samples.push_back(top);
        if (samples.size() > 10) {
            samples.pop_front();
        }
    });

    StepSeconds(0.5);
    emitter.emissionSpeed = 0.0f;
    // Read before any further step, so it is the exact number poured and the later count can be
    // compared for equality.
    const int poured = solver.ParticleCount();
    ASSERT_GT(poured, 60);
    StepSeconds(3.0);

    EXPECT_EQ(solver.ParticleCount(), poured) << "nothing leaves a tall glass";
    // Poured area over the glass's width, at the hexagonal packing of two radii spacing.
    const float spacing = 2.0f * solver.ParticleRadius();
    // Each particle in a hexagonal packing takes spacing squared times 0.866 of area. For example
    // 60 particles give 60 * 0.0016 * 0.866 / 0.4, about 0.21, well below the 0.5 walls.
    const float expectedLevel = static_cast<float>(poured) * spacing * spacing * 0.866f / InnerWidth;
    EXPECT_NEAR(TopOfLiquid(solver), expectedLevel, 0.25f * expectedLevel);
    EXPECT_LT(MaxSpeed(solver), 0.05f);
    for (const FluidParticle& p : solver.Particles()) {
        EXPECT_GT(p.position.y, 0.0f);
        EXPECT_LT(std::abs(p.position.x), InnerWidth / 2);
    }
    // Must hold before the iterators below are dereferenced, since an empty range would yield
    // end().
    ASSERT_EQ(samples.size(), 10u);
    const auto [lo, hi] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_LT(*hi - *lo, 0.004f) << "the reported level holds still once settled";
    // Contacts lie on collider surfaces while TopOfLiquid measures the particles themselves, so
    // the two may differ by up to three spacings, 0.12.
    EXPECT_NEAR(*hi, TopOfLiquid(solver), 3.0f * spacing);
}

TEST_F(FluidSolverTest, OverflowSpillsOntoTheTableAndReportsItsCollider) {
    FluidSolver& solver = MakeSolver();
    MakeGlass(0.12f);
    const BoxCollider& table = MakeTable();
    MakeEmitter({0, 0.5f, 0}, 2.0f);

    // -1 stands for "not yet"; step is raised before use, so a recorded first step is at least 1.
    int firstTableStep = -1;
    int step = 0;
    int tableIndex = -1;
    auto subscription = solver.OnCollisionAsObservable().Subscribe([&](const FluidCollisionEvent& e) {
        ++step;
        for (const FluidContact& c : e.contacts) {
            Collider* collider = e.solver->FindCollider(c.colliderIndex);
            // A fatal assertion here leaves only the lambda; the test body keeps stepping, though
            // it is marked as failed.
            ASSERT_NE(collider, nullptr);
            if (c.distance < 0.001f && collider->gameObject().CompareTag("Table")) {
                tableIndex = c.colliderIndex;
                if (firstTableStep < 0) {
                    firstTableStep = step;
                    EXPECT_NEAR(c.point.y, -Wall, 1e-4f) << "on the table's top";
                }
            }
        }
    });

    StepSeconds(0.25); // about half a glass
    EXPECT_EQ(firstTableStep, -1) << "the glass holds what it can";
    StepSeconds(2.5);
    ASSERT_GT(firstTableStep, 0);
    EXPECT_EQ(solver.FindCollider(tableIndex), &table);
    int outside = 0;
    for (const FluidParticle& p : solver.Particles()) {
        // Counts only particles beyond the outer face of a wall, |x| > 0.26, so liquid lying on
        // the rim is not taken for spilled.
        outside += std::abs(p.position.x) > InnerWidth / 2 + Wall ? 1 : 0;
    }
    EXPECT_GT(outside, 10);
}

TEST_F(FluidSolverTest, RunsAreBitForBitTheSame) {
    auto run = [this] {
        // Both runs have to start from the same state, so the reset comes before anything is
        // created.
        FrameLoop::ResetAll();
        FluidSolver& solver = MakeSolver();
        MakeGlass(0.3f);
        MakeTable();
        FluidEmitter& emitter = MakeEmitter({0.05f, 0.6f, 0}, 2.0f);
        emitter.transform().SetEulerAngles({0, 0, -20});
        StepSeconds(0.6);
        emitter.emissionSpeed = 0.0f;
        StepSeconds(0.5);
        const auto particles = solver.Particles();
        // Copied out so that the first result outlives the reset at the start of the second run.
        return std::vector<FluidParticle>(particles.begin(), particles.end());
    };
    const auto first = run();
    const auto second = run();
    // Equal sizes are required before memcmp, which reads the first size from both buffers; the
    // minimum of 50 keeps two empty runs from passing.
    ASSERT_EQ(first.size(), second.size());
    ASSERT_GT(first.size(), 50u);
    // Compares raw bytes, so even 0.0 against -0.0 would count as a difference.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(FluidParticle)), 0);
}

TEST_F(FluidSolverTest, EmissionSpeedZeroStopsAndKillAllEmptiesOneEmitter) {
    FluidSolver& solver = MakeSolver();
    MakeGlass(0.5f);
    FluidEmitter& left = MakeEmitter({-0.1f, 0.6f, 0}, 2.0f);
    FluidEmitter& right = MakeEmitter({0.1f, 0.6f, 0}, 0.0f);
    // Only the right nozzle gets a renderer; the left one's particles are expected to be white.
    right.gameObject().AddComponent<FluidParticleRenderer>().color = Color::Red;

    StepSeconds(0.2);
    EXPECT_EQ(right.ParticleCount(), 0) << "speed 0 emits nothing";
    EXPECT_GT(left.ParticleCount(), 0);
    EXPECT_EQ(left.ParticleCount() % 3, 0) << "whole rows across the nozzle";

    right.emissionSpeed = 2.0f;
    left.emissionSpeed = 0.0f;
    StepSeconds(0.2);
    const int leftCount = left.ParticleCount();
    const int rightCount = right.ParticleCount();
    EXPECT_GT(rightCount, 0);
    StepSeconds(0.5);
    EXPECT_EQ(left.ParticleCount(), leftCount) << "a stopped emitter adds nothing";

    for (int i = 0; i < solver.ParticleCount(); ++i) {
        const bool fromRight =
            solver.EmitterAt(solver.Particles()[static_cast<std::size_t>(i)].emitterSlot) == &right;
        EXPECT_EQ(solver.ParticleColor(i), fromRight ? Color::Red : Color::White);
    }

    // Stopped before the kill, otherwise the following steps would emit new particles and the
    // total would no longer equal leftCount.
    right.emissionSpeed = 0.0f;
    right.KillAll();
    EXPECT_EQ(right.ParticleCount(), 0);
    EXPECT_EQ(left.ParticleCount(), leftCount);
    EXPECT_EQ(solver.ParticleCount(), leftCount);
    StepSeconds(0.1);
    EXPECT_EQ(solver.ParticleCount(), leftCount);
}

TEST_F(FluidSolverTest, TiltingTheEmitterTiltsTheStream) {
    FluidSolver& solver = MakeSolver();
    for (const float tilt : {0.0f, 90.0f, -45.0f}) {
        SCOPED_TRACE(tilt);
        // Removes the previous tilt's particles; the earlier nozzles stay in the world, which is
        // why the loop ends by setting their speed to 0. Without both, the count of 3 would fail.
        solver.Clear();
        FluidEmitter& emitter = MakeEmitter({0, 1, 0}, 2.0f);
        emitter.transform().SetEulerAngles({0, 0, tilt});
        const Vector3 aim = emitter.transform().TransformDirection(emitter.direction);
        solver.Step(0.02f);
        ASSERT_EQ(solver.ParticleCount(), 3);
        for (const FluidParticle& p : solver.Particles()) {
            EXPECT_NEAR(p.velocity.x, 2.0f * aim.x, 0.02f);
            // One step of gravity is already included: for an aim straight down that is -2 - 0.196
            // = -2.196. The 0.02 tolerance is small enough to notice if gravity were left out.
            EXPECT_NEAR(p.velocity.y, 2.0f * aim.y - 9.81f * 0.02f, 0.02f);
        }
        emitter.emissionSpeed = 0.0f;
    }
    EXPECT_FALSE(solver.AddParticle({NAN, 0, 0})) << "a bad value never enters the simulation";
}

TEST_F(FluidSolverTest, CollidesWithSpheresAndCapsulesAndIgnoresTriggers) {
    struct Case {
        const char* name;
        bool trigger;
    };
    for (const Case c : {Case{"Sphere", false}, Case{"Capsule", false}, Case{"Trigger", true}}) {
        SCOPED_TRACE(c.name);
        FrameLoop::ResetAll();
        FluidSolver& solver = MakeSolver();
        GameObject& go = World::CreateGameObject(c.name);
        if (std::string(c.name) == "Capsule") {
            auto& capsule = go.AddComponent<CapsuleCollider>();
            capsule.radius = 0.1f;
            capsule.height = 0.6f;
            // Lying down, its top is at 0.1 like the sphere's, so both shapes share one expected
            // height. Upright it would reach 0.3, where the particle starts.
            capsule.direction = 0; // lying along x
        } else {
            auto& sphere = go.AddComponent<SphereCollider>();
            sphere.radius = 0.1f;
            sphere.isTrigger = c.trigger;
        }
        solver.AddParticle({0.0f, 0.3f, 0.0f});
        StepSeconds(0.5);
        ASSERT_EQ(solver.ParticleCount(), 1);
        const float y = solver.Particles()[0].position.y;
        if (c.trigger) {
            // Free fall for half a second covers about 1.2, taking the particle from 0.3 to
            // roughly -0.9, well past the limit.
            EXPECT_LT(y, -0.5f) << "triggers never stop the liquid";
            EXPECT_TRUE(solver.LastCollision().contacts.empty());
        } else {
            EXPECT_NEAR(y, 0.1f + solver.ParticleRadius(), 0.01f) << "rests on top of the shape";
            ASSERT_FALSE(solver.LastCollision().contacts.empty());
            // The contact point is on the shape's surface at 0.1, not at the particle's centre
            // near 0.12; the tolerance tells them apart.
            EXPECT_NEAR(solver.LastCollision().contacts[0].point.y, 0.1f, 0.01f);
        }
    }
}

TEST_F(FluidSolverTest, ParticlesBelowTheFloorAndPastTheirLifetimeAreRemoved) {
    FluidSolver& solver = MakeSolver();
    solver.settings.killBelowY = -1.0f;
    FluidEmitter& emitter = MakeEmitter({0, 0, 0}, 2.0f);
    emitter.lifetime = 0.1f;
    StepSeconds(0.5);
    for (const FluidParticle& p : solver.Particles()) {
        EXPECT_LT(p.age, 0.1f);
    }
    emitter.lifetime = 0.0f;
    StepSeconds(1.0);
    // Emission ends first so that no late particle is still falling. Dropping 1 at a starting
    // speed of 2 takes about 0.3 seconds, so one more second clears the scene.
    emitter.emissionSpeed = 0.0f;
    StepSeconds(1.0);
    EXPECT_EQ(solver.ParticleCount(), 0) << "everything fell past the floor";
}

} // namespace
} // namespace Engine
