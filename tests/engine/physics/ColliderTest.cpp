#include "engine/physics/Collider.h"

#include "tests/engine/physics/PhysicsFixtures.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/MathAsserts.h"

namespace Engine {
namespace {

using Testing::EngineTest;
using Testing::ExpectNear;
using ColliderTest = EngineTest;

// Closest points follow position, rotation, scale and the shape's own centre; a point inside
// comes back unchanged (the fluid and the impulse code rely on both).
TEST_F(ColliderTest, ClosestPointOnEveryShape) {
    auto& box = Testing::MakeBox("Box", {10, 0, 0}, {2, 2, 2});
    box.center = {0, 1, 0};
    box.transform().SetEulerAngles({0, 90, 0});
    box.transform().SetLocalScale({1, 1, 2}); // world x extent 4 after the quarter turn
    auto& sphere = Testing::MakeSphere("Sphere", {0, 0, 10}, 0.5f);
    sphere.transform().SetLocalScale({1, 3, 2}); // radius follows the largest axis: 1.5
    auto& capsuleGo = World::CreateGameObject("Capsule");
    auto& capsule = capsuleGo.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 3.0f; // cap centres 1 below and above its centre
    capsule.center = {0, 1, 0};
    auto& sideways = Testing::MakeBox("Sideways", {0, -10, 0}, {1, 1, 1});
    auto& lying = sideways.gameObject().AddComponent<CapsuleCollider>();
    lying.direction = 2;
    lying.radius = 0.25f;
    lying.height = 2.0f;

    const struct {
        const Collider* collider;
        Vector3 query;
        Vector3 expected;
    } cases[] = {
        {&box, {20, 1, 0}, {12, 1, 0}},             // scaled and turned: x reaches 10 + 2
        {&box, {10, 5, 0.5f}, {10, 2, 0.5f}},       // centre offset lifts the top to 2
        {&box, {11, 1.5f, 0.2f}, {11, 1.5f, 0.2f}}, // inside
        {&sphere, {0, 0, 0}, {0, 0, 8.5f}},
        {&sphere, {0, 1, 10}, {0, 1, 10}},    // inside the scaled sphere
        {&capsule, {0, 10, 0}, {0, 2.5f, 0}}, // beyond the top cap
        {&capsule, {3, 1, 0}, {0.5f, 1, 0}},  // beside the cylinder
        {&capsule, {0, 0.5f, 0.1f}, {0, 0.5f, 0.1f}},
        {&lying, {0, -10, 5}, {0, -10, 1}}, // along its own z axis
        {&lying, {0, -5, 0}, {0, -9.75f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collider->gameObject().name);
        ExpectNear(c.collider->ClosestPoint(c.query), c.expected);
    }
}

TEST_F(ColliderTest, BoundsCoverTheTurnedShape) {
    auto& box = Testing::MakeBox("Box", {1, 2, 3}, {2, 1, 1});
    ExpectNear(box.Bounds().extents, {1, 0.5f, 0.5f});
    box.transform().SetEulerAngles({0, 0, 90});
    const Bounds turned = box.Bounds();
    ExpectNear(turned.center, {1, 2, 3});
    ExpectNear(turned.extents, {0.5f, 1, 0.5f});
    EXPECT_TRUE(turned.Contains({1, 2.9f, 3}));
    EXPECT_FALSE(turned.Contains({1.6f, 2, 3}));
}

TEST_F(ColliderTest, AttachedRigidbodyIsTheNearestEnabledBodyAbove) {
    auto& root = World::CreateGameObject("Root");
    auto& body = root.AddComponent<Rigidbody>();
    auto& child = Testing::MakeSphere("Child", {0, 0, 0}, 0.5f, &root.transform());
    auto& loose = Testing::MakeSphere("Loose", {0, 0, 0}, 0.5f);
    EXPECT_EQ(child.AttachedRigidbody(), &body);
    EXPECT_EQ(loose.AttachedRigidbody(), nullptr);
    body.SetEnabled(false);
    EXPECT_EQ(child.AttachedRigidbody(), nullptr);
}

} // namespace
} // namespace Engine
