#pragma once
// GameObject: a named node of a scene with a Transform and any number of components.
//
// Create objects through World::CreateGameObject (or a Prefab); the World owns them.
//
//   GameObject& go = World::CreateGameObject("Girl", &parentTransform);
//   auto& face = go.AddComponent<FaceController>();
//   go.SetActive(false);
//
// Lookups return nullptr (or an empty list) when nothing matches. T may be an interface that
// components implement alongside Component. Results are valid until the end of the frame.

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class GameObject : public Object {
public:
    ~GameObject() override;

    [[nodiscard]] Transform& transform() const { return *transform_; }

    template <class T, class... Args>
    requires std::is_base_of_v<Component, T> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T> [[nodiscard]] T* GetComponent() const {
        for (auto& c : components_) {
            if (c->IsDestroying()) {
                continue;
            }
            if (auto* t = ComponentCast<T>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // Depth first in sibling order, starting with this object. Inactive objects are skipped
    // unless includeInactive.
    template <class T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        return GetComponentInTree<T>(*this, includeInactive);
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInTree(*this, includeInactive, out);
        return out;
    }
    // This object, then its parents up to the root.
    template <class T> [[nodiscard]] T* GetComponentInParent() const {
        for (const Transform* t = transform_; t != nullptr; t = t->Parent()) {
            if (auto* found = t->gameObject().template GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // All components, including the Transform, in the order they were added.
    [[nodiscard]] std::vector<Component*> Components() const;

    [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every parent active; kept up to date as activity and parents change.
    [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    [[nodiscard]] const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int Layer() const { return layer_; }
    void SetLayer(int layer);

    // Name of the scene the object belongs to ("DontDestroyOnLoad" for survivors).
    [[nodiscard]] const std::string& SceneName() const;

private:
    friend class World;
    friend class Transform;
    GameObject() = default;
    void Attach(std::unique_ptr<Component> component);
    // Recomputes activeInHierarchy_ from the parent's, down the subtree while it changes.
    void RefreshActiveInHierarchy();

    template <class T> void AppendComponents(std::vector<T*>& out) const {
        for (auto& c : components_) {
            if (c->IsDestroying()) {
                continue;
            }
            if (auto* t = ComponentCast<T>(c.get())) {
                out.push_back(t);
            }
        }
    }
    template <class T> static T* GetComponentInTree(const GameObject& go, bool includeInactive) {
        if (!includeInactive && !go.ActiveInHierarchy()) {
            return nullptr;
        }
        if (auto* found = go.GetComponent<T>()) {
            return found;
        }
        for (Transform* child : go.transform_->children_) {
            if (auto* found = GetComponentInTree<T>(child->gameObject(), includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    static void CollectInTree(const GameObject& go, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !go.ActiveInHierarchy()) {
            return;
        }
        go.AppendComponents(out);
        for (Transform* child : go.transform_->children_) {
            CollectInTree(child->gameObject(), includeInactive, out);
        }
    }

    std::vector<std::unique_ptr<Component>> components_; // [0] is the Transform
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int scene_ = 0; // index into the World's scenes
};

template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

} // namespace Engine
