#include "Ragdoll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Velmora::Game::Pin {

void Ragdoll::Collect(Engine::Transform& model, Engine::Animator* animator) {
    m_Animator = animator;
    if (!loose_) {
        loose_ = gameObject().AddComponent<PlanarRagdoll>();
    }
    loose_->limbs = limbs;
    loose_->layer = layer;
    loose_->topple = topple;
    loose_->Fit(model, animator);
    m_Colliders = loose_->Colliders();
    m_Rigidbodies = loose_->Bodies();
    if (m_bEnabled) { // fell before the model had loaded: it arrives loose
        loose_->Enable(Engine::Math::Zero);
    }
}

void Ragdoll::Enable(const Engine::Vector3& velocity) {
    if (m_bEnabled) {
        return;
    }
    if (loose_) {
        loose_->Enable(velocity);
    } else if (m_Animator) {
        m_Animator->SetEnabled(false); // no model yet: nothing to loosen, but no animation either
    }
    m_bEnabled = true;
}

void Ragdoll::Disable() {
    if (loose_) {
        loose_->Disable();
    }
    m_bEnabled = false;
}

} // namespace Velmora::Game::Pin
