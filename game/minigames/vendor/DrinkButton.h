#pragma once
// One drink button of the machine's panel: a click plays a medium haptic impact and asks its
// can to drop with this drink's colour (the can ignores it until the buttons are active). The
// element's Engine::Button takes the pointer's down, up and drag events.
//
//   auto& drink = element.AddComponent<Vendor::DrinkButton>();
//   drink.can = can; drink.canColor = Vendor::Can::CanColor::Blue;

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/minigames/vendor/Can.h"

namespace Velmora::Game::Vendor {

class DrinkButton : public Engine::Component {
public:
    // Content.
    Engine::Ref<Can> can;
    Can::CanColor canColor = Can::CanColor::Blue;

    void Awake() override;
    void OnClick();
};

} // namespace Velmora::Game::Vendor
