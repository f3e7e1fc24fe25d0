/*
 * Checks the scene queries (ray and sphere casts, overlaps) against answers worked out by hand
 * from simple shapes. Each test places a few colliders, queries them and compares the name,
 * distance, point or normal it gets back. Objects are told apart by name, so the names within one
 * scene differ. Many queries run without a Step after the scene was built or changed, so they also
 * rely on queries picking up such changes by themselves.
 */
#include "tests/engine/physics/PhysicsFixtures.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/MathAsserts.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {
namespace {

using Testing::EngineTest;
using Testing::ExpectNear;

class QueryTest : public EngineTest {
protected:
    // A hit without a collider gives the empty name, so a case that expects nothing can be
    // compared in the same way as the others.
    static std::string NameOf(const RaycastHit& hit) {
        return hit.collider ? hit.collider->gameObject().name : "";
    }
};

TEST_F(QueryTest, RayHitsTheNearestShapeWithDistancePointAndNormal) {
    auto& wall = Testing::MakeBox("Wall", {5, 0, 0}, {1, 4, 4});
    wall.transform().SetEulerAngles({0, 0, 45}); // a ray along +x meets a slanted face
    Testing::MakeSphere("Ball", {0, 0, 5}, 1.0f);
    auto& pillar = World::CreateGameObject("Pillar");
    pillar.transform().SetPosition({0, 0, -5});
    pillar.AddComponent<CapsuleCollider>().radius = 0.5f;
    Testing::MakeBox("Floor", {0, -5, 0}, {2, 1, 2});

    // The wall is 1 thick, so its slanted face lies 0.5 from the centre along the normal (-s, -s,
    // 0). Along x that is 0.5 / s = 0.707, and the ray meets it at 5 - 0.707 = 4.293.
    const float s = std::sqrt(0.5f);
    const struct {
        Vector3 direction;
        const char* name;
        float distance;
        Vector3 normal;
    } cases[] = {
        {{1, 0, 0}, "Wall", 5.0f - std::sqrt(2.0f) * 0.5f, {-s, -s, 0}}, // hits the lower-left face
        {{0, 0, 1}, "Ball", 4.0f, {0, 0, -1}},
        {{0, 0, -1}, "Pillar", 4.5f, {0, 0, 1}},
        {{0, -1, 0}, "Floor", 4.5f, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, c.direction}, hit));
        EXPECT_EQ(NameOf(hit), c.name);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The rays start at the origin and the directions have length 1, so direction times
        // distance is the hit point.
        ExpectNear(hit.point, c.direction * c.distance);
        ExpectNear(hit.normal, c.normal, 1e-3f);
    }
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 1, 0}}));
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 3.9f)); // short of the ball
}

