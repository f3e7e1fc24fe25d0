/*
 * Exercises the toolkit's helpers for transforms, scene objects and lists, and its table of tags.
 * The scene tests build small hierarchies and check the results by name, by identity or by
 * coordinates, with starting values chosen so that a lost component shows. Destruction takes
 * effect only after a step, so those checks come before and after one. The list helpers need no
 * scene and are judged by content, size and order.
 */
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/MathAsserts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/toolkit/LinqExtensions.h"
#include "game/toolkit/SceneObjectExtensions.h"
#include "game/toolkit/TagName.h"
#include "game/toolkit/TransformExtensions.h"

#include <set>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class ToolkitTest : public Testing::EngineTest {};

// Keeps the order of the list, so comparing names also compares the order of the search.
std::vector<std::string> Names(const std::vector<Transform*>& transforms) {
    std::vector<std::string> out;
    for (auto* t : transforms)
        out.push_back(t->gameObject().name);
    return out;
}

TEST_F(ToolkitTest, FindRecursivelyIsPreOrderAndUnanchored) {
    // Model: first child holds a grandchild with the word, the second child has it itself.
    auto& model = World::CreateGameObject("Model");
    auto& first = World::CreateGameObject("Body", &model.transform());
    (void)World::CreateGameObject("mixamorig:LipUpper", &first.transform());
    (void)World::CreateGameObject("Lip", &model.transform());
    (void)World::CreateGameObject("Hair", &model.transform());

    // The pattern is searched for anywhere in the name. Body's child comes before Body's later
    // sibling, which a level-by-level walk would return first.
    EXPECT_EQ(Names(TransformExtensions::FindRecursively(model.transform(), "Lip")),
              (std::vector<std::string>{"mixamorig:LipUpper", "Lip"}));
    EXPECT_EQ(Names(TransformExtensions::FindRecursively(model.transform(), "^Lip$")),
              (std::vector<std::string>{"Lip"}));
    // The root itself is never tested.
    EXPECT_TRUE(TransformExtensions::FindRecursively(model.transform(), "Model").empty());
}

TEST_F(ToolkitTest, SingleAxisSettersKeepTheOtherComponents) {
    auto& obj = World::CreateGameObject("Obj");
    Transform& t = obj.transform();
    t.SetLocalEulerAngles({0, 30, 0});
    TransformExtensions::SetLocalRotationZ(t, 90);
    Testing::ExpectNear(t.LocalEulerAngles(), Vector3(0, 30, 90), 1e-3f);

    t.SetLocalPosition({1, 2, 3});
    TransformExtensions::SetLocalPositionY(t, 7);
    Testing::ExpectNear(t.LocalPosition(), Vector3(1, 7, 3));
    TransformExtensions::SetLocalScaleX(t, 2);
    Testing::ExpectNear(t.LocalScale(), Vector3(2, 1, 1));

    auto& parent = World::CreateGameObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    // False keeps the local values (1, 7, 3), so world x becomes 10 + 1 = 11.
    t.SetParent(&parent.transform(), false);
    TransformExtensions::SetPositionZ(t, 5);
    EXPECT_NEAR(t.Position().x, 11.0f, 1e-4f); // world x unchanged by the z setter
    EXPECT_NEAR(t.Position().z, 5.0f, 1e-4f);

    // Works on local values: t stays a child and ends at its parent's origin, not the world's.
    TransformExtensions::ResetTransform(t);
    Testing::ExpectNear(t.LocalPosition(), Vector3(0, 0, 0));
    Testing::ExpectNear(t.LocalScale(), Vector3(1, 1, 1));
}

