#include "CameraObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/time/FrameLoop.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Entries leave in OnDisable, which runs before any component is destroyed.
std::vector<CameraObstacle*>& Registry() {
    static bool resetRegistered = false;
    static std::vector<CameraObstacle*> live;
    if (!resetRegistered) {
        resetRegistered = true;
        FrameLoop::RegisterReset([] { live.clear(); });
    }
    return live;
}
} // namespace

Vector3 CameraObstacle::WorldCenter() const {
    return transform().TransformPoint(center);
}

const std::vector<CameraObstacle*>& CameraObstacle::Live() {
    return Registry();
}

void CameraObstacle::OnEnable() {
    Registry().push_back(this);
}

void CameraObstacle::OnDisable() {
    std::erase(Registry(), this);
}

namespace CameraPaths {

Vector3 KeepOutside(const Vector3& p, const Vector3& direction, const Vector3& center, float radius) {
    const Vector3 w = p - center;
    const float inside = radius * radius - glm::dot(w, w);
    if (inside <= 0.0f) {
        return p;
    }
    const float length = glm::length(direction);
    const Vector3 d = length > 1e-6f ? direction / length : Vector3(0, 0, 1);
    // Sideways from the move, away from the centre; a move straight through the centre goes over it.
    Vector3 side = w - d * glm::dot(w, d);
    if (glm::dot(side, side) < 1e-8f) {
        side = Vector3(0, 1, 0) - d * d.y;
        if (glm::dot(side, side) < 1e-8f) {
            side = Vector3(1, 0, 0) - d * d.x;
        }
    }
    side = glm::normalize(side);
    // |w + s * side| = radius, the positive root.
    const float a = glm::dot(w, side);
    const float s = -a + std::sqrt(std::max(0.0f, a * a + inside));
    return p + side * s;
}

} // namespace CameraPaths

} // namespace Engine
