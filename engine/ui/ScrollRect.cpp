/*
 * Scrolls a content rectangle inside a view by dragging and, between drags, by inertia or a spring
 * back to the edges. Bounds are measured in the view's local space; CalculateOffset turns them
 * into the correction that dragging and LateUpdate share, and SetContentPosition applies the
 * result, holds disabled axes still and notifies subscribers. OnBeginDrag must record the start
 * positions before OnDrag has any effect. LateUpdate gathers velocity during a drag and spends it
 * afterwards.
 */
#include "ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
float RubberDelta(float overStretching, float viewSize) {
    // The give grows ever more slowly and stays below viewSize: a pull of 100 in a view of 500
    // yields (1 - 1 / 1.11) * 500, about 49.5. The sign follows the input.
    return (1.0f - 1.0f / ((std::abs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target; velocity is kept between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A polynomial approximation of exp(-x), which stays stable for long frames.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from the side it started on; stopping there
    // prevents oscillation.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}
} // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const UiRect r = View()->Rect();
    return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* view = View();
    // The content's corners in the viewport's local space.
    const UiRect r = c->Rect();
    const Matrix4 toView = view->transform().WorldToLocalMatrix() * c->transform().LocalToWorldMatrix();
    // Starting from inverted extremes lets the first corner set both limits. All four corners are
    // needed because rotated content can have its extremes at any of them.
    Vector2 lo{1e30f, 1e30f};
    Vector2 hi{-1e30f, -1e30f};
    for (const Vector2 corner :
         {r.Min(), r.Max(), Vector2{r.x, r.y + r.height}, Vector2{r.x + r.width, r.y}}) {
        const Vector4 p = toView * Vector4(corner.x, corner.y, 0, 1);
        lo = glm::min(lo, Vector2{p.x, p.y});
        hi = glm::max(hi, Vector2{p.x, p.y});
    }
    const Bounds viewBounds = ViewBounds();
    const Vector2 viewSize = viewBounds.max - viewBounds.min;
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewSize[axis] - (hi[axis] - lo[axis]);
        // Content smaller than the view is padded to the view's size, split by its pivot: 200 in a
        // view of 500 with pivot 1 gets all 300 below, so it rests against the top.
        if (excess > 0) {
            lo[axis] -= excess * c->pivot[axis];
            hi[axis] += excess * (1.0f - c->pivot[axis]);
        }
    }
    return {lo, hi};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted || !content) {
        return offset;
    }
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        const float lo = c.min[axis] + delta[axis];
        const float hi = c.max[axis] + delta[axis];
        // A gap at the low edge: with the view starting at -250 and the content at -230, the
        // correction is -20. The padded bounds are at least as large as the view, so a gap at one
        // edge leaves none at the other. The small tolerance keeps rounding from counting as a
        // gap.
        if (lo > view.min[axis] + 1e-3f) {
            offset[axis] = view.min[axis] - lo;
        } else if (hi < view.max[axis] - 1e-3f) {
            offset[axis] = view.max[axis] - hi;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!horizontal) {
        position.x = c->AnchoredPosition().x;
    }
    if (!vertical) {
        position.y = c->AnchoredPosition().y;
    }
    // Subscribers hear of actual changes only, and receive the anchored position, not the
    // normalized one.
    if (position != c->AnchoredPosition()) {
        c->SetAnchoredPosition(position);
        changed_.OnNext(position);
    }
}

Vector2 ScrollRect::NormalizedPosition() const {
    Vector2 out{0, 0};
    if (!content) {
        return out;
    }
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (c.max[axis] - c.min[axis]) - (view.max[axis] - view.min[axis]);
        // 0 shows the low end of the content and 1 the high end: content of 1500 in a view of 500,
        // starting 300 below it, gives 300 / 1000 = 0.3. Content that fits has no range and
        // reports 0, which also avoids dividing by zero.
        out[axis] = range <= 0 ? 0.0f : (view.min[axis] - c.min[axis]) / range;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!content) {
        return;
    }
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    Vector2 anchored = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (c.max[axis] - c.min[axis]) - (view.max[axis] - view.min[axis]);
        const float wantedMin = view.min[axis] - position[axis] * std::max(range, 0.0f);
        anchored[axis] += wantedMin - c.min[axis];
    }
    SetContentPosition(anchored);
    // Leftover inertia would carry the content away from the position just set.
    velocity_ = {0, 0};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!content) {
        return;
    }
    pointerStartLocal_ = View()->ScreenToLocal(eventData.position).value_or(Vector2{0, 0});
    contentStart_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !content) {
        return;
    }
    const auto local = View()->ScreenToLocal(eventData.position);
    if (!local) {
        return;
    }
    // Pointer movement in the viewport's space, turned into the content's parent space.
    const Vector2 pointerDelta = *local - pointerStartLocal_;
    // Measured from the start of the drag, not summed per frame, so content held back at an edge
    // stays matched to the pointer when it returns.
    Vector2 position = contentStart_ + pointerDelta;
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0) {
                // Adding the offset put the content exactly at the edge; this lets part of the
                // pull through. Dragged 100 past the edge of a 500 view, the offset is -100 and
                // the rubber delta about -49.5, so the content rests about 49.5 beyond the edge.
                position[axis] -= RubberDelta(offset[axis], view.max[axis] - view.min[axis]);
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    dragging_ = false;
}

void ScrollRect::OnEnable() {
    EventSystem::Ensure();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset({0, 0});
    if (!dragging_ && dt > 0 && (offset != Vector2{0, 0} || velocity_ != Vector2{0, 0})) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past an edge the spring replaces inertia on that axis, and takes over the current
            // velocity so the motion does not jerk.
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1.0f) {
                    speed = 0;
                }
                velocity_[axis] = speed;
            } else if (inertia) {
                // The power makes slowing independent of frame rate: a rate of 0.25 leaves half
                // the speed after half a second and a quarter after one, however many frames that
                // took.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1.0f) {
                    velocity_[axis] = 0;
                }
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(position - c->AnchoredPosition());
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        const Vector2 newVelocity = (c->AnchoredPosition() - previousPosition_) / dt;
        // Blending evens out uneven pointer movement: a frame of 0.02 s contributes a fifth of the
        // new velocity. The cap at 1 keeps frames longer than 0.1 s from overshooting it.
        velocity_ = glm::mix(velocity_, newVelocity, std::min(dt * 10.0f, 1.0f));
    }
    // Stored outside drags too, so the first frame of a drag measures only its own movement.
    previousPosition_ = c->AnchoredPosition();
}

} // namespace Engine
