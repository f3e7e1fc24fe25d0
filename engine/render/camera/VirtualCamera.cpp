/*
 * Keeps the list of enabled virtual cameras and places each one from its targets. Enabling a
 * camera or changing its priority takes the next number from a shared counter, which lets equal
 * priorities be ordered by recency.
 */
#include "VirtualCamera.h"

#include "engine/core/GameObject.h"
#include "engine/time/FrameLoop.h"

#include <algorithm>

namespace Engine {
namespace {
// Entries leave in OnDisable, which runs before any component is destroyed.
struct Registry {
    std::vector<VirtualCamera*> live;
    std::uint64_t nextStamp = 1;
};

Registry& R() {
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        FrameLoop::RegisterReset([] { R() = Registry{}; });
    }
    static Registry registry;
    return registry;
}
} // namespace

void VirtualCamera::SetPriority(int priority) {
    // Setting the same priority again does not raise the camera above its equals.
    if (priority != priority_) {
        priority_ = priority;
        raised_ = R().nextStamp++;
    }
}

// Follows before aiming, because the look direction is measured from the camera's new position.
void VirtualCamera::UpdatePlacement() {
    Transform& self = transform();
    if (Transform* target = follow.Get()) {
        self.SetPosition(target->Position() + followOffset);
    }
    if (Transform* target = lookAt.Get()) {
        const Vector3 direction = target->Position() + lookAtOffset - self.Position();
        // A target at the camera's own position gives no direction, so the rotation is kept.
        if (glm::dot(direction, direction) > Math::Epsilon * Math::Epsilon) {
            self.SetRotation(Math::LookRotation(direction));
        }
    }
}

CameraPose VirtualCamera::Pose() const {
    return {transform().Position(), transform().Rotation(), fieldOfView};
}

const std::vector<VirtualCamera*>& VirtualCamera::Live() {
    return R().live;
}

void VirtualCamera::OnEnable() {
    raised_ = R().nextStamp++;
    R().live.push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(R().live, this);
}

} // namespace Engine
