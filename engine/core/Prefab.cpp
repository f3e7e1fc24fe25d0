/*
 * Stores prefabs by name in a shared sorted map and runs their build functions to create object
 * trees.
 */
#include "Prefab.h"

#include "engine/core/World.h"

#include <map>
#include <stdexcept>

namespace Engine {
namespace {
std::map<std::string, Prefab, std::less<>>& Registry() {
    static std::map<std::string, Prefab, std::less<>> registry;
    return registry;
}
} // namespace

GameObject& Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    World::BuildScope scope;
    // Built as a root first, the prefab's placement counts as world space, and SetParent then
    // keeps it there under the parent.
    GameObject& root = prefab.build(worldPositionStays ? nullptr : parent);
    if (worldPositionStays && parent != nullptr) {
        root.transform().SetParent(parent, true);
    }
    return root;
}

GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    World::BuildScope scope;
    GameObject& root = prefab.build(parent);
    // Replaces the root's own position and rotation with world values; its scale stays as built.
    root.transform().SetPositionAndRotation(position, rotation);
    return root;
}

void Prefabs::Register(Prefab prefab) {
    // A copy serves as the key, so the stored prefab keeps its name. Registering a name again
    // replaces the earlier prefab.
    std::string name = prefab.name;
    Registry()[std::move(name)] = std::move(prefab);
}

bool Prefabs::Has(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

const Prefab& Prefabs::Get(std::string_view name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        throw std::out_of_range("Prefab '" + std::string(name) + "' is not registered");
    }
    return it->second;
}

std::vector<std::string> Prefabs::Names() {
    std::vector<std::string> names;
    for (auto& [name, prefab] : Registry()) {
        names.push_back(name);
    }
    return names;
}

void Prefabs::Reset() {
    Registry().clear();
}

} // namespace Engine
