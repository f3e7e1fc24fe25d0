/*
 * Builds tweens and sequences and kills them by target. Each factory takes a pool slot, fills in
 * its record and hands back a handle made from the slot's id. Nothing is read from or written to
 * the animated value here: playback captures the start value and works out the end once the delay
 * is over, so changes made before then count. The kill functions collect the ids of top-level
 * tweens first and act on them afterwards.
 */
#include "Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/detail/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

using namespace TweenDetail;

namespace {

// A negative duration becomes 0, which playback treats as a single loop already at its end value.
Record& Make(Kind kind, float duration, std::uint32_t& slot) {
    slot = Allocate(kind);
    Record& r = At(slot);
    r.duration = std::max(duration, 0.0f);
    return r;
}

// Keeps the target's id, not a pointer, so playback can look the object up at each step and drop
// the tween once it is gone.
Tween OnTransform(Kind kind, Transform& target, const Vector4& goal, float duration) {
    std::uint32_t slot = 0;
    Record& r = Make(kind, duration, slot);
    r.target = target.Id();
    r.goal = goal;
    return Tween(IdOf(slot));
}

// The value sits in goal.x whichever axis is meant; axis only picks the component to write. MoveY
// to 5 stores goal.x = 5 and axis = 1, and playback rereads the position at each step to replace
// just y.
Tween Axis(Kind kind, Transform& target, int axis, float value, float duration) {
    Tween tween = OnTransform(kind, target, Vector4(value, 0, 0, 0), duration);
    At(tween.Id().index).axis = static_cast<std::uint8_t>(axis);
    return tween;
}

// The goal stays in Euler degrees because FastBeyond360 interpolates the angles themselves; as a
// quaternion, a goal of 720 would lose its two turns.
Tween Rotation(Kind kind, Transform& target, const Vector3& euler, float duration, RotateMode mode) {
    Tween tween = OnTransform(kind, target, Vector4(euler, 0), duration);
    At(tween.Id().index).rotateMode = mode;
    return tween;
}

// Here the goal is an offset from the start, scaled by a wave that is 0 at both ends. Half-swings
// are vibrato times duration, rounded: 10 over 0.3 s gives 3 (out, past the start, out again),
// while 10 over 0.1 s gives 1 and is raised to 2.
Tween Punch(Kind kind, Transform& target, const Vector3& punch, float duration, int vibrato,
            float elasticity) {
    Tween tween = OnTransform(kind, target, Vector4(punch, 0), duration);
    Record& r = At(tween.Id().index);
    r.ease = Ease::Linear;
    r.extra = std::make_unique<Extra>();
    // At least out and back once, so the punch is felt even when short.
    r.extra->halfSwings = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    r.extra->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return tween;
}

// Sets no target, so Tweens::Kill can match these tweens only through their link.
Tween WithExtra(Kind kind, const Vector4& goal, float duration, Extra&& extra) {
    std::uint32_t slot = 0;
    Record& r = Make(kind, duration, slot);
    r.goal = goal;
    r.extra = std::make_unique<Extra>(std::move(extra));
    return Tween(IdOf(slot));
}

} // namespace

Tween Tweens::Move(Transform& target, const Vector3& position, float duration) {
    return OnTransform(Kind::Position, target, Vector4(position, 0), duration);
}

Tween Tweens::LocalMove(Transform& target, const Vector3& position, float duration) {
    return OnTransform(Kind::LocalPosition, target, Vector4(position, 0), duration);
}

Tween Tweens::MoveX(Transform& target, float x, float duration) {
    return Axis(Kind::PositionAxis, target, 0, x, duration);
}
Tween Tweens::MoveY(Transform& target, float y, float duration) {
    return Axis(Kind::PositionAxis, target, 1, y, duration);
}
Tween Tweens::MoveZ(Transform& target, float z, float duration) {
    return Axis(Kind::PositionAxis, target, 2, z, duration);
}
Tween Tweens::LocalMoveX(Transform& target, float x, float duration) {
    return Axis(Kind::LocalPositionAxis, target, 0, x, duration);
}
Tween Tweens::LocalMoveY(Transform& target, float y, float duration) {
    return Axis(Kind::LocalPositionAxis, target, 1, y, duration);
}
Tween Tweens::LocalMoveZ(Transform& target, float z, float duration) {
    return Axis(Kind::LocalPositionAxis, target, 2, z, duration);
}

Tween Tweens::Rotate(Transform& target, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    return Rotation(Kind::Rotation, target, eulerDegrees, duration, mode);
}

Tween Tweens::LocalRotate(Transform& target, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    return Rotation(Kind::LocalRotation, target, eulerDegrees, duration, mode);
}

