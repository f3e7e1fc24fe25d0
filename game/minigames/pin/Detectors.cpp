/*
 * Passes trigger events on to the one callback each detector holds, the pin and VIP detectors only
 * after a tag check. Without a callback an event is dropped, not kept for later.
 */
#include "Detectors.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/minigames/pin/VIP.h"
#include "game/toolkit/TagName.h"

namespace Velmora::Game::Pin {

void AnyDetector::OnTriggerEnter(Engine::Collider& other) {
    if (callback_) {
        callback_(other);
    }
}

void PinDetector::OnTriggerExit(Engine::Collider& other) {
    if (callback_ && other.gameObject().CompareTag(TagName::Pin)) {
        callback_(other.ClosestPoint(transform().Position()));
    }
}

void VipDetector::OnTriggerEnter(Engine::Collider& other) {
    if (!callback_ || !other.gameObject().CompareTag(TagName::Vip)) {
        return;
    }
    // The tag alone is not enough: a tagged collider with no VIP behind it is ignored.
    if (auto* vip = dynamic_cast<VIP*>(PinObjectOf(other))) {
        callback_(*vip);
    }
}

} // namespace Velmora::Game::Pin
