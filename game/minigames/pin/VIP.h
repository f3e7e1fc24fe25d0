#pragma once
// The VIP: the girl tied with a rope under a help balloon, waiting for the bodyguard. She is an
// encounter of type Vip; the battle rules make her dance (rescued) or die (stabbed).
//
// Content sets the skin template (a prefab holding a SkinController), its mount, the animation
// controller, the movement controller on her body, and the balloon with its 3D label, which
// shows the localized "PIN_HELP".

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/WorldLabel.h"
#include "game/minigames/pin/PinObject.h"
#include "game/minigames/pin/SkinController.h"
#include "game/toolkit/CharacterPhysics.h"

#include <memory>
#include <string>
#include <vector>

namespace Velmora::Game::Pin {

class VIP : public IPinObject {
public:
    // Content.
    Engine::Ref<Engine::Transform> m_SkinParent;
    std::shared_ptr<const Engine::AnimatorController> m_RuntimeAnimatorController;
    std::vector<Engine::Ref<Engine::GameObject>> m_BaseSkins;
    std::string m_SkinTemplate; // prefab
    Engine::Ref<CharacterPhysics> m_CharacterPhysics;
    Engine::Ref<Engine::GameObject> m_MessageAnimator; // the help balloon
    Engine::Ref<Engine::WorldLabel> m_HelpMessage;

    // Run time.
    Engine::Ref<SkinController> m_SkinController;
    bool m_bDead = false;

    void Awake() override;
    void Update() override;

    [[nodiscard]] ObjectType GetObjectType() const override { return ObjectType::Vip; }
    void Pause() override {}
    void ReplaceVip();
    void HideMessage();
    void PlayDance();
    void PlayDie();
    [[nodiscard]] bool CanDie() const { return !m_bDead; }
    [[nodiscard]] bool IsDead() const { return m_bDead; }

private:
    bool animatorHandedOver_ = false;
};

} // namespace Velmora::Game::Pin
