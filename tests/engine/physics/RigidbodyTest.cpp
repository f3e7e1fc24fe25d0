#include "engine/physics/Rigidbody.h"

#include "tests/engine/physics/PhysicsFixtures.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/MathAsserts.h"

#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::EngineTest;
using Testing::ExpectNear;

// Counts fixed steps and keeps what FixedUpdate saw, to line results up with physics steps.
class StepWatch : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class RigidbodyTest : public EngineTest {
protected:
    Rigidbody& MakeBody(Collider& collider, float mass = 1.0f) {
        auto& body = collider.gameObject().AddComponent<Rigidbody>();
        body.mass = mass;
        return body;
    }
    // Runs frames until n more fixed steps have passed.
    void Steps(int n) {
        if (watch_ == nullptr) {
            watch_ = &World::CreateGameObject("Watch").AddComponent<StepWatch>();
        }
        const int end = watch_->steps + n;
        while (watch_->steps < end) {
            Step();
        }
    }
    StepWatch* watch_ = nullptr;
};

TEST_F(RigidbodyTest, FreeFallFollowsGravityStepByStep) {
    auto& ball = Testing::MakeSphere("Ball", {0, 100, 0}, 0.5f);
    auto& body = MakeBody(ball);
    Steps(50);
    // Semi-implicit Euler with 0.02 s steps: v = -g n dt, y = y0 - g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(ball.transform().Position().y, 100.0f - 9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);
    body.useGravity = false;
    body.SetVelocity({0, 0, 0});
    Steps(10);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-6f);
}

// A falling body lands, stops at the height its shape sets, stays there without jitter and
// sleeps.
TEST_F(RigidbodyTest, FallingBodiesLandAndRestAtTheRightHeight) {
    auto& ground = Testing::MakeGround();
    auto& box = Testing::MakeBox("Crate", {0, 3, 0}, {1, 1, 1});
    auto& ball = Testing::MakeSphere("Ball", {3, 2, 0}, 0.25f);
    auto& pillGo = World::CreateGameObject("Pill");
    pillGo.transform().SetPosition({-3, 2, 0});
    auto& pill = pillGo.AddComponent<CapsuleCollider>();
    pill.radius = 0.3f;
    pill.height = 1.6f;
    const struct {
        Collider* collider;
        float restY;
    } cases[] = {{&box, 0.5f}, {&ball, 0.25f}, {&pill, 0.8f}};
    std::vector<Rigidbody*> bodies;
    for (const auto& c : cases) {
        bodies.push_back(&MakeBody(*c.collider));
    }
    bodies.back()->constraints = RigidbodyConstraints::FreezeRotation; // stands upright
    Steps(150);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].collider->gameObject().name);
        float low = 1e9f;
        float high = -1e9f;
        for (int s = 0; s < 50; ++s) {
            Steps(1);
            const float y = cases[i].collider->transform().Position().y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        EXPECT_NEAR(low, cases[i].restY, 0.01f);
        EXPECT_LT(high - low, 1e-3f);
        EXPECT_LT(glm::length(bodies[i]->Velocity()), 0.05f);
    }
    Steps(150);
    ASSERT_TRUE(bodies[0]->IsSleeping());
    // Taking the floor away wakes what rested on it.
    ground.SetEnabled(false);
    Steps(10);
    EXPECT_FALSE(bodies[0]->IsSleeping());
    EXPECT_LT(box.transform().Position().y, 0.4f);
}

TEST_F(RigidbodyTest, ATurnedBodyComesToRestAndSleepsToo) {
    (void)Testing::MakeGround();
    auto& box = Testing::MakeBox("TurnedCrate", {0, 2, 0}, {1, 1, 1});
    box.transform().SetEulerAngles({25, 37, 40}); // lands on an edge and tumbles onto a face
    Rigidbody& body = MakeBody(box);
    Steps(400);
    EXPECT_NEAR(box.transform().Position().y, 0.5f, 0.01f);
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRules) {
    const struct {
        ForceMode mode;
        float expectedVx; // after one step, mass 2, vector (4, 0, 0)
    } cases[] = {
        {ForceMode::Force, 4.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 4.0f * 0.02f},
        {ForceMode::Impulse, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f},
    };
    std::vector<Rigidbody*> bodies;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto& ball = Testing::MakeSphere("Ball", {0, 0, static_cast<float>(i) * 5.0f}, 0.5f);
        auto& body = MakeBody(ball, 2.0f);
        body.useGravity = false;
        body.AddForce({4, 0, 0}, cases[i].mode);
        bodies.push_back(&body);
    }
    Steps(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(bodies[i]->Velocity().x, cases[i].expectedVx, 1e-4f) << static_cast<int>(cases[i].mode);
    }
    Steps(1); // forces last one step, impulses stay
    EXPECT_NEAR(bodies[0]->Velocity().x, cases[0].expectedVx, 1e-4f);
}