Tween Tweens::Scale(Transform& target, const Vector3& scale, float duration) {
    return OnTransform(Kind::LocalScale, target, Vector4(scale, 0), duration);
}

Tween Tweens::Scale(Transform& target, float uniformScale, float duration) {
    return Scale(target, Vector3(uniformScale), duration);
}

Tween Tweens::PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato,
                         float elasticity) {
    return Punch(Kind::PunchScale, target, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchPosition(Transform& target, const Vector3& punch, float duration, int vibrato,
                            float elasticity) {
    return Punch(Kind::PunchPosition, target, punch, duration, vibrato, elasticity);
}

// The way-points are stored without the start position, which playback puts in front when the
// tween begins. With an empty list the path is that single point and the object stays where it is.
Tween Tweens::Path(Transform& target, std::vector<Vector3> waypoints, float duration) {
    Tween tween = OnTransform(Kind::Path, target, Vector4(0), duration);
    Record& r = At(tween.Id().index);
    r.extra = std::make_unique<Extra>();
    r.extra->path = std::move(waypoints);
    return tween;
}

// The getter is called once, when the tween starts; an exception from it or from the setter ends
// the tween, along with any sequence holding it.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float target,
                 float duration) {
    Extra x;
    x.getFloat = std::move(getter);
    x.setFloat = std::move(setter);
    return WithExtra(Kind::Float, Vector4(target, 0, 0, 0), duration, std::move(x));
}

Tween Tweens::ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter,
                      const Color& target, float duration) {
    Extra x;
    x.getColor = std::move(getter);
    x.setColor = std::move(setter);
    return WithExtra(Kind::Color, Vector4(target.r, target.g, target.b, target.a), duration, std::move(x));
}

// Unlike ColorTo, playback calls the getter again before each write, so changes made to red, green
// and blue meanwhile are kept.
Tween Tweens::Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                   float duration) {
    Extra x;
    x.getColor = std::move(getter);
    x.setColor = std::move(setter);
    return WithExtra(Kind::Alpha, Vector4(alpha, 0, 0, 0), duration, std::move(x));
}

// The wait is the tween's duration, and the action fires when its whole span ends. Loops therefore
// lengthen the wait: 1 s with three loops calls back once, after 3 s.
Tween Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    Extra x;
    x.action = std::move(callback);
    return WithExtra(Kind::Callback, Vector4(0), seconds, std::move(x));
}

Engine::Sequence Tweens::Sequence() {
    std::uint32_t slot = 0;
    // Starts at length 0; attaching a child stretches the duration to that child's end if it is
    // later.
    Record& r = Make(Kind::Sequence, 0.0f, slot);
    r.ease = Ease::Linear;
    // Needed even while empty, as attaching a child writes to its item list without a check.
    r.extra = std::make_unique<Extra>();
    return Engine::Sequence(IdOf(slot));
}

int Tweens::Kill(Object& target, bool complete) {
    const ObjectId id = target.Id();
    ObjectId transformId;
    // Transform tweens store the Transform's id, so a GameObject's own id would miss them.
    if (auto* go = dynamic_cast<GameObject*>(&target)) {
        transformId = go->transform().Id();
    }
    auto matches = [&](ObjectId other) {
        // Without the null test, a tween with no link would match whenever transformId is null, as
        // it is for anything but a GameObject.
        return !other.IsNull() && (other == id || other == transformId);
    };
    // Roots first, then act: completing one may start or kill others.
    std::vector<TweenId> roots;
    ForEachLive([&](std::uint32_t slot) {
        const Record& r = At(slot);
        if (matches(r.target) || matches(r.link)) {
            // A match inside a sequence stands for the whole sequence, so two matching children
            // give one root and count once.
            const TweenId root = IdOf(RootOf(slot));
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
                roots.push_back(root);
            }
        }
    });
    int killed = 0;
    BusyScope busy;
    for (TweenId root : roots) {
        // Completing an earlier root may have run a callback that ended this one; it is then
        // neither killed again nor counted.
        if (Live(root) != nullptr) {
            // Qualified because plain Kill would name the member function here.
            TweenDetail::Kill(root, complete);
            ++killed;
        }
    }
    return killed;
}

void Tweens::KillAll(bool complete) {
    std::vector<TweenId> roots;
    ForEachLive([&](std::uint32_t slot) {
        // Nested tweens are left out, since they go with their sequence. Tweens that callbacks
        // create during the loop below are not in the list.
        if (At(slot).parent == NoSlot) {
            roots.push_back(IdOf(slot));
        }
    });
    BusyScope busy;
    for (TweenId root : roots) {
        TweenDetail::Kill(root, complete);
    }
}

} // namespace Engine
