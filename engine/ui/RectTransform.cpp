/*
 * Computes an interface rectangle from its parent's rectangle and keeps the Transform's local
 * position in step with the anchor reference point. Rect is worked out afresh on each call by
 * recursing up through ParentRect, while Sync remembers the parent and the reference it last saw.
 * Reading or writing the anchored position runs Sync first, because both rely on lastReference_
 * matching the current anchors.
 */
#include "RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiPass.h"

#include <cmath>

namespace Engine {

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = transform().Parent();
    if (parent == nullptr) {
        return nullptr;
    }
    // The registry lookup has to come first: the cached pointer may dangle, and it is dereferenced
    // only once its id still maps to it. A null result is not kept, so it is looked up again on
    // the next call.
    if (parentRect_ != nullptr && FindObject(parentRectId_) == parentRect_ && !parentRect_->IsDestroying() &&
        &parentRect_->transform() == parent) {
        return parentRect_;
    }
    parentRect_ = parent->gameObject().GetComponent<RectTransform>();
    parentRectId_ = parentRect_ != nullptr ? parentRect_->Id() : ObjectId{};
    return parentRect_;
}

UiRect RectTransform::Rect() const {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent != nullptr ? parent->Rect().Size() : Vector2{0, 0};
    // A parent 800 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20 give 800 * 0.5 + 20 = 420;
    // with pivot 0.5 the rectangle then starts at x = -210.
    const Vector2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const RectTransform& self, const RectTransform* parent) {
    if (parent == nullptr) {
        return {0, 0};
    }
    const UiRect pr = parent->Rect();
    // The result is in the parent's local space: for a parent spanning -400 to 400, anchors at 0
    // and 0.5 with pivot 0.5 give the fraction 0.25, which is x = -200.
    const Vector2 fraction = self.anchorMin + (self.anchorMax - self.anchorMin) * self.pivot;
    return pr.Min() + pr.Size() * fraction;
}

Vector2 RectTransform::AnchorReference() const {
    return AnchorReference(*this, ParentRect());
}

void RectTransform::Sync() const {
    Transform& t = transform();
    const Transform* parentTransform = t.Parent();
    const ObjectId parentId = parentTransform != nullptr ? parentTransform->Id() : ObjectId{};
    const Vector2 reference = AnchorReference();
    if (!synced_ || !(parentId == lastParent_)) {
        // A new parent: the Transform already holds the placement wanted under it.
        synced_ = true;
        lastParent_ = parentId;
        lastReference_ = reference;
        return;
    }
    // Moving by the difference keeps the anchored position: when the reference goes from -400 to
    // -500, a local x of -380 becomes -480, still 20 from the anchor.
    if (reference != lastReference_) {
        Vector3 p = t.LocalPosition();
        p.x += reference.x - lastReference_.x;
        p.y += reference.y - lastReference_.y;
        t.SetLocalPosition(p);
        lastReference_ = reference;
    }
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    const Vector3 p = transform().LocalPosition();
    return Vector2{p.x, p.y} - lastReference_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Sync();
    Vector3 p = transform().LocalPosition();
    p.x = lastReference_.x + position.x;
    p.y = lastReference_.y + position.y;
    transform().SetLocalPosition(p);
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta * pivot;
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta * (Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5,
    // sizeDelta 100 and anchored position 0, an offset of -30 is a change of 20 from -50:
    // sizeDelta becomes 80, the pivot moves by 10, and the upper offset remains 50. The change
    // must be computed before sizeDelta is altered, as OffsetMin depends on it.
    const Vector2 change = offset - OffsetMin();
    const Vector2 anchored = AnchoredPosition();
    sizeDelta -= change;
    SetAnchoredPosition(anchored + change * (Vector2{1, 1} - pivot));
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    const Vector2 anchored = AnchoredPosition();
    sizeDelta += change;
    SetAnchoredPosition(anchored + change * pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const RectTransform* parent = ParentRect();
    const float parentSize = parent != nullptr ? parent->Rect().Size()[a] : 0.0f;
    // Solves the size formula of Rect for sizeDelta: a size of 300 under a parent of 800 with
    // anchors at 0 and 1 needs -500.
    sizeDelta[a] = size - parentSize * (anchorMax[a] - anchorMin[a]);
}

void RectTransform::Stretch() {
    Sync();
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    Sync();
    const UiRect r = Rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

Vector2 RectTransform::ScreenCenter() const {
    Sync();
    const Vector2 c = Rect().Center();
    const Vector3 w = transform().TransformPoint({c.x, c.y, 0});
    return {w.x, w.y};
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    Sync();
    return UiDetail::ScreenToLocalPlane(transform().LocalToWorldMatrix(), screenPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const auto local = ScreenToLocal(screenPoint);
    // An element seen edge-on has no local point and counts as not hit.
    return local.has_value() && Rect().Contains(*local);
}

} // namespace Engine
