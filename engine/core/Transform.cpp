/*
 * Keeps the object tree and converts between local and world space. Local position, rotation and
 * scale are what is stored; world matrices, rotation and scale are worked out from the parent
 * chain on demand and remembered, with flag bits in cached_ telling which are valid. A change of
 * placement or parent is followed by MarkWorldDirty, which drops the remembered values of the
 * whole subtree. SetParent also refreshes the active state and, at the end, tells the World.
 */
#include "Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace Engine {

Transform& Transform::Root() const {
    const Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return const_cast<Transform&>(*t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // IsChildOf counts the transform itself, so this also refuses parenting to itself; a loop
    // would make the walks to the root endless.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Cannot parent '" + gameObject().name + "' under its own descendant '" +
                   parent->gameObject().name + "'");
        return;
    }
    // Read before detaching, since these values depend on the old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    Transform* oldParent = parent_;
    DetachFromParent();
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    MarkWorldDirty();
    gameObject().RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Divides out the new parent's scale per axis: world scale 6 under a parent scaled 2
        // becomes 3. An axis where the parent's scale is 0 keeps the world value, as no local
        // scale could undo the zero.
        const Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3(1);
        auto divide = [](float a, float b) {
            return b == 0.0f ? a : a / b;
        };
        localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
        MarkWorldDirty();
    }
    // Comes last, so the World sees the finished tree and placement.
    World::OnParentChanged(*this, oldParent);
}

void Transform::DetachFromParent() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
        MarkWorldDirty();
        gameObject().RefreshActiveInHierarchy();
    }
}

// The early stop relies on a rule: filling a cached value here also fills one in the parent, so a
// node with nothing cached has no cached descendants. A new cached getter must keep to it, or
// stale values survive below.
void Transform::MarkWorldDirty() {
    if (cached_ == 0) {
        return; // nothing below is cached either
    }
    cached_ = 0;
    for (Transform* child : children_) {
        child->MarkWorldDirty();
    }
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        const auto roots = World::RootObjects();
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (&roots[i]->transform() == this) {
                return static_cast<int>(i);
            }
        }
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return; // root order is creation order
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the index counts places without this transform: moving A in A,
    // B, C to 1 gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) {
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
    }
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

// Each path part picks the first direct child of that name, with no return to later siblings if
// the rest fails. Empty parts are skipped, so "/Body//Arm" equals "Body/Arm", and a path without
// names gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// Each child's subtree is searched before its next sibling, so a deep match under the first child
// beats the second child itself.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->gameObject().name == name) {
            return child;
        }
        if (Transform* found = child->FindDeep(name)) {
            return found;
        }
    }
    return nullptr;
}

std::string Transform::Path() const {
    std::string path = gameObject().name;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        path = t->gameObject().name + "/" + path;
    }
    return path;
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Kept at unit length so that repeated turns don't let rounding errors build up.
    localRotation_ = glm::normalize(q);
    MarkWorldDirty();
}

Matrix4 Transform::LocalToWorldMatrix() const {
    if ((cached_ & MatrixCached) == 0) {
        const Matrix4 local = Math::TRS(localPosition_, localRotation_, localScale_);
        localToWorld_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        cached_ |= MatrixCached;
    }
    return localToWorld_;
}

Matrix4 Transform::WorldToLocalMatrix() const {
    if ((cached_ & InverseCached) == 0) {
        worldToLocal_ = glm::inverse(LocalToWorldMatrix());
        cached_ |= InverseCached;
    }
    return worldToLocal_;
}

Vector3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkWorldDirty();
}

Quaternion Transform::Rotation() const {
    if ((cached_ & RotationCached) == 0) {
        rotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
        cached_ |= RotationCached;
    }
    return rotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's part is undone from the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

Vector3 Transform::LossyScale() const {
    if ((cached_ & ScaleCached) == 0) {
        // A plain product per axis that ignores rotation, so under a rotated, unevenly scaled
        // parent it is only an approximation.
        lossyScale_ = parent_ ? parent_->LossyScale() * localScale_ : localScale_;
        cached_ |= ScaleCached;
    }
    return lossyScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // With w = 1 the translation counts: for an unrotated root at (5, 0, 0) with scale 2, (1, 0,
    // 0) becomes (7, 0, 0). TransformVector uses w = 0 and gives (2, 0, 0).
    return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(WorldToLocalMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(Rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(LocalToWorldMatrix() * Vector4(v, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(WorldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion q = Math::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // With q on the right the turn is about the object's own axes; on the left, as below,
        // about the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion q = Math::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetRotation(Rotation() * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 forward = worldPoint - Position();
    // A point at the transform's own position gives no direction, so the rotation is kept.
    if (glm::length(forward) > Math::Epsilon) {
        SetRotation(Math::LookRotation(forward, worldUp));
    }
}

} // namespace Engine
