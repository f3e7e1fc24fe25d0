/*
 * Implements the rotation, interpolation and scalar helpers declared in the header as stateless
 * functions. Degrees are converted to radians on the way into glm and back on the way out.
 * Degenerate input, such as a zero-length axis or direction, yields a defined result like the
 * identity instead of a division by zero. The clamped interpolations limit t to 0..1, while the
 * Unclamped ones extrapolate.
 */
#include "Math.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine::Math {
namespace {
// fmod keeps the sign of its input, hence the correction: 725 gives 5, and -30 stays -30 and then
// becomes 330.
float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // fmod can land on 360 after the addition for tiny negatives.
    return d >= 360.0f ? 0.0f : d;
}
} // namespace

Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}

Quaternion Euler(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(x * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(y * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(z * Deg2Rad, Vector3(0, 0, 1));
    // Quaternion products act right to left on a vector, so qz is applied first and qy last.
    return qy * qx * qz;
}

Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 EulerAngles(const Quaternion& q) {
    // M = Ry * Rx * Rz. With m(row, col): m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
    // m10 = cos x sin z, m11 = cos x cos z. glm stores columns, so m(row, col) is m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) {
        return m[col][row];
    };
    // Rounding can push the element slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(-at(1, 2), -1.0f, 1.0f);
    // asin yields only -90 to 90 degrees, so other pitches come back as an equivalent triple:
    // Euler(100, 0, 0) reads as about (80, 180, 180).
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Near the poles cos x approaches 0 and both atan2 calls would work on noise. The other branch
    // folds z into y: Euler(90, 30, 10) reads as about (90, 20, 0).
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return {WrapDegrees(x * Rad2Deg), WrapDegrees(y * Rad2Deg), WrapDegrees(z * Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const float len = glm::length(axis);
    if (len < Epsilon) {
        return Identity();
    }
    return glm::angleAxis(degrees * Deg2Rad, axis / len);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float len = glm::length(forward);
    if (len < Epsilon) {
        return Identity();
    }
    const Vector3 f = forward / len;
    // Up cross forward gives right: +Y cross +Z is +X.
    Vector3 r = glm::cross(up, f);
    // A zero `up` also lands here. The fallback avoids world Y when f is nearly vertical, since
    // that cross product would vanish too.
    if (glm::length(r) < Epsilon) {
        // Up and forward are parallel: pick any perpendicular right.
        r = glm::cross(std::abs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r; // columns: the rotated basis vectors
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const float lf = glm::length(from);
    const float lt = glm::length(to);
    if (lf < Epsilon || lt < Epsilon) {
        return Identity();
    }
    const Vector3 f = from / lf;
    const Vector3 t = to / lt;
    const float d = glm::dot(f, t);
    if (d >= 1.0f - 1e-6f) {
        return Identity();
    }
    // For opposite vectors the cross product vanishes and s below approaches 0. Any perpendicular
    // axis serves for a half turn, so X is tried first and Y when f lies along X.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = glm::cross(Vector3(1, 0, 0), f);
        if (glm::length(axis) < Epsilon) {
            axis = glm::cross(Vector3(0, 1, 0), f);
        }
        return glm::angleAxis(Pi, glm::normalize(axis));
    }
    const Vector3 axis = glm::cross(f, t);
    // s equals 2 cos(angle / 2), and the cross product has length sin(angle), so dividing by s
    // leaves the half-angle sine. At 90 degrees d is 0, s is 1.414 and w is 0.707.
    const float s = std::sqrt((1.0f + d) * 2.0f);
    return glm::normalize(Quaternion(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign is dropped; the cap at 1 keeps acos in its
    // domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Rad2Deg;
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    if (glm::dot(a, b) < 0.0f) {
        end = -b; // take the short way
    }
    return glm::normalize(glm::slerp(a, end, t));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Angle reports 0 below roughly 0.16 degrees, so the last sliver snaps to the target and the
    // division below never sees 0.
    if (angle < 1e-4f) {
        return to;
    }
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    // Scaling the columns applies scale before rotation; translation comes last.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

float Clamp(float value, float min, float max) {
    // If min exceeds max, min wins.
    return std::max(min, std::min(max, value));
}
float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float value) {
    // Works for descending ranges too: InverseLerp(20, 10, 15) is 0.5. Nearly equal ends give 0.
    return std::abs(b - a) < 1e-12f ? 0.0f : Clamp01((value - a) / (b - a));
}
float Repeat(float value, float length) {
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}
float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference of -340 wraps to 20; from 10 to 350 it is 340, which
    // becomes -20 below.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}
float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}
bool Approximately(float a, float b) {
    // The tolerance is absolute up to magnitude 1 and relative beyond it.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float dist = glm::length(delta);
    // The second test matters for a negative maxDistance, where coinciding points would otherwise
    // divide by zero.
    if (dist <= maxDistance || dist < 1e-12f) {
        return target;
    }
    return current + delta / dist * maxDistance;
}
Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
Vector3 Normalized(const Vector3& v) {
    const float len = glm::length(v);
    return len < Epsilon ? Vector3(0) : v / len;
}

} // namespace Engine::Math
