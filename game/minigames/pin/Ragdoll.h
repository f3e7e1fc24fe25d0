#pragma once
// The loose body of a fallen character. The skin's model is built at run time, so the limbs
// are fitted once it exists (Collect): each bone named in `bones` gets a kinematic rigid body
// and a capsule collider, switched off. Enable(velocity) stops the animator, switches the
// colliders on and hands the bodies to the simulation with an impulse of velocity x mass;
// Disable() makes them kinematic again.
//
//   ragdoll.bones = {"Hips"};        // content: one body for the whole figure
//   ragdoll.Collect(model);          // once the model has loaded (SkinController does it)
//   ragdoll.Enable({1.5f, 2, 0});    // he topples

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace Velmora::Game::Pin {

class Ragdoll : public Engine::Component {
public:
    // Content.
    std::vector<std::string> bones{"Hips"};
    // Each limb's capsule, in the bone's space (the default fits the whole figure on "Hips").
    float limbRadius = 0.22f;
    float limbLength = 1.5f;
    Engine::Vector3 limbCenter{0, 0.15f, 0};
    int layer = -1; // physics layer of the limbs; -1 keeps the bone's

    // Run time.
    Engine::Ref<Engine::Animator> m_Animator;
    std::vector<Engine::Ref<Engine::Collider>> m_Colliders;
    std::vector<Engine::Ref<Engine::Rigidbody>> m_Rigidbodies;
    bool m_bEnabled = false;

    void Collect(Engine::Transform& model, Engine::Animator* animator);
    // Only once until disabled.
    void Enable(const Engine::Vector3& velocity);
    void Disable();
};

} // namespace Velmora::Game::Pin
