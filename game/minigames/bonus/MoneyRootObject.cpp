/*
 * Turns an index, from an animation event or a direct call, into collecting one pick-up of a list,
 * which then runs its own burst and removal.
 */
#include "MoneyRootObject.h"

#include "engine/platform/Log.h"

#include <string>

namespace Velmora::Bonus::Scripts {

void MoneyRootObject::MoneyGet(int num) {
    // With three pick-ups, 0 to 2 pass, while 3 and -1 are logged.
    if (num < 0 || static_cast<std::size_t>(num) >= bonusObjects.size()) {
        Engine::Log::Warning("MoneyRootObject \"" + gameObject().name + "\": no pick-up " +
                             std::to_string(num) + " of " + std::to_string(bonusObjects.size()));
        return;
    }
    if (MoneyBonusObject* pickUp = bonusObjects[static_cast<std::size_t>(num)].Get()) {
        pickUp->OnMoneyGot();
    }
}

void MoneyRootObject::OnAnimationEvent(const Engine::AnimationEvent& event) {
    if (event.name == "MoneyGet") {
        MoneyGet(event.intParameter);
    }
}

} // namespace Velmora::Bonus::Scripts
