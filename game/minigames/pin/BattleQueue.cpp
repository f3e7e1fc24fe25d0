/*
 * Holds encounters in arrival order between the detectors that notice them and the scene that
 * resolves them. Setup must run before the EnqueVs calls, which take their target from the handles
 * it stores.
 */
#include "BattleQueue.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/minigames/pin/Bodyguard.h"
#include "game/minigames/pin/VIP.h"

namespace Velmora::Game::Pin {

// The collider's own object is tried first, then the object of its rigidbody, so a collider on a
// child part still leads to the character that carries the body.
IPinObject* PinObjectOf(const Engine::Collider& collider) {
    if (auto* own = collider.gameObject().GetComponent<IPinObject>()) {
        return own;
    }
    if (Engine::Rigidbody* body = collider.AttachedRigidbody()) {
        return body->gameObject().GetComponent<IPinObject>();
    }
    return nullptr;
}

BattleQueue& BattleQueue::Instance() {
    static BattleQueue instance;
    return instance;
}

void BattleQueue::Reset() {
    // Assigns a fresh value to the same object, so references obtained from Instance stay valid.
    Instance() = BattleQueue{};
}

void BattleQueue::Setup(Bodyguard* bodyguard, VIP* vip) {
    bodyguard_ = bodyguard;
    vip_ = vip;
    queue_.clear();
}

void BattleQueue::Enque(IPinObject& attacker, IPinObject& target) {
    queue_.emplace_back(attacker, target);
}

void BattleQueue::EnqueVsVip(IPinObject& attacker) {
    // Before Setup, or once she is destroyed, the handle is null and nothing is queued.
    if (IPinObject* vip = vip_.Get()) {
        Enque(attacker, *vip);
    }
}

void BattleQueue::EnqueVsBodyguard(IPinObject& attacker) {
    if (IPinObject* bodyguard = bodyguard_.Get()) {
        Enque(attacker, *bodyguard);
    }
}

std::optional<BattleQueue::Pair> BattleQueue::Deque() {
    if (queue_.empty()) {
        return std::nullopt;
    }
    // Copied out first because pop_front destroys the element that front refers to.
    Pair pair = queue_.front();
    queue_.pop_front();
    return pair;
}

Bodyguard* BattleQueue::GetBodyguard() const {
    // The handle stores the interface, so the cast recovers the concrete type; a null handle
    // simply gives null.
    return dynamic_cast<Bodyguard*>(bodyguard_.Get());
}

VIP* BattleQueue::GetVIP() const {
    return dynamic_cast<VIP*>(vip_.Get());
}

} // namespace Velmora::Game::Pin
