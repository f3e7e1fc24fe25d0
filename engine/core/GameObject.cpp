#include "GameObject.h"

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace Engine {

GameObject::~GameObject() {
    // Components go before the object so their destroy listeners still see a live owner id.
    while (!components_.empty()) {
        components_.pop_back();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    World::OnAttached(ref);
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (auto& c : components_) {
        out.push_back(c.get());
    }
    return out;
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = transform_; t != nullptr; t = t->Parent()) {
        if (!t->gameObject().activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    World::OnActiveChanged(*this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::Count) {
        Log::Error("Layer " + std::to_string(layer) + " is out of range for '" + name + "'");
        return;
    }
    layer_ = layer;
}

const std::string& GameObject::SceneName() const {
    return World::SceneName(transform_->Root().gameObject().scene_);
}

} // namespace Engine
