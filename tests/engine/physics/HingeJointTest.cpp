#include "engine/physics/HingeJoint.h"

#include "tests/engine/physics/PhysicsFixtures.h"
#include "tests/support/engine/EngineTest.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

using Testing::EngineTest;

class HingeJointTest : public EngineTest {
protected:
    // A bar 1 long along x whose left end is at `left`, on a body.
    Rigidbody& Bar(const std::string& name, const Vector3& left, Transform* parent = nullptr) {
        auto& box = Testing::MakeBox(name, left + Vector3(0.5f, 0, 0), {1, 0.1f, 0.1f}, parent);
        auto& body = box.gameObject().AddComponent<Rigidbody>();
        body.angularDrag = 0.0f;
        return body;
    }
    static HingeJoint& Hinge(Rigidbody& body, Rigidbody* to, const Vector3& anchor) {
        auto& joint = body.gameObject().AddComponent<HingeJoint>();
        joint.connectedBody = to;
        joint.anchor = anchor;
        joint.axis = {0, 0, 1};
        return joint;
    }
    // Degrees the object has turned about z from lying along +x.
    static float TurnZ(const Rigidbody& body) {
        const Vector3 along = body.transform().TransformDirection({1, 0, 0});
        return glm::degrees(std::atan2(along.y, along.x));
    }
};

// Hinged to the world at its left end, a horizontal bar swings down about z only: the pinned end
// stays put, it never leaves its plane, and Angle() is its turn counter-clockwise about the axis.
TEST_F(HingeJointTest, ABarHingedToTheWorldSwingsAboutItsPinnedEnd) {
    Rigidbody& bar = Bar("Bar", {0, 5, 0});
    HingeJoint& joint = Hinge(bar, nullptr, {-0.5f, 0, 0});
    float lowest = 0.0f;
    Step(2); // made at the first physics step
    for (int i = 0; i < 60; ++i) {
        Step();
        ASSERT_TRUE(joint.IsConnected());
        const Vector3 pinned = bar.transform().TransformPoint({-0.5f, 0, 0});
        EXPECT_NEAR(glm::length(pinned - Vector3(0, 5, 0)), 0.0f, 0.02f) << "frame " << i;
        EXPECT_NEAR(bar.transform().Position().z, 0.0f, 1e-3f);
        EXPECT_NEAR(joint.Angle(), TurnZ(bar), 0.5f);
        lowest = std::min(lowest, joint.Angle());
    }
    EXPECT_LT(lowest, -60.0f) << "gravity swings it down, clockwise as seen from +z";
}

// Between limits (from the pose the joint was made in) the child bar of a fixed parent hangs at
// the limit gravity pushes it against, from above or below straight down, comes to rest there and
// falls asleep.
TEST_F(HingeJointTest, LimitsHoldAndTheHangingBarComesToRest) {
    const struct { float min, max, start; } cases[] = {{-30, 20, 0}, {-20, 45, 0}, {-10, 20, -120}};
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.min);
        x += 10.0f; // each pair far from the others
        Rigidbody& parent = Bar("Parent", {x - 1, 5, 0});
        parent.isKinematic = true;
        Rigidbody& child = Bar("Child", {x, 5, 0});
        child.angularDrag = 0.5f;
        const Quaternion turn = glm::angleAxis(glm::radians(c.start), Vector3(0, 0, 1));
        child.transform().SetPositionAndRotation(Vector3(x, 5, 0) + turn * Vector3(0.5f, 0, 0), turn);
        HingeJoint& joint = Hinge(child, &parent, {-0.5f, 0, 0});
        joint.useLimits = true;
        joint.limits = {c.min, c.max};
        float least = 1e9f;
        float most = -1e9f;
        for (int i = 0; i < 400 && !child.IsSleeping(); ++i) {
            Step();
            least = std::min(least, joint.Angle());
            most = std::max(most, joint.Angle());
            ASSERT_FALSE(std::isnan(child.transform().Position().x));
        }
        EXPECT_GE(least, c.min - 6.0f);
        EXPECT_LE(most, c.max + 6.0f);
        // Straight down is -90 degrees from lying along +x, `start` of which it was made in.
        EXPECT_NEAR(joint.Angle(), std::clamp(-90.0f - c.start, c.min, c.max), 3.0f)
            << "it hangs as far down as allowed";
        EXPECT_TRUE(child.IsSleeping());
    }
}

// A connected body that leaves the world drops the joint, so the child falls free; enabled again,
// the joint is made anew from where both are then.
TEST_F(HingeJointTest, AJointFollowsItsBodiesLeavingAndComingBack) {
    Rigidbody& parent = Bar("Parent", {-1, 5, 0});
    parent.isKinematic = true;
    Rigidbody& child = Bar("Child", {0, 5, 0});
    HingeJoint& joint = Hinge(child, &parent, {-0.5f, 0, 0});
    Step(5);
    ASSERT_TRUE(joint.IsConnected());
    parent.SetEnabled(false);
    Step(30);
    EXPECT_FALSE(joint.IsConnected());
    EXPECT_LT(child.transform().Position().y, 4.0f) << "nothing holds it";
    child.SetVelocity({0, 0, 0});
    child.SetAngularVelocity({0, 0, 0});
    parent.transform().SetPosition(child.transform().Position() - Vector3(1, 0, 0));
    parent.SetEnabled(true);
    Step(2);
    EXPECT_TRUE(joint.IsConnected());
    EXPECT_NEAR(joint.Angle(), 0.0f, 3.0f);
}

} // namespace
} // namespace Engine
