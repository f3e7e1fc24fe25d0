/*
 * Edits transforms in place and searches their hierarchy. The single-coordinate setters read the
 * current value, swap one component and write the whole vector back; the rotation ones share a
 * helper that does the same with Euler angles. World and local variants differ only in which pair
 * of accessors they use. The destroy helpers and the name search work from the list of children,
 * the search going down through every level.
 */
#include "TransformExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"

#include <regex>
#include <string>

namespace {

// Appends to one shared list during the recursion, which ends at transforms without children.
// Adding a child before descending into it gives the parent-first order.
void CollectMatches(const Engine::Transform& t, const std::regex& pattern,
                    std::vector<Engine::Transform*>& out) {
    for (Engine::Transform* child : t.Children()) {
        if (std::regex_search(child->gameObject().name, pattern))
            out.push_back(child);
        CollectMatches(*child, pattern, out);
    }
}

// The axis is 0, 1 or 2 for x, y or z. The other two angles are read back from the rotation, so
// they may be an equivalent set and not the numbers last assigned.
void ReplaceEuler(Engine::Transform& t, int axis, float degrees) {
    Engine::Vector3 euler = t.LocalEulerAngles();
    euler[axis] = degrees;
    t.SetLocalEulerAngles(euler);
}

} // namespace

void TransformExtensions::SetPosition(Engine::Transform& t, float x, float y, float z) {
    t.SetPosition({x, y, z});
}
void TransformExtensions::SetPositionX(Engine::Transform& t, float x) {
    // World space: at (1, 2, 3), an x of 5 gives (5, 2, 3) whatever the parent's position.
    auto p = t.Position();
    t.SetPosition({x, p.y, p.z});
}
void TransformExtensions::SetPositionY(Engine::Transform& t, float y) {
    auto p = t.Position();
    t.SetPosition({p.x, y, p.z});
}
void TransformExtensions::SetPositionZ(Engine::Transform& t, float z) {
    auto p = t.Position();
    t.SetPosition({p.x, p.y, z});
}
void TransformExtensions::SetLocalPosition(Engine::Transform& t, float x, float y, float z) {
    t.SetLocalPosition({x, y, z});
}
void TransformExtensions::SetLocalPositionX(Engine::Transform& t, float x) {
    // Relative to the parent, so the world position reached also depends on where the parent is.
    auto p = t.LocalPosition();
    t.SetLocalPosition({x, p.y, p.z});
}
void TransformExtensions::SetLocalPositionY(Engine::Transform& t, float y) {
    auto p = t.LocalPosition();
    t.SetLocalPosition({p.x, y, p.z});
}
void TransformExtensions::SetLocalPositionZ(Engine::Transform& t, float z) {
    auto p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, z});
}
void TransformExtensions::SetLocalScale(Engine::Transform& t, float x, float y, float z) {
    t.SetLocalScale({x, y, z});
}
void TransformExtensions::SetLocalScaleX(Engine::Transform& t, float x) {
    auto s = t.LocalScale();
    t.SetLocalScale({x, s.y, s.z});
}
void TransformExtensions::SetLocalScaleY(Engine::Transform& t, float y) {
    auto s = t.LocalScale();
    t.SetLocalScale({s.x, y, s.z});
}
void TransformExtensions::SetLocalScaleZ(Engine::Transform& t, float z) {
    auto s = t.LocalScale();
    t.SetLocalScale({s.x, s.y, z});
}
void TransformExtensions::SetLocalRotation(Engine::Transform& t, float x, float y, float z) {
    t.SetLocalEulerAngles({x, y, z});
}
void TransformExtensions::SetLocalRotationX(Engine::Transform& t, float x) {
    ReplaceEuler(t, 0, x);
}
void TransformExtensions::SetLocalRotationY(Engine::Transform& t, float y) {
    ReplaceEuler(t, 1, y);
}
void TransformExtensions::SetLocalRotationZ(Engine::Transform& t, float z) {
    ReplaceEuler(t, 2, z);
}

void TransformExtensions::DestroyAllChildren(Engine::Transform& t) {
    for (Engine::Transform* child : t.Children())
        Engine::World::Destroy(child->gameObject());
}

void TransformExtensions::DestroyAllSiblings(Engine::Transform& t) {
    Engine::Transform* parent = t.Parent();
    // A root has no parent to list its siblings, so other roots in the scene are left alone.
    if (parent == nullptr)
        return;
    for (Engine::Transform* child : parent->Children())
        if (child != &t)
            Engine::World::Destroy(child->gameObject());
}

void TransformExtensions::ResetTransform(Engine::Transform& t) {
    // All three values are local: the object ends up aligned with its parent, not at the world
    // origin, unless it is a root.
    t.SetLocalPosition(Engine::Math::Zero);
    t.SetLocalRotation(Engine::Math::Identity());
    t.SetLocalScale(Engine::Math::One);
}

std::vector<Engine::Transform*> TransformExtensions::FindRecursively(const Engine::Transform& t,
                                                                     std::string_view regexPattern) {
    // Compiled once for the whole walk, and before it starts, so an invalid pattern throws even
    // when there are no children. std::regex can't be built from a string_view, hence the copy.
    const std::regex pattern{std::string(regexPattern), std::regex::ECMAScript};
    std::vector<Engine::Transform*> out;
    CollectMatches(t, pattern, out);
    return out;
}
