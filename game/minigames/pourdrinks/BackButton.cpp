/*
 * Shows and hides the button with animations, and exposes its clicks as an observable. Hiding
 * normally ends in the animation's event; without an animator or while inactive there is nothing
 * to wait for, so it deactivates directly.
 */
#include "BackButton.h"

#include "engine/core/GameObject.h"

namespace Velmora::Game::PourDrinks {

void BackButton::Show() {
    gameObject().SetActive(true);
    if (animator) {
        animator->Play("in");
    }
}

void BackButton::Hide() {
    if (animator && gameObject().ActiveInHierarchy()) {
        animator->Play("out");
    } else {
        OnOutFinish();
    }
}

void BackButton::OnOutFinish() {
    gameObject().SetActive(false);
}

Engine::Observable<Engine::Unit> BackButton::OnClickAsObservable() const {
    return button->OnClickAsObservable();
}

void BackButton::OnAnimationEvent(const Engine::AnimationEvent& e) {
    if (e.name == "OnOutFinish") {
        OnOutFinish();
    }
}

} // namespace Velmora::Game::PourDrinks
