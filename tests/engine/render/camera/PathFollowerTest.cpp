/*
 * Checks that SmoothPath measures and evaluates itself by distance, and that PathFollower travels
 * along it at a steady speed. The path tests query SmoothPath directly. The follower tests assign
 * a path and a speed, advance frames with Step, and read back position, which is a distance along
 * the path and not a point in space.
 */
#include "engine/render/camera/PathFollower.h"

#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/MathAsserts.h"

#include "engine/core/World.h"
#include "engine/render/camera/SmoothPath.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

using Testing::ExpectNear;

class PathFollowerTest : public Testing::EngineTest {
protected:
    SmoothPath& MakePath(std::vector<Vector3> points, bool looped = false) {
        auto& path = World::CreateGameObject("Route").AddComponent<SmoothPath>();
        path.SetWaypoints(std::move(points));
        path.SetLooped(looped);
        return path;
    }
};

TEST_F(PathFollowerTest, LengthOfKnownPaths) {
    struct Case {
        const char* what;
        std::vector<Vector3> points;
        bool looped;
        float length;
    };
    // Uneven spacing must not change the sum (2 + 8 = 10), and a looped path also counts the
    // segment back to its first point (10 + 10 = 20).
    const Case cases[] = {
        {"one segment", {{0, 0, 0}, {0, 0, 10}}, false, 10.0f},
        {"straight, uneven spacing", {{0, 0, 0}, {0, 0, 2}, {0, 0, 10}}, false, 10.0f},
        {"looped there and back", {{0, 0, 0}, {0, 0, 10}}, true, 20.0f},
        {"single point", {{1, 2, 3}}, false, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(MakePath(c.points, c.looped).PathLength(), c.length, 1e-3f) << c.what;
    }
    // A bent path passes through its way-points and is longer than the chords between them.
    SmoothPath& bent = MakePath({{0, 0, 0}, {10, 0, 10}, {20, 0, 0}});
    ExpectNear(bent.EvaluateLocalPosition(1.0f), {10, 0, 10});
    // Each chord is sqrt(10 * 10 + 10 * 10), about 14.14, so the curve has to be longer than
    // 28.28.
    EXPECT_GT(bent.PathLength(), 2.0f * std::sqrt(200.0f));
    bent.SetWaypoints({{0, 0, 0}, {0, 0, 5}});
    EXPECT_NEAR(bent.PathLength(), 5.0f, 1e-4f); // the table follows new way-points
}

TEST_F(PathFollowerTest, EvaluationIsByDistanceInWorldSpace) {
    // Uneven spacing makes the curve's own parameter run at varying speed; distance must not.
    SmoothPath& path = MakePath({{0, 0, 0}, {0, 0, 2}, {0, 0, 10}});
    path.transform().SetPositionAndRotation({5, 0, 0}, Math::Euler(0, 90, 0)); // +Z becomes +X
    struct Case {
        float distance;
        float along;
    };
    // Distances beyond an open path are clamped to its ends: 12 gives the point at 10, and -1
    // gives the start.
    for (const Case c :
         {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{7, 7}, Case{10, 10}, Case{12, 10}, Case{-1, 0}}) {
        ExpectNear(path.EvaluatePositionAtDistance(c.distance), {5 + c.along, 0, 0}, 2e-2f);
        ExpectNear(path.EvaluateTangentAtDistance(c.distance), {1, 0, 0}, 1e-3f);
    }
    EXPECT_NEAR(Math::Angle(path.EvaluateOrientationAtDistance(4), Math::Euler(0, 90, 0)), 0.0f, 0.1f);

    SmoothPath& loop = MakePath({{0, 0, 0}, {0, 0, 10}}, true);
    // A looped path wraps instead of clamping. Its length is 20, so 25 is the same place as 5,
    // while 15 is 5 units into the return leg.
    ExpectNear(loop.EvaluatePositionAtDistance(25.0f), {0, 0, 5}, 2e-2f);
    ExpectNear(loop.EvaluatePositionAtDistance(15.0f), {0, 0, 5}, 2e-2f); // on the way back
    ExpectNear(loop.EvaluateTangentAtDistance(15.0f), {0, 0, -1}, 1e-3f);
}

TEST_F(PathFollowerTest, FollowerStopsAtTheEndOnTheRightFrame) {
    SmoothPath& path = MakePath({{0, 0, 0}, {0, 0, 4}, {0, 0, 10}});
    auto& car = World::CreateGameObject("Car");
    auto& cart = car.AddComponent<PathFollower>();
    cart.path = path;
    cart.speed = 4.0f; // 10 units take 2.5 s: frame 150

    // Each frame adds 4 / 60, so 149 steps reach about 9.93 and the next one arrives at 10. The 30
    // steps after that must not carry position past the end.
    Step(149);
    EXPECT_LT(cart.position, 10.0f);
    EXPECT_NEAR(cart.position, 149.0f / 60.0f * 4.0f, 1e-3f);
    Step(1);
    EXPECT_FLOAT_EQ(cart.position, 10.0f);
    ExpectNear(car.transform().Position(), {0, 0, 10}, 1e-3f);
    Step(30);
    EXPECT_FLOAT_EQ(cart.position, 10.0f);

    cart.SetEnabled(false); // switched off: stays where it is even when moved back
    // Changing position does not move the object by itself; the follower's update places it, and
    // that does not run while it is disabled.
    cart.position = 2.0f;
    Step(10);
    ExpectNear(car.transform().Position(), {0, 0, 10}, 1e-3f);
}

TEST_F(PathFollowerTest, FollowerCanMoveInFixedSteps) {
    SmoothPath& path = MakePath({{0, 0, 0}, {0, 0, 100}});
    auto& cart = World::CreateGameObject("Car").AddComponent<PathFollower>();
    cart.path = path;
    cart.speed = 3.0f;
    cart.updateMethod = PathFollowerUpdate::FixedUpdate;
    Step(45);
    // The expected distance comes from FixedTime because the fixed steps run within 45 frames need
    // not add up to 45 / 60 s. The path is long enough for its end not to be reached.
    EXPECT_NEAR(cart.position, 3.0f * static_cast<float>(Time::FixedTime()), 1e-3f);
    EXPECT_NE(cart.position, 3.0f * 45.0f / 60.0f); // fixed steps, not frames
}

} // namespace
} // namespace Engine
