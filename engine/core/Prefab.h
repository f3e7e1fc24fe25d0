#pragma once
// Prefab: a named factory for an object tree. Where a scene would copy a hidden template
// object, content registers a prefab that builds the same thing.
//
//   Prefabs::Register({"Coin", [](Transform* parent) -> GameObject& { ... }});
//   GameObject& coin = Instantiate(Prefabs::Get("Coin"), &root);
//
// The build runs inside a BuildScope: Awake/OnEnable of the new tree run after it is complete
// and placed, before Instantiate returns.

#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct Prefab {
    std::string name;
    // Builds the tree as a child of parent (nullptr: a root) with its local placement.
    std::function<GameObject&(Transform* parent)> build;
};

// With worldPositionStays false (the default) the prefab's placement is local to the parent;
// with true it is kept in world space.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

class Prefabs {
public:
    static void Register(Prefab prefab);
    [[nodiscard]] static bool Has(std::string_view name);
    // Throws std::out_of_range naming the prefab when unknown.
    [[nodiscard]] static const Prefab& Get(std::string_view name);
    [[nodiscard]] static std::vector<std::string> Names();
    static void Reset();
};

} // namespace Engine
