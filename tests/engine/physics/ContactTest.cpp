#include "tests/engine/physics/PhysicsFixtures.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/MathAsserts.h"

#include "engine/physics/Physics.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::ContactLog;
using Testing::EngineTest;
using Names = std::vector<std::string>;

class ContactTest : public EngineTest {
protected:
    // A static trigger box with a log, centred at the origin.
    ContactLog& MakeDetector(const Vector3& size = {2, 2, 2}) {
        auto& box = Testing::MakeBox("Detector", {0, 0, 0}, size);
        box.isTrigger = true;
        return box.gameObject().AddComponent<ContactLog>();
    }
    // A kinematic sphere (a projectile, a character's probe) with a log.
    ContactLog& MakeMover(const std::string& name, const Vector3& at) {
        auto& sphere = Testing::MakeSphere(name, at, 0.25f);
        sphere.gameObject().AddComponent<Rigidbody>().isKinematic = true;
        return sphere.gameObject().AddComponent<ContactLog>();
    }
};

// Enter and exit exactly once each, whichever side moves and however it moves; stays between.
TEST_F(ContactTest, TriggerEnterAndExitOnceWhenPassingThrough) {
    enum class How { KinematicTransform, KinematicMovePosition, Falling, ChildOfMovingParent };
    for (How how :
         {How::KinematicTransform, How::KinematicMovePosition, How::Falling, How::ChildOfMovingParent}) {
        SCOPED_TRACE(static_cast<int>(how));
        FrameLoop::ResetAll();
        auto& detector = MakeDetector();
        ContactLog* mover = nullptr;
        Transform* moved = nullptr;
        if (how == How::Falling) {
            auto& ball = Testing::MakeSphere("Mover", {0, 3, 0}, 0.25f);
            ball.gameObject().AddComponent<Rigidbody>();
            mover = &ball.gameObject().AddComponent<ContactLog>();
        } else if (how == How::ChildOfMovingParent) {
            auto& parent = World::CreateGameObject("Carrier");
            parent.transform().SetPosition({-3, 0, 0});
            auto& probe = Testing::MakeSphere("Mover", {-3, 0, 0}, 0.25f, &parent.transform());
            probe.isTrigger = true;
            parent.AddComponent<Rigidbody>().isKinematic = true;
            mover = &parent.AddComponent<ContactLog>(); // hears its child's trigger
            moved = &parent.transform();
        } else {
            mover = &MakeMover("Mover", {-3, 0, 0});
            moved = &mover->transform();
        }
        for (int frame = 0; frame < 180; ++frame) {
            if (how == How::KinematicTransform || how == How::ChildOfMovingParent) {
                moved->SetPosition(moved->Position() + Vector3(0.05f, 0, 0));
            } else if (how == How::KinematicMovePosition) {
                mover->GetComponent<Rigidbody>()->MovePosition(moved->Position() + Vector3(0.05f, 0, 0));
            }
            Step();
        }
        EXPECT_EQ(detector.events, (Names{"TriggerEnter:Mover", "TriggerExit:Mover"}));
        EXPECT_EQ(mover->events, (Names{"TriggerEnter:Detector", "TriggerExit:Detector"}));
        EXPECT_GT(detector.stays, 5);
        EXPECT_EQ(detector.stays, mover->stays);
    }
}

// A probe teleported from one cell into the next leaves the first before it enters the
// second, so a flag cleared on exit and set on enter ends up set.
TEST_F(ContactTest, ATeleportedProbeExitsBeforeItEnters) {
    Testing::MakeBox("CarA", {0, 0, 0}, {0.9f, 0.9f, 0.9f});
    Testing::MakeBox("CarB", {1, 0, 0}, {0.9f, 0.9f, 0.9f});
    auto& probe = MakeMover("Probe", {0, 0, 0});
    probe.GetComponent<Collider>()->isTrigger = true;
    Step(3);
    probe.transform().SetPosition({1, 0, 0});
    Step(3);
    EXPECT_EQ(probe.events, (Names{"TriggerEnter:CarA", "TriggerExit:CarA", "TriggerEnter:CarB"}));
}

// Touching is decided per fixed step on the exact shapes: a sphere resting just outside a box
// trigger does not enter, one sliding out of it exits on the step it leaves.
TEST_F(ContactTest, TriggerSlidingOutOfADetectorReportsItsExit) {
    auto& detector = MakeDetector({1, 1, 1});
    auto& mover = MakeMover("Mover", {0.6f, 0, 0}); // 0.1 inside the detector's face
    Step(3);
    ASSERT_EQ(detector.events, Names{"TriggerEnter:Mover"});
    mover.transform().SetPosition({0.76f, 0, 0}); // 0.01 clear of the face
    Step(3);
    EXPECT_EQ(detector.events, (Names{"TriggerEnter:Mover", "TriggerExit:Mover"}));
    auto& outside = MakeMover("Outside", {0, 0.77f, 0});
    Step(3);
    EXPECT_TRUE(outside.events.empty());
}