// Line of sight as the pin characters cast it: 30 units along x, first collider only, with a
// layer mask and the "Ignore Raycast" layer left out by default.
TEST_F(QueryTest, MasksTriggersAndTheIgnoreRaycastLayer) {
    Layers::Define(8, "Player");
    Layers::Define(9, "Dead");
    // The boxes stand behind one another on the ray, differing in layer or trigger flag, so the
    // first name reported shows which of them the filters let through.
    auto& dead = Testing::MakeBox("DeadEnemy", {2, 0, 0}, {1, 2, 1});
    dead.gameObject().SetLayer(9);
    auto& ignored = Testing::MakeBox("Ignored", {4, 0, 0}, {1, 2, 1});
    ignored.gameObject().SetLayer(Layers::IgnoreRaycast);
    auto& zone = Testing::MakeBox("Zone", {6, 0, 0}, {1, 2, 1});
    zone.isTrigger = true;
    auto& vip = Testing::MakeBox("Vip", {8, 0, 0}, {1, 2, 1});
    vip.gameObject().SetLayer(8);
    Testing::MakeBox("Far", {40, 0, 0}, {1, 2, 1});

    const int player = static_cast<int>(Layers::GetMask({"Player"}));
    // Only layer 9 is taken out of the default mask, which lacks the Ignore Raycast layer already.
    // AllLayers & ~notDead below thus holds the layers of both DeadEnemy and Ignored, and
    // DeadEnemy wins as the nearer.
    const int notDead = Physics::DefaultRaycastLayers & ~static_cast<int>(Layers::GetMask({"Dead"}));
    const struct {
        int mask;
        QueryTriggerInteraction triggers;
        bool globalTriggers;
        const char* first;
    } cases[] = {
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true, "DeadEnemy"},
        {notDead, QueryTriggerInteraction::UseGlobal, true, "Zone"}, // Ignored is skipped
        {notDead, QueryTriggerInteraction::UseGlobal, false, "Vip"},
        {notDead, QueryTriggerInteraction::Ignore, true, "Vip"},
        {notDead, QueryTriggerInteraction::Collide, false, "Zone"},
        {player, QueryTriggerInteraction::Collide, true, "Vip"},
        {Physics::AllLayers & ~notDead, QueryTriggerInteraction::UseGlobal, true, "DeadEnemy"},
        {1 << Layers::IgnoreRaycast, QueryTriggerInteraction::UseGlobal, true, "Ignored"},
        {0, QueryTriggerInteraction::Collide, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Only UseGlobal looks at this flag; Ignore and Collide override it, so Collide still
        // reports Zone while the flag is false.
        Physics::queriesHitTriggers = c.globalTriggers;
        // A new hit for each case, so that the mask of 0 cannot show a collider left from the case
        // before.
        RaycastHit hit;
        const bool found = Physics::Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, hit, 30.0f, c.mask, c.triggers);
        EXPECT_EQ(found, std::string(c.first) != "");
        EXPECT_EQ(NameOf(hit), c.first);
    }
    // The flag is global and outlasts the loop, so it is put back for the queries that follow.
    Physics::queriesHitTriggers = true;
    // Everything along the line within 30 units, nearest first; "Far" is out of reach.
    std::string all;
    for (const auto& hit : Physics::RaycastAll(Ray{{0, 0, 0}, {1, 0, 0}}, 30.0f, Physics::AllLayers)) {
        all += NameOf(hit) + " ";
    }
    EXPECT_EQ(all, "DeadEnemy Ignored Zone Vip ");
    // Seen from the other side, the VIP is first to the left.
    RaycastHit back;
    // Vip spans x from 7.5 to 8.5, so the ray from 12 meets its right face after 3.5, before it
    // could reach Zone.
    ASSERT_TRUE(Physics::Raycast(Ray{{12, 0, 0}, {-1, 0, 0}}, back, 30.0f, notDead));
    EXPECT_EQ(NameOf(back), "Vip");
    ExpectNear(back.point, {8.5f, 0, 0});
}

TEST_F(QueryTest, QueriesStartingInsideAColliderDoNotReportIt) {
    Testing::MakeBox("Around", {0, 0, 0}, {4, 4, 4});
    Testing::MakeBox("Ahead", {5, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, hit));
    EXPECT_EQ(NameOf(hit), "Ahead");
    // The sphere starts wholly inside Around, which spans -2 to 2. Ahead's near face is at 4.5,
    // and the centre stops a radius short of it, at 4.
    ASSERT_TRUE(Physics::SphereCast(Ray{{0, 0, 0}, {1, 0, 0}}, 0.5f, hit, 10.0f));
    EXPECT_EQ(NameOf(hit), "Ahead");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
}

// A sphere cast against the corner and the face of a box, a sphere and a capsule: the
// distance is how far the centre travels before touching.
TEST_F(QueryTest, SphereCastDistancesAgainstEachShape) {
    // The box spans -1 to 1. In the edge case the sphere comes down 0.2 beside the edge, so it
    // touches when its centre is sqrt(0.25 - 0.04) = 0.458 above y = 1, after 4 - 0.458 = 3.542.
    auto& box = Testing::MakeBox("Box", {0, 0, 0}, {2, 2, 2});
    const struct {
        Vector3 origin;
        Vector3 direction;
        float radius;
        float distance;
        Vector3 point;
    } cases[] = {
        {{0, 5, 0}, {0, -1, 0}, 0.5f, 3.5f, {0, 1, 0}},                               // face
        {{1.2f, 5, 0}, {0, -1, 0}, 0.5f, 4.0f - std::sqrt(0.25f - 0.04f), {1, 1, 0}}, // edge
        {{5, 0, 0}, {-1, 0, 0}, 0.2f, 3.8f, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast(Ray{c.origin, c.direction}, c.radius, hit, 10.0f));
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        ExpectNear(hit.point, c.point);
    }
    // The box has to be gone before the ball takes its place: both tops are at y = 1, so a box
    // left behind would give the same 3.5 and hide a wrong answer for the ball.
    World::Destroy(box.gameObject());
    Step();
    Testing::MakeSphere("Ball", {0, 0, 0}, 1.0f);
    auto& capsuleGo = World::CreateGameObject("Capsule");
    capsuleGo.transform().SetPosition({10, 0, 0});
    auto& capsule = capsuleGo.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 3.0f;
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Ray{{0, 5, 0}, {0, -1, 0}}, 0.5f, hit, 10.0f));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    ExpectNear(hit.normal, {0, 1, 0});
    // The centre stops at 1.5 + 0.5 = 2, which is 3 below its start; a reach of 2.9 therefore
    // falls just short.
    ASSERT_TRUE(Physics::SphereCast(Ray{{10, 5, 0}, {0, -1, 0}}, 0.5f, hit, 10.0f));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f); // the capsule's top is at 1.5
    EXPECT_EQ(NameOf(hit), "Capsule");
    EXPECT_FALSE(Physics::SphereCast(Ray{{10, 5, 0}, {0, -1, 0}}, 0.5f, hit, 2.9f));
}