// An impulse at the closest point of a collider pushes and spins the body; constraints hold
// the frozen axes.
TEST_F(RigidbodyTest, ImpulseAtAPointPushesAndSpinsUnlessFrozen) {
    auto& free = Testing::MakeBox("Free", {0, 0, 0}, {1, 1, 1});
    auto& locked = Testing::MakeBox("Locked", {0, 0, 5}, {1, 1, 1});
    Rigidbody* bodies[] = {&MakeBody(free, 2.0f), &MakeBody(locked, 2.0f)};
    bodies[1]->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
    for (Rigidbody* body : bodies) {
        body->useGravity = false;
        const Vector3 hitFrom = body->transform().Position() + Vector3(-3, 0.4f, 0);
        const Vector3 at = body->GetComponent<Collider>()->ClosestPoint(hitFrom);
        ExpectNear(at, body->transform().Position() + Vector3(-0.5f, 0.4f, 0));
        body->AddForceAtPosition({1, 1, 0}, at, ForceMode::Impulse);
    }
    EXPECT_NEAR(bodies[0]->Velocity().x, 0.5f, 1e-4f);
    EXPECT_NEAR(bodies[0]->Velocity().y, 0.5f, 1e-4f);
    // Pushed +x above the centre and +y left of it: both turn it clockwise seen from -z.
    EXPECT_LT(bodies[0]->AngularVelocity().z, -0.1f);
    EXPECT_NEAR(bodies[1]->Velocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(bodies[1]->AngularVelocity()), 0.0f, 1e-6f);
    Steps(10);
    EXPECT_NEAR(locked.transform().Position().y, 0.0f, 1e-5f);
    EXPECT_GT(locked.transform().Position().x, 0.09f);
    EXPECT_NEAR(Math::Angle(locked.transform().Rotation(), Math::Identity()), 0.0f, 1e-3f);
    EXPECT_GT(Math::Angle(free.transform().Rotation(), Math::Identity()), 1.0f);
}