// A collider that stops touching because it is disabled, deactivated or destroyed reports the
// exit at once to its partner (and to itself while its object still listens).
TEST_F(ContactTest, DisablingOrDestroyingEndsTouchingWithAnExit) {
    enum class End { DisableCollider, DeactivateObject, DestroyObject, DisableDetector };
    for (End end : {End::DisableCollider, End::DeactivateObject, End::DestroyObject, End::DisableDetector}) {
        SCOPED_TRACE(static_cast<int>(end));
        FrameLoop::ResetAll();
        auto& detector = MakeDetector();
        auto& mover = MakeMover("Mover", {0, 0, 0});
        Step(3);
        ASSERT_EQ(detector.events, Names{"TriggerEnter:Mover"});
        switch (end) {
        case End::DisableCollider:
            mover.GetComponent<Collider>()->SetEnabled(false);
            break;
        case End::DeactivateObject:
            mover.gameObject().SetActive(false);
            break;
        case End::DestroyObject:
            World::Destroy(mover.gameObject());
            break;
        case End::DisableDetector:
            detector.GetComponent<Collider>()->SetEnabled(false);
            break;
        }
        Step(3);
        EXPECT_EQ(detector.events, (Names{"TriggerEnter:Mover", "TriggerExit:Mover"}));
        if (end == End::DisableCollider || end == End::DisableDetector) {
            EXPECT_EQ(mover.events, (Names{"TriggerEnter:Detector", "TriggerExit:Detector"}));
            // Enabled again while still overlapping: a fresh enter.
            mover.GetComponent<Collider>()->SetEnabled(true);
            detector.GetComponent<Collider>()->SetEnabled(true);
            Step(3);
            EXPECT_EQ(detector.events.back(), "TriggerEnter:Mover");
        }
    }
}

TEST_F(ContactTest, StaticCollidersAndIgnoredLayersNeverInteract) {
    auto& detector = MakeDetector();
    auto& wall = Testing::MakeBox("Wall", {0, 0, 0}, {1, 1, 1});
    auto& wallLog = wall.gameObject().AddComponent<ContactLog>();
    Layers::Define(8, "Player");
    Physics::IgnoreLayerCollision(8, Layers::Default);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::Default, 8));
    auto& ghost = MakeMover("Ghost", {0, 0, 0});
    ghost.gameObject().SetLayer(8);
    Step(6);
    EXPECT_TRUE(detector.events.empty());
    EXPECT_TRUE(wallLog.events.empty());
    EXPECT_TRUE(ghost.events.empty());
    Physics::IgnoreLayerCollision(8, Layers::Default, false);
    Step(3);
    EXPECT_EQ(ghost.events, (Names{"TriggerEnter:Detector"}));
}

// A ball dropped on the floor: one enter with the floor's normal and the impact speed, stays
// while it rests, one exit when lifted away. The ground hears the same collision.
TEST_F(ContactTest, CollisionEnterStayExitWithContactDetails) {
    auto& ground = Testing::MakeGround();
    auto& groundLog = ground.gameObject().AddComponent<ContactLog>();
    auto& ball = Testing::MakeSphere("Ball", {0, 1.25f, 0}, 0.25f);
    auto& body = ball.gameObject().AddComponent<Rigidbody>();
    auto& ballLog = ball.gameObject().AddComponent<ContactLog>();
    StepSeconds(1.0);
    ASSERT_EQ(ballLog.events, Names{"CollisionEnter:Ground"});
    EXPECT_EQ(groundLog.events, Names{"CollisionEnter:Ball"});
    const Collision& hit = ballLog.collisions.front();
    EXPECT_EQ(hit.collider, &ground);
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    Testing::ExpectNear(hit.contacts.front().normal, {0, 1, 0}, 1e-3f);
    EXPECT_NEAR(hit.contacts.front().point.y, 0.0f, 0.02f);
    EXPECT_LT(hit.relativeVelocity.y, -3.5f); // about sqrt(2 g 1) = 4.4 on impact
    EXPECT_GT(hit.impulse.y, 0.0f);
    const Collision& felt = groundLog.collisions.front();
    EXPECT_EQ(felt.rigidbody, &body);
    Testing::ExpectNear(felt.contacts.front().normal, {0, -1, 0}, 1e-3f);
    EXPECT_GT(ballLog.stays, 10);
    ball.transform().SetPosition({0, 5, 0});
    Step(2);
    EXPECT_EQ(ballLog.events, (Names{"CollisionEnter:Ground", "CollisionExit:Ground"}));
    EXPECT_EQ(groundLog.events, (Names{"CollisionEnter:Ball", "CollisionExit:Ball"}));
}

