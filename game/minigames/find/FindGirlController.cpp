/*
 * Keeps the looking-around animation in step with the content flag.
 */
#include "FindGirlController.h"

namespace Velmora::Game::Find {

void FindGirlController::Start() {
    // Subscribed before the base Start, so a skin-loaded event raised during that call still
    // reaches the handler.
    OnSkinLoadedAsObservable()
        .Subscribe([this] {
            if (Engine::Animator* own = animator()) {
                own->SetBool("look_around", lookAround);
            }
        })
        .AddTo(*this);
    GirlController::Start();
}

void FindGirlController::StopLookAround() {
    if (Engine::Animator* own = animator()) {
        own->SetBool("look_around", false);
    }
}

} // namespace Velmora::Game::Find
