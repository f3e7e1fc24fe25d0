// World values, activity in the hierarchy and component lookups are kept between reads; these
// cases change the tree under a value that was already read and check the next read follows.

#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/MathAsserts.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/World.h"

#include <functional>
#include <vector>

namespace Engine {
namespace {

using Testing::ExpectNear;
using CachedStateTest = Testing::EngineTest;

// One tree goes through all the changes in turn, and every world value is read again after each.
// Those reads also fill the caches that the next change has to invalidate.
TEST_F(CachedStateTest, WorldValuesFollowEveryChangeAboveThemAfterBeingRead) {
    auto& root = World::CreateGameObject("Root").transform();
    auto& middle = World::CreateGameObject("Middle", &root).transform();
    auto& leaf = World::CreateGameObject("Leaf", &middle).transform();
    leaf.SetLocalPosition({0, 0, 1});
    ExpectNear(leaf.Position(), {0, 0, 1}); // read, so cached all the way up

    struct Case {
        const char* what;
        std::function<void()> change;
        Vector3 position;
        Vector3 forward;
        Vector3 scale;
    };
    // Stays outside the chain until middle is moved under it, so its position must not affect leaf
    // before that.
    auto& other = World::CreateGameObject("Other").transform();
    other.SetLocalPosition({0, 5, 0});
    // The order matters: each case starts from the tree the previous one left, so expected values
    // build on one another, and inserting or moving a case changes those after it.
    const std::vector<Case> cases = {
        {"root moved",
         [&] {
             root.SetLocalPosition({10, 0, 0});
         },
         {10, 0, 1},
         Math::Forward,
         {1, 1, 1}},
        {"root turned",
         [&] {
             // A quarter turn about the vertical axis carries the leaf's offset (0, 0, 1) to (1,
             // 0, 0), so from the root at x = 10 it lands at x = 11.
             root.SetLocalEulerAngles({0, 90, 0});
         },
         {11, 0, 0},
         Math::Right,
         {1, 1, 1}},
        {"middle scaled",
         [&] {
             // The leaf's offset is doubled along with its scale: 10 + 2 gives x = 12.
             middle.SetLocalScale({2, 2, 2});
         },
         {12, 0, 0},
         Math::Right,
         {2, 2, 2}},
        {"root placed in world terms",
         [&] {
             // Sets the root by world position; the turn and the scale below it remain, leaving
             // the leaf at its offset of 2.
             root.SetPosition({0, 0, 0});
         },
         {2, 0, 0},
         Math::Right,
         {2, 2, 2}},
        {"middle moved under another parent, keeping local values",
         [&] { middle.SetParent(&other, false); },
         {0, 5, 2},
         Math::Forward,
         {2, 2, 2}},
        {"other moved",
         [&] {
             // Moves the new parent, two levels above leaf. Its values were read after the
             // re-parenting, so this shows the new chain is followed too.
             other.Translate({1, 0, 0}, Space::World);
         },
         {1, 5, 2},
         Math::Forward,
         {2, 2, 2}},
        {"middle made a root, keeping its world placement",
         [&] { middle.SetParent(nullptr); },
         {1, 5, 2},
         Math::Forward,
         {2, 2, 2}},
        {"other moved after middle left it",
         [&] {
             // The link to the former parent must be gone: a large move there leaves every value
             // of the leaf as it was.
             other.SetLocalPosition({50, 0, 0});
         },
         {1, 5, 2},
         Math::Forward,
         {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        ExpectNear(leaf.Position(), c.position);
        ExpectNear(leaf.Forward(), c.forward);
        ExpectNear(leaf.LossyScale(), c.scale);
        // The fourth column of the matrix holds the translation, so it must agree with Position.
        ExpectNear(Vector3(leaf.LocalToWorldMatrix()[3]), c.position);
        // The inverse is checked as well: the leaf's own world position must map to its local
        // origin.
        ExpectNear(leaf.InverseTransformPoint(c.position), {0, 0, 0});
    }
}

TEST_F(CachedStateTest, ActivityInTheHierarchyFollowsParentsAndReparenting) {
    auto& a = World::CreateGameObject("A");
    auto& b = World::CreateGameObject("B", &a.transform());
    auto& c = World::CreateGameObject("C", &b.transform());
    auto& off = World::CreateGameObject("Off");
    off.SetActive(false);

    a.SetActive(false);
    EXPECT_FALSE(c.ActiveInHierarchy());
    // Switched off while its parent is already off, so nothing visible changes yet, but the
    // object's own flag must be remembered when the parent comes back.
    b.SetActive(false);
    a.SetActive(true);
    EXPECT_TRUE(a.ActiveInHierarchy());
    EXPECT_FALSE(b.ActiveInHierarchy());
    EXPECT_FALSE(c.ActiveInHierarchy()) << "its parent is still off itself";
    b.SetActive(true);
    EXPECT_TRUE(c.ActiveInHierarchy());

    // Neither C nor its own flag is touched by SetActive here; the new parent alone makes it
    // inactive.
    c.transform().SetParent(&off.transform());
    EXPECT_FALSE(c.ActiveInHierarchy()) << "moved under an inactive parent";
    EXPECT_FALSE(World::CreateGameObject("Born", &c.transform()).ActiveInHierarchy())
        << "created under an inactive parent";
    // Detaching has to refresh the whole subtree: the child created while inactive becomes active
    // along with C.
    c.transform().SetParent(nullptr);
    EXPECT_TRUE(c.ActiveInHierarchy());
    EXPECT_TRUE(c.transform().GetChild(0)->gameObject().ActiveInHierarchy());
}

// Not derived from Component, so finding it through a component needs a conversion across the
// object rather than down one chain of bases.
struct IFirst {
    virtual ~IFirst() = default;
    virtual int First() const = 0;
};
struct ISecond {
    virtual ~ISecond() = default;
    virtual int Second() const = 0;
};
// The interface comes before Component in the layout, so the cast moves the pointer backwards.
class Both : public IFirst, public Component, public ISecond {
public:
    int value = 0;
    int First() const override { return value; }
    // Ten times the value, so a result shows both which object was found and which interface was
    // called: 1 against 10 for the first object.
    int Second() const override { return value * 10; }
};
class OnlySecond : public Component, public ISecond {
public:
    // A fixed 7 that cannot be confused with the 20 that Both would return on the same object.
    int Second() const override { return 7; }
};

TEST_F(CachedStateTest, ComponentLookupsFindInterfacesThroughTheCacheAsTheFirstTime) {
    auto& one = World::CreateGameObject("One");
    one.AddComponent<Both>().value = 1;
    auto& two = World::CreateGameObject("Two");
    // Added before Both, so a lookup for ISecond must return this one, while the plural lookup
    // returns two.
    two.AddComponent<OnlySecond>();
    two.AddComponent<Both>().value = 2;

    // Twice each: the first lookup fills the cache, the second reads it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(one.GetComponent<IFirst>(), nullptr);
        EXPECT_EQ(one.GetComponent<IFirst>()->First(), 1);
        EXPECT_EQ(one.GetComponent<ISecond>()->Second(), 10);
        EXPECT_EQ(two.GetComponent<ISecond>()->Second(), 7) << "the first that has it";
        EXPECT_EQ(two.GetComponent<IFirst>()->First(), 2);
        EXPECT_EQ(two.GetComponents<ISecond>().size(), 2u);
        EXPECT_EQ(two.GetComponent<Both>()->value, 2);
        // A miss has to be repeatable too: the second round must still give null.
        EXPECT_EQ(one.GetComponent<OnlySecond>(), nullptr);
        // Held as a plain Component pointer, so the cast has to decide by the object's dynamic
        // type and refuse an unrelated class.
        Component* plain = two.GetComponent<OnlySecond>();
        EXPECT_EQ(ComponentCast<Both>(plain), nullptr);
        EXPECT_EQ(ComponentCast<Transform>(static_cast<Component*>(&two.transform())), &two.transform());
    }
    // The index belongs to the class, not the instance: equal for two objects of the same type and
    // different between types.
    EXPECT_EQ(one.GetComponent<Both>()->DynamicTypeIndex(), two.GetComponent<Both>()->DynamicTypeIndex());
    EXPECT_NE(one.GetComponent<Both>()->DynamicTypeIndex(),
              two.GetComponent<OnlySecond>()->DynamicTypeIndex());
}

} // namespace
} // namespace Engine