TEST_F(QueryTest, OverlapSphereAndBoxFindTouchingColliders) {
    Testing::MakeBox("Box", {0, 0, 0}, {2, 2, 2});
    Testing::MakeSphere("Ball", {3, 0, 0}, 0.5f);
    auto& capsuleGo = World::CreateGameObject("Capsule");
    capsuleGo.transform().SetPosition({0, 0, 3});
    capsuleGo.transform().SetEulerAngles({0, 0, 90}); // lying along x
    auto& capsule = capsuleGo.AddComponent<CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 4.0f;
    auto& trigger = Testing::MakeBox("Zone", {0, 3, 0}, {1, 1, 1});
    trigger.isTrigger = true;

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) {
            out.push_back(c->gameObject().name);
        }
        // Sorted because the expected lists state which colliders are found, not in what order.
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    // The box face at x = 1 is exactly 1 away, so bare touching counts. The ball's surface at 2.5
    // is 0.5 away, just out of reach of the 0.49 in the next check.
    EXPECT_EQ(names(Physics::OverlapSphere({2, 0, 0}, 1.0f)), (Names{"Ball", "Box"}));
    EXPECT_EQ(names(Physics::OverlapSphere({2, 0, 0}, 0.49f)), Names{});
    EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 3}, 0.3f)), Names{"Capsule"});
    // The box top is 1.2 below the centre and the zone's underside 0.3 above it, both within 1.25.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 2.2f, 0}, 1.25f)), (Names{"Box", "Zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 2.2f, 0}, 1.25f, Physics::AllLayers,
                                           QueryTriggerInteraction::Ignore)),
              Names{"Box"});
    // A plank above the ball reaches down into it only when stood upright.
    EXPECT_EQ(names(Physics::OverlapBox({3, 1.2f, 0}, {1.0f, 0.1f, 0.1f})), Names{});
    // The box is given by half extents: upright, the plank reaches down to 1.2 - 1 = 0.2, below
    // the ball's top at 0.5, while lying flat it ends at 1.1.
    EXPECT_EQ(names(Physics::OverlapBox({3, 1.2f, 0}, {1.0f, 0.1f, 0.1f}, Math::Euler(0, 0, 90))),
              Names{"Ball"});
    // This small box spans x from 1.8 to 2, beyond the capsule's straight part, which ends at
    // 1.75, so only the round cap can touch it.
    EXPECT_EQ(names(Physics::OverlapBox({1.9f, 0, 3}, {0.1f, 0.1f, 0.1f})), Names{"Capsule"});
    // The gap to the ball's top at 0.5 is 0.1 here and 0.3 in the next check, against a radius of
    // 0.2.
    EXPECT_TRUE(Physics::CheckSphere({3, 0.6f, 0}, 0.2f));
    EXPECT_FALSE(Physics::CheckSphere({3, 0.8f, 0}, 0.2f));
}

// Queries see the world as it stands: moved transforms, newly added and disabled colliders.
TEST_F(QueryTest, QueriesFollowMovedAddedAndDisabledColliders) {
    auto& box = Testing::MakeBox("Box", {5, 0, 0}, {1, 1, 1});
    const Ray ray{{0, 0, 0}, {1, 0, 0}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    Step();
    box.transform().SetPosition({3, 0, 0}); // between frames
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    // The centre stays at 3 and the half width grows from 0.5 to 1, which moves the near face from
    // 2.5 to 2.
    box.size = {2, 1, 1}; // within the same frame, after an explicit sync
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    Testing::MakeSphere("Late", {0, 0, 7}, 1.0f);
    EXPECT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}));
    box.gameObject().SetActive(false);
    // The object is made inactive before its collider is enabled again, so this checks that an
    // enabled collider on an inactive object is not found.
    box.SetEnabled(true);
    EXPECT_FALSE(Physics::Raycast(ray));
}

} // namespace
} // namespace Engine
