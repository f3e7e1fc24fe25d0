/*
 * Calls EventSystem::Ensure on enabling, since that system delivers the relayed events.
 */
#include "PointerTrigger.h"

#include "engine/ui/EventSystem.h"

namespace Engine {

void PointerTrigger::OnEnable() {
    EventSystem::Ensure();
}

} // namespace Engine
