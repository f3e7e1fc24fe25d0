#pragma once
// The pouring view's back button: Show() activates it and plays "in"; Hide() plays "out",
// whose end event "OnOutFinish" deactivates it.

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"
#include "engine/ui/Button.h"

namespace Velmora::Game::PourDrinks {

class BackButton : public Engine::Component, public Engine::IAnimationEventHandler {
public:
    // Content.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Animator> animator;

    void Show();
    void Hide();
    void OnOutFinish();
    [[nodiscard]] Engine::Observable<Engine::Unit> OnClickAsObservable() const;

    void OnAnimationEvent(const Engine::AnimationEvent& e) override;
};

} // namespace Velmora::Game::PourDrinks
