#include "AnimationCurve.h"

namespace Engine {
namespace {
Vector4 ToVector(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion ToQuaternion(const Vector4& v) {
    return glm::normalize(Quaternion(v.w, v.x, v.y, v.z));
}
} // namespace

void RotationCurve::AddKey(float time, const Quaternion& rotation) {
    curve_.AddKey(time, ToVector(glm::normalize(rotation)));
    // Keep every key in the hemisphere of its predecessor, so blending the components takes the
    // short way round (q and -q are the same rotation).
    curve_.EditValues([](std::vector<Vector4>& values) {
        for (std::size_t i = 1; i < values.size(); ++i) {
            if (glm::dot(values[i], values[i - 1]) < 0.0f) {
                values[i] = -values[i];
            }
        }
    });
}

Quaternion RotationCurve::Evaluate(float time) const {
    const auto& values = curve_.Values();
    if (values.empty()) {
        return Math::Identity();
    }
    std::size_t i = 0;
    float f = 0.0f;
    if (!curve_.Locate(time, i, f)) {
        return ToQuaternion(time <= curve_.FirstTime() ? values.front() : values.back());
    }
    switch (interpolation) {
    case Interpolation::Constant:
        return ToQuaternion(values[i]);
    case Interpolation::Linear:
        return Math::SlerpUnclamped(ToQuaternion(values[i]), ToQuaternion(values[i + 1]), f);
    case Interpolation::Smooth:
        break;
    }
    return ToQuaternion(curve_.Evaluate(time));
}

} // namespace Engine
