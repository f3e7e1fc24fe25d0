#pragma once
// A pin character's look: a template holding a boy or girl model controller (which loads the
// saved skin when it starts), an optional gun prop and rope, and the ragdoll. Once the model
// has loaded, the first animator below it takes `animCtrl` (the integer "state" machine), the
// whole skin moves to `layer`, the rope is tied on under the model's "Spine" and the ragdoll
// fits the limbs.
//
//   auto& skin = Instantiate(Prefabs::Get(m_SkinTemplate)).GetComponent<SkinController>();
//   skin->Init(m_SkinParent.Get(), m_RuntimeAnimatorController, Layers::NameToLayer("Player"));
//   if (Animator* a = skin->GetAnimator()) ...     // null until the model has loaded

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/minigames/pin/Ragdoll.h"
#include "game/minigames/pin/StageObjects.h"
#include "game/toolkit/ModelController.h"

#include <memory>

namespace Velmora::Game::Pin {

class SkinController : public Engine::Component {
public:
    // Content.
    Engine::Ref<ModelController> modelCtrl;
    Engine::Ref<Engine::GameObject> _gun;
    Engine::Ref<Ragdoll> ragdoll;
    Engine::Ref<Rope> rope;

    // Run time.
    Engine::Ref<Engine::Animator> animator;
    std::shared_ptr<const Engine::AnimatorController> animCtrl;
    int layer = -1;

    void Awake() override;
    void Init(Engine::Transform* parent, std::shared_ptr<const Engine::AnimatorController> controller,
              int layer);
    void SetGunActive(bool active);
    [[nodiscard]] Engine::Animator* GetAnimator() const { return animator.Get(); }

private:
    void OnSkinLoaded();
};

} // namespace Velmora::Game::Pin
