#include "Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    World::OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_->ActiveInHierarchy();
}

} // namespace Engine
