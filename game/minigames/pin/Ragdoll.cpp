#include "Ragdoll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Velmora::Game::Pin {

void Ragdoll::Collect(Engine::Transform& model, Engine::Animator* animator) {
    m_Animator = animator;
    m_Colliders.clear();
    m_Rigidbodies.clear();
    for (const std::string& name : bones) {
        Engine::Transform* bone = model.FindDeep(name);
        if (bone == nullptr) {
            continue;
        }
        Engine::GameObject& limb = bone->gameObject();
        if (layer >= 0) {
            limb.SetLayer(layer);
        }
        auto* body = limb.GetComponent<Engine::Rigidbody>();
        if (body == nullptr) {
            body = &limb.AddComponent<Engine::Rigidbody>();
        }
        body->isKinematic = true;
        auto* collider = limb.GetComponent<Engine::Collider>();
        if (collider == nullptr) {
            auto& sphere = limb.AddComponent<Engine::SphereCollider>();
            sphere.radius = limbRadius;
            sphere.center = {0, limbRadius * 0.6f, 0};
            collider = &sphere;
        }
        collider->SetEnabled(false);
        m_Rigidbodies.emplace_back(*body);
        m_Colliders.emplace_back(*collider);
    }
    m_bEnabled = false;
}

void Ragdoll::Enable(const Engine::Vector3& velocity) {
    if (m_bEnabled) {
        return;
    }
    if (m_Animator) {
        m_Animator->SetEnabled(false);
    }
    for (const auto& collider : m_Colliders) {
        if (collider) {
            collider->SetEnabled(true);
        }
    }
    for (const auto& body : m_Rigidbodies) {
        if (body) {
            body->isKinematic = false;
            body->AddForce(velocity * body->mass, Engine::ForceMode::Impulse);
        }
    }
    m_bEnabled = true;
}

void Ragdoll::Disable() {
    for (const auto& body : m_Rigidbodies) {
        if (body) {
            body->isKinematic = true;
        }
    }
    m_bEnabled = false;
}

} // namespace Velmora::Game::Pin