TEST_F(ToolkitTest, DestroyChildrenAndSiblingsIsDeferredToTheEndOfTheFrame) {
    auto& root = World::CreateGameObject("Root");
    auto& a = World::CreateGameObject("A", &root.transform());
    (void)World::CreateGameObject("B", &root.transform());
    (void)World::CreateGameObject("C", &root.transform());

    // A is spared; only B and C go.
    TransformExtensions::DestroyAllSiblings(a.transform());
    EXPECT_EQ(root.transform().ChildCount(), 3); // still enumerable this frame
    Step();
    EXPECT_EQ(Names(root.transform().Children()), (std::vector<std::string>{"A"}));

    TransformExtensions::DestroyAllSiblings(root.transform()); // a root: nothing happens
    TransformExtensions::DestroyAllChildren(root.transform());
    Step();
    EXPECT_EQ(root.transform().ChildCount(), 0);
    EXPECT_NE(World::Find("Root"), nullptr);
}

// Not a Component itself: Marked joins the two by multiple inheritance, so the search must cross
// from component to interface.
struct IMarker {
    virtual ~IMarker() = default;
};
class Plain : public Component {};
class Marked : public Component, public IMarker {};

TEST_F(ToolkitTest, FindObjectOfInterfaceSkipsInactiveObjectsAndSetLayerIsDeep) {
    EXPECT_EQ(SceneObjectExtensions::FindObjectOfInterface<IMarker>(), nullptr);
    // Made first and left inactive, so a search that ignored activity could return the wrong
    // component.
    auto& hidden = World::CreateGameObject("Hidden");
    hidden.AddComponent<Marked>();
    hidden.SetActive(false);
    auto& shown = World::CreateGameObject("Shown");
    shown.AddComponent<Plain>();
    auto& marked = shown.AddComponent<Marked>();
    EXPECT_EQ(SceneObjectExtensions::FindObjectOfInterface<IMarker>(), &marked);

    auto& child = World::CreateGameObject("Child", &shown.transform());
    auto& grandchild = World::CreateGameObject("Grandchild", &child.transform());
    SceneObjectExtensions::SetLayer(shown, 8);
    EXPECT_EQ(shown.Layer(), 8);
    EXPECT_EQ(grandchild.Layer(), 8);
}

TEST_F(ToolkitTest, LinqHelpers) {
    const std::vector<int> seven{1, 2, 3, 4, 5, 6, 7};
    // Splits into {1, 2, 3}, {4, 5, 6} and {7}; the last chunk is short, not padded.
    const auto chunks = LinqExtensions::Chunk(seven, 3);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[2], std::vector<int>{7});
    EXPECT_TRUE(LinqExtensions::Chunk(seven, 0).empty());
    EXPECT_TRUE(LoggedErrorContaining("Chunk size <= 0 !!!"));

    EXPECT_FALSE(LinqExtensions::RandomAt(std::vector<int>{}).has_value());
    std::set<int> picked;
    // Each draw misses a given value with chance 6/7, so after 200 draws it is still missing with
    // a chance of about 4e-14.
    for (int i = 0; i < 200; ++i)
        picked.insert(*LinqExtensions::RandomAt(seven));
    EXPECT_EQ(picked.size(), seven.size()); // every index reachable, none outside

    auto shuffled = LinqExtensions::Shuffle(seven);
    auto again = LinqExtensions::Shuffle(seven);
    // Multisets ignore order but count repeats, so this shows that no value was lost or doubled.
    EXPECT_EQ(std::multiset<int>(shuffled.begin(), shuffled.end()),
              std::multiset<int>(seven.begin(), seven.end()));
    EXPECT_NE(shuffled, again); // a fresh order per call (7! orders; equal by chance is negligible)
}

TEST_F(ToolkitTest, TagTableHoldsTheFortyOneDistinctTags) {
    std::set<std::string_view> tags(TagName::All.begin(), TagName::All.end());
    // The views are compared by text, so two constants with the same text would count once and
    // lower the total.
    EXPECT_EQ(tags.size(), 41u);
    EXPECT_TRUE(tags.count("HepledMan") && tags.count("HelpedManBody"));
}

} // namespace
