/*
 * Checks which virtual camera the brain shows, how the view travels from one to the next, and how
 * obstacles change that move. Apart from the KeepOutside test, which calls CameraPaths directly,
 * each test creates virtual cameras, advances frames with Step and reads the outcome from the
 * brain and the main camera. A change of priority, enabled state or active state shows up in the
 * view after the following Step.
 */
#include "engine/render/camera/CameraBrain.h"

#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/MathAsserts.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/camera/CameraObstacle.h"
#include "engine/render/camera/VirtualCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {
namespace {

using Testing::ExpectNear;

class CameraBrainTest : public Testing::EngineTest {
protected:
    // With a cut as the default, a switch is complete after one step; the blend tests replace
    // defaultBlend before they switch.
    void SetUp() override {
        EngineTest::SetUp();
        auto& go = World::CreateGameObject("Main Camera");
        go.SetTag(Camera::MainCameraTag);
        camera = &go.AddComponent<Camera>();
        brain = &go.AddComponent<CameraBrain>();
        brain->defaultBlend = CameraBlend::Cut();
    }

    VirtualCamera& MakeCamera(const std::string& name, const Vector3& position, int priority,
                              float fov = 60.0f) {
        auto& vcam = World::CreateGameObject(name).AddComponent<VirtualCamera>();
        vcam.transform().SetPosition(position);
        vcam.fieldOfView = fov;
        vcam.SetPriority(priority);
        return vcam;
    }

    [[nodiscard]] Vector3 ViewPosition() const { return camera->transform().Position(); }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, ShowsTheHighestPriorityAndBreaksTiesByTheMostRecentlyRaised) {
    auto& a = MakeCamera("A", {1, 0, 0}, 10, 40.0f);
    auto& b = MakeCamera("B", {2, 0, 0}, 20);
    auto& c = MakeCamera("C", {3, 0, 0}, 15);
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
    ExpectNear(ViewPosition(), {2, 0, 0});

    struct Case {
        const char* what;
        void (*change)(VirtualCamera& a, VirtualCamera& b, VirtualCamera& c);
        char live;
    };
    // The rows run in order on the same three cameras, so each builds on the state the one before
    // left. With A at 30, C reaches 30 later and wins the tie; re-enabling A counts as a new raise
    // and takes the view back. Once A is disabled C leads, and with C inactive as well, B wins
    // with 20. Moving a row can change the letters expected after it.
    const Case cases[] = {
        {"raise A above all", [](VirtualCamera& a, VirtualCamera&, VirtualCamera&) { a.SetPriority(30); },
         'A'},
        {"C ties A later", [](VirtualCamera&, VirtualCamera&, VirtualCamera& c) { c.SetPriority(30); }, 'C'},
        {"A re-enabled",
         [](VirtualCamera& a, VirtualCamera&, VirtualCamera&) {
             a.SetEnabled(false);
             a.SetEnabled(true);
         },
         'A'},
        {"same priority again is no raise",
         [](VirtualCamera&, VirtualCamera&, VirtualCamera& c) { c.SetPriority(30); }, 'A'},
        {"live camera disabled",
         [](VirtualCamera& a, VirtualCamera&, VirtualCamera&) { a.SetEnabled(false); }, 'C'},
        {"object deactivated",
         [](VirtualCamera&, VirtualCamera&, VirtualCamera& c) { c.gameObject().SetActive(false); }, 'B'},
    };
    for (const auto& k : cases) {
        k.change(a, b, c);
        Step(1);
        ASSERT_NE(brain->ActiveVirtualCamera(), nullptr) << k.what;
        EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject().name, std::string(1, k.live)) << k.what;
        EXPECT_FLOAT_EQ(camera->fieldOfView, brain->ActiveVirtualCamera()->fieldOfView) << k.what;
    }
}

// One sample of the blend from A to B. fraction is the eased progress, not the share of time:
// InOutQuad after 15 of 60 frames is at 2 * 0.25 * 0.25 = 0.125.
struct BlendCase {
    const char* what;
    CameraBlend blend;
    int frames;     // after the frame of the switch
    float fraction; // of the way from A to B
    bool blending;
};

class CameraBlendTest : public CameraBrainTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(CameraBlendTest, BlendIsACutOrAnEaseOverItsDuration) {
    const BlendCase& c = GetParam();
    brain->defaultBlend = c.blend;
    auto& a = MakeCamera("A", {0, 0, 0}, 10, 40.0f);
    MakeCamera("B", {10, 0, 0}, 5, 80.0f).transform().SetRotation(Math::Euler(0, 90, 0));
    Step(1); // the first view is always a cut
    ExpectNear(ViewPosition(), {0, 0, 0});
    a.SetPriority(0);
    // The extra step is the frame that picks up the switch, where an eased blend still stands at
    // 0. From there 60 frames make one second, so 30 frames of a linear 1 s blend give x = 5,
    // field of view 60 and yaw 45.
    Step(1 + c.frames);
    ExpectNear(ViewPosition(), {10.0f * c.fraction, 0, 0}, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 40.0f + 40.0f * c.fraction, 1e-3f);
    EXPECT_NEAR(camera->transform().EulerAngles().y, 90.0f * c.fraction, 0.05f);
    EXPECT_EQ(brain->IsBlending(), c.blending);
}

INSTANTIATE_TEST_SUITE_P(
    Blends, CameraBlendTest,
    ::testing::Values(
        BlendCase{"Cut", CameraBlend::Cut(), 0, 1.0f, false},
        BlendCase{"LinearStart", CameraBlend::Eased(Ease::Linear, 1.0f), 0, 0.0f, true},
        BlendCase{"LinearMidpoint", CameraBlend::Eased(Ease::Linear, 1.0f), 30, 0.5f, true},
        BlendCase{"InOutQuadQuarter", CameraBlend::Eased(Ease::InOutQuad, 1.0f), 15, 0.125f, true},
        BlendCase{"InOutQuadMidpoint", CameraBlend::Eased(Ease::InOutQuad, 1.0f), 30, 0.5f, true},
        BlendCase{"LinearDone", CameraBlend::Eased(Ease::Linear, 1.0f), 60, 1.0f, false}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.what); });

