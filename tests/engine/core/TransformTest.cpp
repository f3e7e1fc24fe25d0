/*
 * Checks how a transform's local values and its parent chain combine into world placement, and how
 * the tree is reordered, searched and protected from cycles. Each test builds a few objects,
 * changes one and compares results with values that can be worked out by hand. Parents are mostly
 * yawed by 90 degrees, which turns +Z into +X, so that a skipped rotation shows up on the wrong
 * axis.
 */
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/MathAsserts.h"

#include "engine/core/World.h"

namespace Engine {
namespace {

using Testing::EngineTest;
using TransformTest = EngineTest;

using Testing::ExpectNear;

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    auto& parent = World::CreateGameObject("P").transform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    auto& child = World::CreateGameObject("C", &parent).transform();
    child.SetLocalPosition({0, 0, 1});

    ExpectNear(child.Position(), {12, 0, 0}); // forward of the parent is +X, scaled by 2
    ExpectNear(child.Forward(), Math::Right);
    ExpectNear(child.Right(), Math::Back);
    ExpectNear(child.Up(), Math::Up);
    ExpectNear(child.LossyScale(), {2, 2, 2});

    // The offset from the parent is (0, 4, 0); the yaw leaves it unchanged and the scale of 2
    // halves it to (0, 2, 0).
    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {0, 2, 0});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
    // Directions turn but keep their length, while vectors are scaled as well, hence 1 and then 2
    // along X.
    ExpectNear(parent.TransformDirection(Math::Forward), Math::Right);
    ExpectNear(parent.TransformVector(Math::Forward), {2, 0, 0});
    ExpectNear(parent.InverseTransformDirection(Math::Right), Math::Forward);

    // Cancelling the parent's yaw of 90 takes a local yaw of -90, which is reported as 270.
    child.SetRotation(Math::Identity());
    ExpectNear(child.LocalEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacement) {
    auto& a = World::CreateGameObject("A").transform();
    a.SetPosition({5, 0, 0});
    a.SetEulerAngles({0, 90, 0});
    auto& b = World::CreateGameObject("B").transform();
    b.SetPosition({1, 2, 3});

    b.SetParent(&a); // keeps world placement by default
    ExpectNear(b.Position(), {1, 2, 3});
    ExpectNear(b.Forward(), Math::Forward);

    auto& c = World::CreateGameObject("C").transform();
    c.SetLocalPosition({0, 0, 1});
    c.SetParent(&a, false); // keeps local values
    ExpectNear(c.LocalPosition(), {0, 0, 1});
    // One unit along local Z becomes one unit along world X under the yawed parent: 5 + 1 = 6.
    ExpectNear(c.Position(), {6, 0, 0});

    b.SetParent(nullptr);
    ExpectNear(b.Position(), {1, 2, 3});
    EXPECT_EQ(b.Parent(), nullptr);
    EXPECT_EQ(a.ChildCount(), 1);

    // c is still a child of a, so the call must leave the tree as it was and log an error.
    a.SetParent(&c); // would make a cycle
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_TRUE(LoggedErrorContaining("own descendant"));
}

TEST_F(TransformTest, ChildrenKeepSiblingOrderAndFindByPath) {
    auto& root = World::CreateGameObject("Canvas").transform();
    auto& panel = World::CreateGameObject("Panel", &root).transform();
    auto& first = World::CreateGameObject("First", &panel).transform();
    auto& second = World::CreateGameObject("Second", &panel).transform();
    auto& deep = World::CreateGameObject("Button", &second).transform();

    EXPECT_EQ(panel.GetChild(0), &first);
    second.SetAsFirstSibling();
    EXPECT_EQ(panel.GetChild(0), &second);
    EXPECT_EQ(first.GetSiblingIndex(), 1);

    // A path starts below the transform it is asked of, so "Canvas" is left out here, while Path()
    // and World::Find include the root's name.
    EXPECT_EQ(root.Find("Panel/Second/Button"), &deep);
    EXPECT_EQ(root.Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root.FindDeep("Button"), &deep);
    EXPECT_EQ(deep.Path(), "Canvas/Panel/Second/Button");
    EXPECT_EQ(&deep.Root(), &root);
    EXPECT_TRUE(deep.IsChildOf(panel));
    EXPECT_FALSE(panel.IsChildOf(deep));

    EXPECT_EQ(World::Find("Canvas/Panel/Second/Button"), &deep.gameObject());
    EXPECT_EQ(World::Find("Button"), &deep.gameObject());
    // Button's own flag is untouched; an inactive ancestor is enough to hide it from World::Find.
    panel.gameObject().SetActive(false);
    EXPECT_EQ(World::Find("Button"), nullptr);
    EXPECT_EQ(World::Find("Canvas/Panel/Second/Button"), nullptr);
    EXPECT_EQ(World::FindIncludingInactive("Canvas/Panel/Second/Button"), &deep.gameObject());
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
    auto& t = World::CreateGameObject("T").transform();
    t.SetEulerAngles({0, 90, 0});
    t.Translate({0, 0, 2}); // along its own forward
    ExpectNear(t.Position(), {2, 0, 0});
    t.Translate({0, 0, 2}, Space::World);
    ExpectNear(t.Position(), {2, 0, 2});
    t.Rotate({0, 90, 0});
    ExpectNear(t.Forward(), Math::Back);
    t.Rotate(Math::Up, -180.0f, Space::World);
    ExpectNear(t.Forward(), Math::Forward);
    // The target is straight above (2, 0, 2), so the view direction is parallel to up and gives no
    // heading of its own.
    t.LookAt({2, 5, 2});
    ExpectNear(t.Forward(), Math::Up);
}

} // namespace
} // namespace Engine