// Kinematic bodies follow their transforms (or MovePosition) and push dynamic ones; a dynamic
// body moved by its transform is teleported there.
TEST_F(RigidbodyTest, KinematicBodiesFollowTransformsAndPushDynamicOnes) {
    Testing::MakeGround();
    auto& pusher = Testing::MakeBox("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    auto& pusherBody = MakeBody(pusher);
    pusherBody.isKinematic = true;
    auto& crate = Testing::MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
    MakeBody(crate);
    Steps(5);
    for (int i = 0; i < 50; ++i) {
        pusherBody.MovePosition(pusher.transform().Position() + Vector3(0.04f, 0, 0)); // 2 units/s
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(pusherBody.Velocity().x, 2.0f, 1e-3f);
    EXPECT_GT(crate.transform().Position().x, 0.9f); // pushed ahead, not overlapped
    crate.transform().SetPosition({10, 3, 0});
    Steps(1);
    EXPECT_NEAR(crate.transform().Position().x, 10.0f, 0.05f); // keeps its push of 2 units/s
    EXPECT_LT(crate.transform().Position().y, 3.0f);
    // A kinematic body moved by a tween-like transform change ignores gravity and contacts.
    pusher.transform().SetPosition({20, 5, 0});
    Steps(3);
    ExpectNear(pusher.transform().Position(), {20, 5, 0});
}

// A projectile flies as a kinematic trigger without gravity, enters its target once, then is
// handed to physics (solid, dynamic, with gravity) and drops to the floor.
TEST_F(RigidbodyTest, KinematicTriggerHandedToPhysicsDropsAndLands) {
    Testing::MakeGround();
    auto& target = Testing::MakeBox("Target", {3, 1, 0}, {0.5f, 2, 2});
    auto& targetLog = target.gameObject().AddComponent<Testing::ContactLog>();
    auto& model = Testing::MakeSphere("Model", {0, 1, 0}, 0.1f);
    model.isTrigger = true;
    auto& body = MakeBody(model);
    body.isKinematic = true;
    body.useGravity = false;
    while (targetLog.events.empty() && model.transform().Position().x < 5.0f) {
        model.transform().Translate({10.0f / 60.0f, 0, 0}, Space::World); // 10 units/s, per frame
        Step();
    }
    ASSERT_EQ(targetLog.events, std::vector<std::string>{"TriggerEnter:Model"});
    EXPECT_LT(model.transform().Position().x, 2.75f + 10.0f / 60.0f + 0.1f);
    model.isTrigger = false;
    body.isKinematic = false;
    body.useGravity = true;
    model.transform().Translate({-0.5f, 0, 0}, Space::World); // clear of the target
    StepSeconds(1.5);
    EXPECT_NEAR(model.transform().Position().y, 0.1f, 0.01f);
    EXPECT_EQ(targetLog.events, (std::vector<std::string>{"TriggerEnter:Model", "TriggerExit:Model"}));
}

// A kinematic trigger car crashing: made solid and dynamic, then knocked away by an impulse at
// the closest point of the other car in the same call.
TEST_F(RigidbodyTest, KinematicCarKnockedAwayByAnImpulseAtTheClosestPoint) {
    Testing::MakeGround();
    auto& enemy = Testing::MakeBox("Enemy", {2, 0.5f, 0}, {1, 1, 2});
    MakeBody(enemy).isKinematic = true;
    enemy.isTrigger = true;
    auto& car = Testing::MakeBox("Car", {0.5f, 0.5f, 0}, {1, 1, 2});
    auto& body = MakeBody(car, 2.0f);
    body.isKinematic = true;
    body.useGravity = false;
    car.isTrigger = true;
    Steps(2);
    car.isTrigger = false;
    body.isKinematic = false;
    body.useGravity = true;
    const Vector3 at = enemy.ClosestPoint(car.transform().Position());
    Testing::ExpectNear(at, {1.5f, 0.5f, 0});
    const Vector3 d = Math::Normalized(car.transform().Position() - at);
    body.AddForceAtPosition(Vector3(d.x, 1, d.z) * 10.0f, at, ForceMode::Impulse);
    ExpectNear(body.Velocity(), Vector3(-1, 1, 0) * 5.0f);
    Steps(10);
    EXPECT_GT(car.transform().Position().y, 0.9f);
    EXPECT_LT(car.transform().Position().x, -0.4f);
}

// Colliders on children form the body's compound shape and move with it.
TEST_F(RigidbodyTest, ChildCollidersMoveWithTheirBody) {
    Testing::MakeGround();
    auto& dumbbell = World::CreateGameObject("Dumbbell");
    dumbbell.transform().SetPosition({0, 2, 0});
    auto& body = dumbbell.AddComponent<Rigidbody>();
    Testing::MakeSphere("Left", {-1, 2, 0}, 0.5f, &dumbbell.transform());
    Testing::MakeSphere("Right", {1, 2, 0}, 0.5f, &dumbbell.transform());
    Steps(100);
    EXPECT_NEAR(dumbbell.transform().Position().y, 0.5f, 0.01f);
    EXPECT_NEAR(Math::Angle(dumbbell.transform().Rotation(), Math::Identity()), 0.0f, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{1, 5, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Right");
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.01f);
    // A static collider re-parented under the body joins its shape.
    auto& loose = Testing::MakeSphere("Loose", {20, 5, 0}, 0.25f);
    Steps(1);
    ASSERT_TRUE(Physics::Raycast(Ray{{20, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    loose.transform().SetParent(&dumbbell.transform(), false);
    loose.transform().SetLocalPosition({0, 0, 1});
    Steps(1);
    const Vector3 joined = loose.transform().Position();
    ASSERT_TRUE(Physics::Raycast(Ray{joined + Vector3(0, 5, 0), {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider, &loose);
    EXPECT_EQ(hit.rigidbody, &body);
}

} // namespace
} // namespace Engine