TEST_F(CameraBrainTest, PairRulesOverrideTheDefaultBlend) {
    brain->defaultBlend = CameraBlend::Eased(Ease::Linear, 1.0f);
    // The first rule also covers C to B, so it is not tied to one origin, yet the exact pair A to
    // B wins although it is listed later. B to A matches neither rule and gets the default of 1 s.
    brain->customBlends = {{"", "B", CameraBlend::Cut()}, {"A", "B", CameraBlend::Eased(Ease::Linear, 2.0f)}};
    EXPECT_FLOAT_EQ(brain->BlendBetween("A", "B").duration, 2.0f);
    EXPECT_TRUE(brain->BlendBetween("C", "B").IsCut());
    EXPECT_FLOAT_EQ(brain->BlendBetween("B", "A").duration, 1.0f);

    auto& a = MakeCamera("A", {0, 0, 0}, 10);
    MakeCamera("B", {10, 0, 0}, 5);
    Step(1);
    a.SetPriority(0);
    // The switch frame plus 30 more is 0.5 s, a quarter of the 2 s rule. The default blend would
    // already be at x = 5.
    Step(31);
    ExpectNear(ViewPosition(), {2.5f, 0, 0}, 1e-3f);
}

TEST_F(CameraBrainTest, BlendsBendAroundObstaclesAndCutWhenAViewIsInsideOne) {
    brain->defaultBlend = CameraBlend::Eased(Ease::Linear, 1.0f);
    auto& head = World::CreateGameObject("Head").AddComponent<CameraObstacle>();
    // The straight way from A to B passes 0.2 below the centre of a sphere of radius 1, so the
    // middle of the move must be pushed aside. At x = 5 the underside is at y = 0.2 - 1 = -0.8,
    // which the 0.7 limit below relies on.
    head.transform().SetPosition({5, 0.2f, 0});
    head.radius = 1.0f;
    auto& a = MakeCamera("A", {0, 0, 0}, 10);
    MakeCamera("B", {10, 0, 0}, 5);
    Step(1);
    a.SetPriority(0);
    float previousX = 0.0f;
    float farthestOff = 0.0f;
    for (int frame = 0; frame < 61; ++frame) {
        Step(1);
        const Vector3 p = ViewPosition();
        EXPECT_GE(glm::length(p - head.WorldCenter()), head.radius - 1e-4f) << "frame " << frame;
        EXPECT_GE(p.x, previousX - 1e-4f); // still a move from A to B, not a jump back
        previousX = p.x;
        farthestOff = std::max(farthestOff, std::abs(p.y));
    }
    // Passing below the centre, the view dips under the head and comes back to B.
    EXPECT_GT(farthestOff, 0.7f);
    ExpectNear(ViewPosition(), {10, 0, 0}, 1e-3f);

    // The view at B is inside the obstacle now: going back to A is a cut.
    head.transform().SetPosition({10, 0, 0.5f});
    // B is 0.5 from the new centre, within the radius of 1. The default is still a 1 s blend, so
    // reaching A in a single step shows that the obstacle forced the cut.
    a.SetPriority(30);
    Step(1);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(ViewPosition(), {0, 0, 0}, 1e-3f);
    head.SetEnabled(false);
    EXPECT_TRUE(CameraObstacle::Live().empty());
}

TEST(CameraPaths, KeepOutsideMovesSidewaysOntoTheSphere) {
    struct Case {
        const char* what;
        Vector3 p;
        Vector3 expected;
    };
    // Points move at right angles to the direction of travel, so x is kept. At x = 0.8 the unit
    // sphere's surface is sqrt(1 - 0.64) = 0.6 from the axis, which turns y = -0.1 into -0.6. A
    // point on the axis has no side of its own and goes to +y.
    const Vector3 along{1, 0, 0};
    const Case cases[] = {
        {"outside stays", {0, 3, 0}, {0, 3, 0}},
        {"off-centre goes further out on its side", {0, 0.6f, 0}, {0, 1, 0}},
        {"straight through the centre goes over it", {0, 0, 0}, {0, 1, 0}},
        {"at the rim of the chord", {0.8f, -0.1f, 0}, {0.8f, -0.6f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(CameraPaths::KeepOutside(c.p, along, {0, 0, 0}, 1.0f), c.expected, 1e-4f);
    }
}

// Moves its target in LateUpdate, the latest a game component can.
class LateMover : public Component {
public:
    Transform* target = nullptr;
    void LateUpdate() override { target->Translate({0, 0, 1}, Space::World); }
};

TEST_F(CameraBrainTest, FollowAndLookAtSeeTheTargetsWhereLateUpdateLeftThem) {
    auto& car = World::CreateGameObject("Car");
    car.AddComponent<LateMover>().target = &car.transform();
    auto& vcam = MakeCamera("Chase", {0, 0, 0}, 10);
    vcam.follow = car.transform();
    vcam.followOffset = {0, 3, -6};
    vcam.lookAt = car.transform();
    // Three steps bring the car to z = 3. A camera that read its target before LateUpdate would be
    // one unit behind, at z = -4 instead of -3.
    Step(3);
    ExpectNear(ViewPosition(), Vector3{0, 3, 3 - 6});
    ExpectNear(camera->transform().Forward(), Math::Normalized(Vector3{0, -3, 6}));
}

} // namespace
} // namespace Engine