// Callbacks may destroy or disable what they touch (a projectile that hits its target).
TEST_F(ContactTest, HandlersMayDisableTheirPartnerDuringDelivery) {
    class Catcher : public Component, public ITriggerHandler {
    public:
        int enters = 0;
        void OnTriggerEnter(Collider& other) override {
            ++enters;
            other.gameObject().SetActive(false);
        }
    };
    auto& zone = Testing::MakeBox("Zone", {0, 0, 0}, {2, 2, 2});
    zone.isTrigger = true;
    auto& catcher = zone.gameObject().AddComponent<Catcher>();
    auto& first = MakeMover("First", {0, 0, 0});
    auto& second = MakeMover("Second", {0.5f, 0, 0});
    Step(3);
    EXPECT_EQ(catcher.enters, 2);
    EXPECT_TRUE(first.events.empty()); // its object went inactive before its turn came
    EXPECT_FALSE(second.gameObject().ActiveSelf());
}

// A handler that deactivates its partner (collider and body together) while more of that
// partner's exits are still to be delivered in the same step: those still arrive, once.
TEST_F(ContactTest, DeactivatingAPartnerDuringExitsKeepsTheRemainingExits) {
    class Closer : public Component, public ITriggerHandler {
    public:
        void OnTriggerExit(Collider& other) override { other.gameObject().SetActive(false); }
    };
    auto& first = Testing::MakeBox("First", {0, 0, 0}, {1, 1, 1});
    first.isTrigger = true;
    first.gameObject().AddComponent<Closer>();
    auto& second = Testing::MakeBox("Second", {0, 0, 0.5f}, {1, 1, 1});
    second.isTrigger = true;
    auto& secondLog = second.gameObject().AddComponent<ContactLog>();
    auto& mover = MakeMover("Mover", {0, 0, 0.25f});
    Step(3);
    ASSERT_EQ(secondLog.events, Names{"TriggerEnter:Mover"});
    mover.transform().SetPosition({5, 0, 0}); // leaves both at once
    Step(3);
    EXPECT_EQ(secondLog.events, (Names{"TriggerEnter:Mover", "TriggerExit:Mover"}));
    EXPECT_FALSE(mover.gameObject().ActiveSelf());
}

// A floor tile that moves itself to "Ignore Raycast" while a car rests on it: changing the
// layer of a touching collider keeps the contact (no exit and re-enter).
TEST_F(ContactTest, ChangingTheLayerOfATouchingColliderKeepsTheContact) {
    class Tile : public Component, public ICollisionHandler {
    public:
        int enters = 0;
        int exits = 0;
        void OnCollisionEnter(const Collision&) override {
            ++enters;
            gameObject().SetLayer(Layers::IgnoreRaycast);
        }
        void OnCollisionExit(const Collision&) override {
            ++exits;
            gameObject().SetLayer(Layers::Default);
        }
    };
    auto& floor = Testing::MakeGround();
    auto& tile = floor.gameObject().AddComponent<Tile>();
    auto& car = Testing::MakeBox("Car", {0, 0.6f, 0}, {1, 1, 2});
    car.gameObject().AddComponent<Rigidbody>();
    StepSeconds(2.0);
    EXPECT_EQ(tile.enters, 1);
    EXPECT_EQ(tile.exits, 0);
    EXPECT_EQ(floor.gameObject().Layer(), Layers::IgnoreRaycast);
    EXPECT_NEAR(car.transform().Position().y, 0.5f, 0.01f);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray{{5, 5, 0}, {0, -1, 0}}, hit)); // through the tile
    car.transform().SetPosition({0, 3, 0});
    Step(2);
    EXPECT_EQ(tile.exits, 1);
    EXPECT_EQ(floor.gameObject().Layer(), Layers::Default);
}

// A throwing handler is logged and ends only its own call; the other side still hears.
TEST_F(ContactTest, AThrowingHandlerIsLoggedAndOthersStillHear) {
    class Thrower : public Component, public ITriggerHandler {
    public:
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    auto& detector = MakeDetector();
    detector.gameObject().AddComponent<Thrower>();
    auto& mover = MakeMover("Mover", {0, 0, 0});
    Step(3);
    EXPECT_TRUE(LoggedErrorContaining("OnTriggerEnter"));
    EXPECT_TRUE(LoggedErrorContaining("boom"));
    EXPECT_EQ(detector.events, Names{"TriggerEnter:Mover"});
    EXPECT_EQ(mover.events, Names{"TriggerEnter:Detector"});
}

} // namespace
} // namespace Engine
