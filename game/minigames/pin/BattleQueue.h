#pragma once
// The encounters waiting to be resolved, oldest first: (attacker, target) pairs queued by the
// characters' detectors and line of sight, taken by the scene one per frame (PinScene).
//
//   BattleQueue::Instance().Setup(bodyguard, vip);   // each level; empties the queue
//   BattleQueue::Instance().EnqueVsVip(knife);
//   while (auto pair = BattleQueue::Instance().Deque()) { ... }
//
// One instance for the process. Entries are handles: a participant destroyed while its pair
// waits reads as null, and the scene drops that pair.

#include "engine/core/Ref.h"
#include "game/minigames/pin/PinObject.h"

#include <deque>
#include <optional>
#include <utility>

namespace Velmora::Game::Pin {

class Bodyguard;
class VIP;

class BattleQueue {
public:
    using Pair = std::pair<Engine::Ref<IPinObject>, Engine::Ref<IPinObject>>;

    [[nodiscard]] static BattleQueue& Instance();
    // Empties the queue and forgets the characters (tests).
    static void Reset();

    void Setup(Bodyguard* bodyguard, VIP* vip);
    void Clear() { queue_.clear(); }
    void Enque(IPinObject& attacker, IPinObject& target);
    void EnqueVsVip(IPinObject& attacker);
    void EnqueVsBodyguard(IPinObject& attacker);
    // The oldest pair, or nothing when the queue is empty.
    [[nodiscard]] std::optional<Pair> Deque();

    [[nodiscard]] std::size_t Count() const { return queue_.size(); }
    [[nodiscard]] Bodyguard* GetBodyguard() const;
    [[nodiscard]] VIP* GetVIP() const;

private:
    std::deque<Pair> queue_;
    Engine::Ref<IPinObject> bodyguard_;
    Engine::Ref<IPinObject> vip_;
};

} // namespace Velmora::Game::Pin
