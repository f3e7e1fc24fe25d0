#include "ModelController.h"

#include "engine/core/Prefab.h"
#include "engine/rx/FrameScheduler.h"
#include "game/room/SkinMaster.h"
#include "game/toolkit/AnimationEventTrigger.h"
#include "game/toolkit/TransformExtensions.h"

namespace Velmora {

void ModelController::SetSkin(const std::string& skinName) {
    if (skinParent) {
        TransformExtensions::DestroyAllChildren(*skinParent);
    }
    // The old model lingers until the end of the frame; nothing may drive it meanwhile.
    animator_.Reset();
    model_.Reset();

    const SkinData* skin = SkinMasterPack::Get().Get(skinName);
    if (skin == nullptr) {
        return;
    }

    Engine::GameObject& copy =
        Engine::Instantiate(Engine::Prefabs::Get(skin->modelTemplate), skinParent.Get());
    model_ = copy;
    animator_ = copy.GetComponent<Engine::Animator>();
    if (Engine::Animator* anim = animator_.Get()) {
        anim->SetController(animCtrl);
        anim->applyRootMotion = applyRootMotion;
    }

    // The model may outlive this controller (the anchor can sit elsewhere), so the listener
    // holds a handle rather than `this`.
    auto& trigger = copy.AddComponent<AnimationEventTrigger>();
    trigger.AddEventListener([self = Engine::Ref<ModelController>(this)](const std::string& eventName) {
        if (ModelController* controller = self.Get()) {
            controller->OnAnimationEvent(eventName);
        }
    });

    // Emitted a frame late so that a scene component starting after this one still hears it.
    Engine::FrameScheduler::Post([self = Engine::Ref<ModelController>(this)] {
        if (ModelController* controller = self.Get()) {
            controller->onSkinLoaded.OnNext();
        }
    });
}

void ModelController::PlayAnimation(const std::string& stateName, float fadeDuration) {
    Engine::Animator* anim = animator_.Get();
    if (anim == nullptr) {
        return;
    }
    anim->SetEnabled(true);
    if (fadeDuration > 0.0f) {
        anim->CrossFadeInFixedTime(stateName, fadeDuration);
    } else {
        anim->Play(stateName, 0.0f);
    }
}

void ModelController::StopAnimation() {
    SetAnimatorEnable(false);
}

void ModelController::SetAnimatorEnable(bool enable) {
    if (Engine::Animator* anim = animator_.Get()) {
        anim->SetEnabled(enable);
    }
}

Engine::Observable<Engine::Unit> ModelController::OnSkinLoadedAsObservable() const {
    return onSkinLoaded.AsObservable();
}

void ModelController::OnAnimationEvent(const std::string& eventName) {
    if (eventName == "Disable") {
        SetAnimatorEnable(false);
    }
}

Engine::GameObject* ModelController::model() const {
    return model_.Get();
}

} // namespace Velmora
