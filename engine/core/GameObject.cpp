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
    (void)component->DynamicTypeIndex(); // fully built now: its most derived type is known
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

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->Parent();
    const bool active = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    if (active == activeInHierarchy_) {
        return; // the subtree below depends on nothing else that changed
    }
    activeInHierarchy_ = active;
    for (Transform* child : transform_->children_) {
        child->gameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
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
