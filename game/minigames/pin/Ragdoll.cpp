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
        // The figure falls over in the plane of the stage; it never rolls towards the camera.
        body->constraints = Engine::RigidbodyConstraints::FreezePositionZ |
                            Engine::RigidbodyConstraints::FreezeRotationX |
                            Engine::RigidbodyConstraints::FreezeRotationY;
        body->angularDrag = 2.0f;
        auto* collider = limb.GetComponent<Engine::Collider>();
        if (collider == nullptr) {
            auto& capsule = limb.AddComponent<Engine::CapsuleCollider>();
            capsule.radius = limbRadius;
            capsule.height = limbLength;
            capsule.center = limbCenter;
            collider = &capsule;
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
