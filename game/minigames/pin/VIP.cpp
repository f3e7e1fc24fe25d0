/*
 * Builds the VIP's skin from a prefab and drives her poses through the movement controller.
 * ReplaceVip creates the skin, but its animator exists only after the model has loaded, so Update
 * polls for it and hands it over once. Dancing and dying can be requested from outside at any
 * time; the death flag carries a death across that wait.
 */
#include "VIP.h"

#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "game/toolkit/LocalizeTextMaster.h"

namespace Velmora::Game::Pin {

using Animation = CharacterPhysics::AnimatorState;

void VIP::Awake() {
    for (const auto& base : m_BaseSkins) {
        if (base) {
            base->SetActive(false);
        }
    }
    ReplaceVip();
    if (m_HelpMessage) {
        m_HelpMessage->SetText(LocalizeTextMaster::Get("PIN_HELP"));
    }
}

void VIP::Update() {
    if (animatorHandedOver_ || !m_SkinController || !m_CharacterPhysics) {
        return;
    }
    if (Engine::Animator* animator = m_SkinController->GetAnimator()) {
        m_CharacterPhysics->Setup(animator);
        // The state set before the model existed.
        m_CharacterPhysics->SetAnimationState(m_bDead ? Animation::Dead : Animation::Idle);
        animatorHandedOver_ = true;
    }
}

// Any earlier skin is destroyed first, and the handover flag is cleared so that Update passes on
// the new skin's animator. With no registered template she is left without a skin.
void VIP::ReplaceVip() {
    if (m_SkinController) {
        Engine::World::Destroy(m_SkinController->gameObject());
        m_SkinController.Reset();
    }
    animatorHandedOver_ = false;
    if (m_SkinTemplate.empty() || !Engine::Prefabs::Has(m_SkinTemplate)) {
        return;
    }
    Engine::GameObject& skin = Engine::Instantiate(Engine::Prefabs::Get(m_SkinTemplate));
    auto* controller = skin.GetComponent<SkinController>();
    if (controller == nullptr) {
        return;
    }
    controller->Init(m_SkinParent.Get(), m_RuntimeAnimatorController, Engine::Layers::Default);
    // Must follow Init, which resets the local rotation and would undo this half turn.
    skin.transform().Rotate({0, 180, 0});
    // The skin hides its rope on waking, so it is shown again here, after the skin has been
    // activated.
    if (controller->rope) {
        controller->rope->gameObject().SetActive(true);
    }
    m_SkinController = controller;
}

void VIP::HideMessage() {
    if (m_MessageAnimator) {
        m_MessageAnimator->SetActive(false);
    }
}

void VIP::PlayDance() {
    if (m_SkinController && m_SkinController->rope) {
        m_SkinController->rope->Unlock();
    }
    if (m_CharacterPhysics) {
        // Automatic animation is switched off first so that movement does not replace the dance.
        m_CharacterPhysics->SetAutoAnimationEnabled(false);
        m_CharacterPhysics->SetAnimationState(Animation::Dance);
    }
}

void VIP::PlayDie() {
    // Recorded before anything else: if the model is still loading, Update reads it later and
    // starts her in the dead pose.
    m_bDead = true;
    HideMessage();
    if (m_CharacterPhysics) {
        m_CharacterPhysics->SetAnimationState(Animation::Dead);
        m_CharacterPhysics->Die();
    }
}

} // namespace Velmora::Game::Pin
