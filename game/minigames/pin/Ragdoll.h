#pragma once
// The loose body of a fallen character. The skin's model is built at run time, so the limbs
// are fitted once it exists (Collect): each limb content names gets a small body, a capsule and a
// hinge to the limb above it, all switched off (PlanarRagdoll does the work). Enable(velocity)
// stops the animator, switches the colliders on and hands the limbs to the simulation, moving as
// the animation moved them plus `velocity`; Disable() takes them back.
//
//   ragdoll.limbs = CharacterLimbs();  // content: the skeleton's limb bones
//   ragdoll.Collect(model, animator);  // once the model has loaded (SkinController does it)
//   ragdoll.Enable({1.5f, 2, 0});      // he topples

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/toolkit/PlanarRagdoll.h"

#include <vector>

namespace Velmora::Game::Pin {

class Ragdoll : public Engine::Component {
public:
    // Content.
    std::vector<RagdollLimb> limbs;
    int layer = -1;      // physics layer of the limbs; -1 keeps the bones'
    float topple = 0.0f; // see PlanarRagdoll::topple

    // Run time.
    Engine::Ref<Engine::Animator> m_Animator;
    std::vector<Engine::Ref<Engine::Collider>> m_Colliders;
    std::vector<Engine::Ref<Engine::Rigidbody>> m_Rigidbodies;
    bool m_bEnabled = false;

    void Collect(Engine::Transform& model, Engine::Animator* animator);
    // Only once until disabled.
    void Enable(const Engine::Vector3& velocity);
    void Disable();
    // Loose and every limb asleep.
    [[nodiscard]] bool IsResting() const { return loose_ && loose_->IsResting(); }

private:
    Engine::Ref<PlanarRagdoll> loose_;
};

} // namespace Velmora::Game::Pin
