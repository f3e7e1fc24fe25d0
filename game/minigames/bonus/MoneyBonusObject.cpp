#include "MoneyBonusObject.h"

#include "engine/async/Routines.h"
#include "engine/core/World.h"

namespace Velmora::Bonus::Scripts {

void MoneyBonusObject::OnMoneyGot() {
    if (particle) {
        particle->SetActive(true);
    }
    if (renderer) {
        renderer->SetEnabled(false);
    }
    // Owned by the pick-up's object, so the call is dropped if the object goes first.
    Engine::GameObject& self = gameObject();
    Engine::Routines::DelayCall(self, BurstSeconds, [target = Engine::Ref<Engine::GameObject>(self)] {
        if (target) {
            Engine::World::Destroy(*target);
        }
    });
}

} // namespace Velmora::Bonus::Scripts
