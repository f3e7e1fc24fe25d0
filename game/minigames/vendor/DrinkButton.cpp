/*
 * Awake reuses or adds the element's Button and routes its clicks to OnClick, which gives haptic
 * feedback even when no can is set or DropDown ignores the press.
 */
#include "DrinkButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/services/HapticManager.h"

namespace Velmora::Game::Vendor {

void DrinkButton::Awake() {
    auto* button = gameObject().GetComponent<Engine::Button>();
    if (button == nullptr) {
        button = &gameObject().AddComponent<Engine::Button>();
    }
    button->OnClickAsObservable().Subscribe([this] { OnClick(); }).AddTo(*this);
}

void DrinkButton::OnClick() {
    HapticManager::ImpactMedium();
    if (can) {
        can->DropDown(canColor);
    }
}

} // namespace Velmora::Game::Vendor
