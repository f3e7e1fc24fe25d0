#pragma once
// Component: behaviour attached to a GameObject.
//
// Lifecycle (driven by the World, never call these yourself):
//   Awake      once, when the object is first active in the hierarchy (at once on AddComponent,
//              or after the whole tree is built when created by a scene builder or a prefab)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before the component's first FixedUpdate or Update
//   FixedUpdate, Update, LateUpdate   while active and enabled, in creation order
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed
// An exception thrown from any of these is logged at error level and ends that call only.

#include "engine/core/Object.h"

#include <cstdint>

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
    [[nodiscard]] Transform& transform() const;

    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const;

    // Convenience lookups on the owning object (see GameObject).
    template <class T> [[nodiscard]] T* GetComponent() const;

    // A small number naming this component's most derived type (the same for every instance of
    // it); what ComponentCast keys its cache on.
    [[nodiscard]] std::uint32_t DynamicTypeIndex() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr; // the owner; outlives its components
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;             // OnEnable ran and OnDisable has not yet
    mutable std::uint32_t dynamicType_ = 0; // 0: not looked up yet
};

} // namespace Engine
