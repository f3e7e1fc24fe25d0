#pragma once
// Tweens: the factories for tweens and sequences, and killing by target.
//
//   Tweens::Move(coin.transform(), slot, 0.4f).SetEase(Ease::OutBack).OnComplete([&] { ... });
//   Tweens::Rotate(wheel, {0, 720, 0}, 2.0f, RotateMode::FastBeyond360);
//   Tweens::PunchScale(button, {0.2f, 0.2f, 0.2f}, 0.3f);
//   Tweens::Fade([&] { return image.color; }, [&](const Color& c) { image.color = c; }, 0.0f, 0.5f);
//   Tweens::DelayedCall(1.5f, [&] { ShowNext(); });
//
// Durations and delays are seconds of game time (SetUpdate(true) for unscaled time). Every tween
// uses Ease::OutQuad unless told otherwise; the punch tweens use Ease::Linear, as their shape is
// built in. A tween on a Transform is killed, without completing, when its object is destroyed;
// for a getter/setter tween use SetLink to bind it to an object the lambdas capture.
// Getters and setters must stay callable while the tween is active. The manager owns every tween;
// keep the returned handle only to change or stop it later.

#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace Engine {

class Object;
class Transform;

class Tweens {
public:
    // World position.
    static Tween Move(Transform& target, const Vector3& position, float duration);
    static Tween LocalMove(Transform& target, const Vector3& position, float duration);
    // One axis of the world (or local) position; the other axes stay free for other tweens.
    static Tween MoveX(Transform& target, float x, float duration);
    static Tween MoveY(Transform& target, float y, float duration);
    static Tween MoveZ(Transform& target, float z, float duration);
    static Tween LocalMoveX(Transform& target, float x, float duration);
    static Tween LocalMoveY(Transform& target, float y, float duration);
    static Tween LocalMoveZ(Transform& target, float z, float duration);

    // World (or local) rotation to Euler angles in degrees (see Math.h for the order).
    static Tween Rotate(Transform& target, const Vector3& eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& target, const Vector3& eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);

    // Local scale.
    static Tween Scale(Transform& target, const Vector3& scale, float duration);
    static Tween Scale(Transform& target, float uniformScale, float duration);

    // Shakes the local scale (or local position) out to start + punch and back, with vibrato
    // swings per second that fade out, ending exactly at the start. elasticity in [0, 1] is how far
    // the swings go past the start on the other side (0: never).
    static Tween PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchPosition(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

    // World position along a (centripetal) Catmull-Rom curve through the start position and the
    // way-points, ending at the last one, at constant speed by arc length before the ease.
    static Tween Path(Transform& target, std::vector<Vector3> waypoints, float duration);

    // Values behind a getter and a setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float target,
                    float duration);
    static Tween ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter,
                         const Color& target, float duration);
    // Only the alpha of the colour.
    static Tween Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                      float duration);

    // Calls callback once, seconds from now (a tween without a value: loops, pause and kill apply).
    static Tween DelayedCall(float seconds, std::function<void()> callback);

    [[nodiscard]] static Engine::Sequence Sequence();

    // Kills the tweens whose target or link is this object (for a GameObject also its Transform),
    // and the sequences playing them. Returns how many top-level tweens were killed.
    static int Kill(Object& target, bool complete = false);
    static void KillAll(bool complete = false);
};

} // namespace Engine
