#pragma once
// A character in a scene: loads the chosen skin's model under a fixed anchor and drives its
// animation by state name.
//
//   boy.SetSkin("boy_02");                      // replaces the model; emits one frame later
//   boy.OnSkinLoadedAsObservable().Subscribe([this] { boy->PlayAnimation("Idle", 0); }).AddTo(*this);
//   boy.PlayAnimation("Talking", 0.25f);        // cross-fade over 0.25 s
//
// Without a loaded model (no skin yet, or a skin the catalogue does not know) every animation
// call does nothing.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"

#include <memory>
#include <string>

namespace Velmora {

class ModelController : public Engine::Component {
public:
    // Content.
    std::shared_ptr<const Engine::AnimatorController> animCtrl;
    Engine::Ref<Engine::Transform> skinParent;
    bool applyRootMotion = true;

    // Destroys the anchor's children, builds the skin's model template under it, gives its root
    // animator `animCtrl`, relays its animation events to OnAnimationEvent and emits
    // OnSkinLoadedAsObservable one frame later. An unknown skin leaves the anchor empty.
    void SetSkin(const std::string& skinName);
    // Enables the animator; a fade above 0 cross-fades in fixed time, else jumps to the state's start.
    void PlayAnimation(const std::string& stateName, float fadeDuration);
    // Disables the animator: the model freezes in its current pose.
    void StopAnimation();
    void SetAnimatorEnable(bool enable);
    [[nodiscard]] Engine::Observable<Engine::Unit> OnSkinLoadedAsObservable() const;

    // Named events of the model's clips. The base reacts to "Disable" (freezes the model).
    virtual void OnAnimationEvent(const std::string& eventName);

    // The animator of the loaded model (null before a skin is loaded).
    [[nodiscard]] Engine::Animator* animator() const { return animator_.Get(); }
    // The root of the loaded model (null before a skin is loaded).
    [[nodiscard]] Engine::GameObject* model() const;

    // Content: follow later changes of the saved skin (boy and girl controllers).
    bool updateSkinAutomatically = false;

protected:
    Engine::Ref<Engine::Animator> animator_;
    Engine::Subject<Engine::Unit> onSkinLoaded;

private:
    Engine::Ref<Engine::GameObject> model_;
};

} // namespace Velmora
