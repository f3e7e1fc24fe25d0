#pragma once
// Vectors, quaternions, colours and the rotation conventions every other module relies on.
//
// Coordinates are left-handed: Y up, +Z forward, +X right. Angles are in degrees. An Euler
// rotation (x, y, z) is applied as z about Z, then x about X, then y about Y, so
// Euler(0, 90, 0) turns +Z into +X and Euler(90, 0, 0) turns +Z into -Y (looking down).
// EulerAngles() decomposes in the same order and returns each angle in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // From 0xRRGGBB (alpha 1) as artists write palettes.
    [[nodiscard]] static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                alpha};
    }
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }

    static const Color White;
    static const Color Black;
    static const Color Clear;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Yellow;
};

inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};
inline constexpr Color Color::Red{1, 0, 0, 1};
inline constexpr Color Color::Green{0, 1, 0, 1};
inline constexpr Color Color::Blue{0, 0, 1, 1};
inline constexpr Color Color::Yellow{1, 0.92f, 0.016f, 1};

namespace Math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1e-5f;

inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Back{0, 0, -1};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Down{0, -1, 0};
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Left{-1, 0, 0};
inline constexpr Vector3 Zero{0, 0, 0};
inline constexpr Vector3 One{1, 1, 1};

[[nodiscard]] Quaternion Identity();
[[nodiscard]] Quaternion Euler(float x, float y, float z);
[[nodiscard]] Quaternion Euler(const Vector3& degrees);
[[nodiscard]] Vector3 EulerAngles(const Quaternion& q);
[[nodiscard]] Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose +Z looks along forward with +Y as close to up as possible; identity for a zero forward.
[[nodiscard]] Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);
[[nodiscard]] Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Angle in degrees between two rotations, in [0, 180].
[[nodiscard]] float Angle(const Quaternion& a, const Quaternion& b);
[[nodiscard]] Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
[[nodiscard]] Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
[[nodiscard]] Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

[[nodiscard]] Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

[[nodiscard]] float Clamp(float value, float min, float max);
[[nodiscard]] float Clamp01(float value);
[[nodiscard]] float Lerp(float a, float b, float t);
[[nodiscard]] float LerpUnclamped(float a, float b, float t);
[[nodiscard]] float InverseLerp(float a, float b, float value);
// value wrapped into [0, length).
[[nodiscard]] float Repeat(float value, float length);
// Shortest signed difference from current to target in degrees, in (-180, 180].
[[nodiscard]] float DeltaAngle(float current, float target);
[[nodiscard]] float LerpAngle(float a, float b, float t);
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
[[nodiscard]] bool Approximately(float a, float b);
[[nodiscard]] Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
[[nodiscard]] Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
[[nodiscard]] Color Lerp(const Color& a, const Color& b, float t);
[[nodiscard]] float Distance(const Vector3& a, const Vector3& b);
[[nodiscard]] Vector3 Normalized(const Vector3& v); // zero stays zero

} // namespace Math
} // namespace Engine
