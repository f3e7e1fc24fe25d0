#pragma once
// ComponentCast<T>(component): dynamic_cast for components, without its cost in hot loops.
//
// Every component type gets a small per-type index when its first instance is attached. The
// first cast from a given component type to T does the real dynamic_cast and remembers the
// pointer adjustment it found (or that there is none); every later cast of that pair is a table
// read. The adjustment from one subobject to another is fixed for a complete type, so the cache
// holds for interfaces (T need not derive from Component) and for multiple inheritance alike.
//
//   if (auto* handler = ComponentCast<ITriggerHandler>(component)) handler->OnTriggerEnter(other);

#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace Engine {

namespace ComponentCastDetail {
inline constexpr std::ptrdiff_t Unknown = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::ptrdiff_t NotA = Unknown + 1;
} // namespace ComponentCastDetail

template <class T> [[nodiscard]] T* ComponentCast(Component* component) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Component>) {
        return component;
    } else {
        if (component == nullptr) {
            return nullptr;
        }
        // One table per target type: dynamic type index -> adjustment.
        static std::vector<std::ptrdiff_t> adjustments;
        const std::uint32_t type = component->DynamicTypeIndex();
        if (type >= adjustments.size()) {
            adjustments.resize(type + 1, ComponentCastDetail::Unknown);
        }
        std::ptrdiff_t& adjustment = adjustments[type];
        char* base = reinterpret_cast<char*>(component);
        if (adjustment == ComponentCastDetail::Unknown) {
            auto* cast = dynamic_cast<Plain*>(component);
            adjustment = cast == nullptr ? ComponentCastDetail::NotA : reinterpret_cast<char*>(cast) - base;
        }
        if (adjustment == ComponentCastDetail::NotA) {
            return nullptr;
        }
        return reinterpret_cast<Plain*>(base + adjustment);
    }
}

template <class T> [[nodiscard]] const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

} // namespace Engine
