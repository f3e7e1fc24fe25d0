/*
 * Gives components a cached number for their concrete type and reports changes of their enabled
 * flag to the World.
 */
#include "Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <typeindex>
#include <unordered_map>

namespace Engine {

Component::~Component() = default;

std::uint32_t Component::DynamicTypeIndex() const {
    if (dynamicType_ == 0) {
        static std::unordered_map<std::type_index, std::uint32_t> indices;
        // Numbers start at 1 because 0 marks an unset cache. A first call inside a base
        // constructor would cache the base type's number.
        const auto [it, added] = indices.try_emplace(std::type_index(typeid(*this)),
                                                     static_cast<std::uint32_t>(indices.size() + 1));
        dynamicType_ = it->second;
    }
    return dynamicType_;
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again doesn't notify the World.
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
