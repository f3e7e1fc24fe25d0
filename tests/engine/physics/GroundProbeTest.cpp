// The movement controller of the pin characters, reduced to its physics: a body moved by
// position each fixed step, a ground probe (a sphere of radius 0.2 cast down from 0.3 above the
// feet over 0.3), and an obstacle trigger in front whose enter is consumed by the next step.
#include "tests/engine/physics/PhysicsFixtures.h"
#include "tests/support/engine/EngineTest.h"

#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

using Testing::EngineTest;

class Walker : public Component, public ITriggerHandler {
public:
    float speed = 0.0f; // units per second along x while grounded
    bool grounded = false;
    bool forwardHit = false;
    int obstacleEnters = 0;
    struct Sample {
        float x;
        float y;
        bool grounded;
    };
    std::vector<Sample> samples; // what each FixedUpdate saw

    void FixedUpdate() override {
        const Vector3 p = transform().Position();
        RaycastHit hit;
        grounded = Physics::SphereCast(Ray{p + Math::Up * 0.3f, Math::Down}, 0.2f, hit, 0.3f);
        samples.push_back({p.x, p.y, grounded});
        if (forwardHit) {
            forwardHit = false;
            speed = 0.0f;
        }
        if (grounded && speed != 0.0f) {
            GetComponent<Rigidbody>()->MovePosition(p + Vector3(speed * Time::DeltaTime(), 0, 0));
        }
    }
    void OnTriggerEnter(Collider&) override {
        ++obstacleEnters;
        forwardHit = true;
    }
};

class GroundProbeTest : public EngineTest {
protected:
    // Feet at `feet`; a capsule body 1 tall and a small trigger box ahead of the chest.
    Walker& MakeCharacter(const Vector3& feet) {
        auto& go = World::CreateGameObject("Bodyguard");
        go.transform().SetPosition(feet);
        auto& body = go.AddComponent<CapsuleCollider>();
        body.center = {0, 0.5f, 0};
        body.radius = 0.25f;
        body.height = 1.0f;
        go.AddComponent<Rigidbody>().constraints = RigidbodyConstraints::FreezeRotation;
        auto& detector = Testing::MakeBox("ObstacleDetector", feet + Vector3(0.4f, 0.5f, 0),
                                          {0.2f, 0.2f, 0.2f}, &go.transform());
        detector.isTrigger = true;
        return go.AddComponent<Walker>();
    }
};

// The probe starts inside the character's own capsule, which it must not report; it finds the
// ground exactly when the feet are within 0.2 above it, as FixedUpdate sees them.
TEST_F(GroundProbeTest, ProbeFindsGroundWithinReachOfTheFeet) {
    Testing::MakeGround();
    auto& walker = MakeCharacter({0, 1.5f, 0});
    StepSeconds(1.5);
    ASSERT_GT(walker.samples.size(), 60u);
    int airborne = 0;
    for (const auto& s : walker.samples) {
        if (std::abs(s.y - 0.2f) > 0.005f) { // leave out the boundary itself
            EXPECT_EQ(s.grounded, s.y < 0.2f) << "at y " << s.y;
        }
        airborne += s.grounded ? 0 : 1;
    }
    EXPECT_GT(airborne, 10);
    EXPECT_TRUE(walker.grounded);
    EXPECT_NEAR(walker.transform().Position().y, 0.0f, 0.01f);
}

// Walking along a floor keeps the feet on it without sinking or hopping; past the edge the
// probe loses the ground once the sphere clears the corner.
TEST_F(GroundProbeTest, WalkerStaysOnTheFloorAndFallsPastItsEdge) {
    Testing::MakeBox("Floor", {-2.5f, -0.5f, 0}, {6, 1, 4}); // top at 0, edge at x = 0.5
    auto& walker = MakeCharacter({-2, 0, 0});
    StepSeconds(0.5);
    walker.speed = 2.0f;
    StepSeconds(2.0);
    const auto firstAir = std::find_if(walker.samples.begin() + 25, walker.samples.end(),
                                       [](const Walker::Sample& s) { return !s.grounded; });
    ASSERT_NE(firstAir, walker.samples.end());
    EXPECT_GT(firstAir->x, 0.7f);
    EXPECT_LT(firstAir->x, 0.7f + 0.04f + 1e-3f); // one step of 2 units/s
    for (auto s = walker.samples.begin() + 25; s != firstAir; ++s) {
        if (s->x < 0.5f) { // past the edge the round foot of the capsule rolls over the corner
            EXPECT_NEAR(s->y, 0.0f, 0.01f);
        }
    }
    EXPECT_LT(walker.transform().Position().y, -0.5f); // fell
}

// The detector's enter arrives after the step that moved it into the wall; the next step stops
// the walk, so the character halts within one step of first touching.
TEST_F(GroundProbeTest, ObstacleTriggerStopsTheWalkOnTheNextStep) {
    Testing::MakeGround();
    Testing::MakeBox("Wall", {3, 1, 0}, {1, 2, 2}); // face at x = 2.5
    auto& walker = MakeCharacter({0, 0, 0});
    StepSeconds(0.3);
    walker.speed = 2.0f;
    StepSeconds(2.0);
    EXPECT_EQ(walker.obstacleEnters, 1);
    EXPECT_EQ(walker.speed, 0.0f);
    const float front = walker.transform().Position().x + 0.5f; // the detector's far face
    EXPECT_GT(front, 2.5f);
    EXPECT_LT(front, 2.5f + 0.04f + 1e-3f);
}

} // namespace
} // namespace Engine
