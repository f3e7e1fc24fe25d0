#pragma once
// Transform: placement of a GameObject and its place in the hierarchy.
//
// Local values are stored; world values are derived through the parent chain on demand and
// kept until a local value of this transform or of a parent changes (or the parent does), so
// reading them every frame does not walk the parents again. They are always current when read.
// Children are kept in sibling order; re-parenting can keep the world placement (the default,
// as when an artist drags an object under another) or keep the local values.
// Non-uniform scale under a rotated parent cannot be represented exactly by a local TRS; as in
// most engines the world scale is then approximate ("lossy").

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    // Hierarchy.
    [[nodiscard]] Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] Transform& Root() const;
    [[nodiscard]] int ChildCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    // A copy, safe to iterate while the tree changes.
    [[nodiscard]] std::vector<Transform*> Children() const { return children_; }
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const; // true for itself too
    // Path of child names separated by '/', relative to this transform; nullptr if absent.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    // First descendant (depth first, sibling order) with this name.
    [[nodiscard]] Transform* FindDeep(std::string_view name) const;
    // Names from the root down: "Canvas/Panel/Button".
    [[nodiscard]] std::string Path() const;

    // Local placement.
    [[nodiscard]] const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        MarkWorldDirty();
    }
    [[nodiscard]] const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    [[nodiscard]] Vector3 LocalEulerAngles() const { return Math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::Euler(degrees)); }
    [[nodiscard]] const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        MarkWorldDirty();
    }

    // World placement.
    [[nodiscard]] Vector3 Position() const;
    void SetPosition(const Vector3& p);
    [[nodiscard]] Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    [[nodiscard]] Vector3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }
    [[nodiscard]] Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    [[nodiscard]] Vector3 Forward() const { return Rotation() * Math::Forward; }
    [[nodiscard]] Vector3 Right() const { return Rotation() * Math::Right; }
    [[nodiscard]] Vector3 Up() const { return Rotation() * Math::Up; }

    [[nodiscard]] Matrix4 LocalToWorldMatrix() const;
    [[nodiscard]] Matrix4 WorldToLocalMatrix() const;
    // Points go through position, rotation and scale; directions through rotation only;
    // vectors through rotation and scale.
    [[nodiscard]] Vector3 TransformPoint(const Vector3& p) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& p) const;
    [[nodiscard]] Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& d) const;
    [[nodiscard]] Vector3 TransformVector(const Vector3& v) const;
    [[nodiscard]] Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Math::Up);

private:
    friend class World;
    friend class GameObject;
    void DetachFromParent();
    // Forgets the derived world values of this transform and its descendants.
    void MarkWorldDirty();

    // Bits of cached_: which derived values are current.
    static constexpr std::uint8_t MatrixCached = 1;
    static constexpr std::uint8_t InverseCached = 2;
    static constexpr std::uint8_t RotationCached = 4;
    static constexpr std::uint8_t ScaleCached = 8;

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;      // tree structure, maintained by the World
    std::vector<Transform*> children_; // in sibling order
    // Derived world values, computed exactly as an uncached walk would (same operations in the
    // same order). Invariant: a transform with nothing cached has descendants with nothing
    // cached, since each value needs the parent's first.
    mutable std::uint8_t cached_ = 0;
    mutable Matrix4 localToWorld_{1.0f};
    mutable Matrix4 worldToLocal_{1.0f};
    mutable Quaternion rotation_{1, 0, 0, 0};
    mutable Vector3 lossyScale_{1, 1, 1};
};

} // namespace Engine
