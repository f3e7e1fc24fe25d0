// Touching pairs after each step, and the enter, stay and exit callbacks they produce.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBullet.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <string>

namespace Engine::PhysicsDetail {
namespace {

template <class F> void Guarded(Component& c, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + " on '" + c.gameObject().name + "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + what + " on '" + c.gameObject().name + "'");
    }
}

// A copy of a handler list for one delivery: a callback may refresh the lists (an exit
// delivered from inside it). Short lists, the usual case, stay off the heap.
template <class H> class Snapshot {
public:
    using Entry = std::pair<Component*, H*>;
    explicit Snapshot(const std::vector<Entry>& from) : size_(from.size()) {
        if (size_ <= local_.size()) {
            std::copy(from.begin(), from.end(), local_.begin());
        } else {
            heap_ = from;
        }
    }
    [[nodiscard]] const Entry* begin() const { return size_ <= local_.size() ? local_.data() : heap_.data(); }
    [[nodiscard]] const Entry* end() const { return begin() + size_; }

private:
    std::size_t size_;
    std::array<Entry, 4> local_{};
    std::vector<Entry> heap_;
};

bool Listening(Component& c) {
    return !c.IsDestroying() && c.IsActiveAndEnabled();
}

} // namespace

ColliderRecord* PhysicsWorld::ColliderFor(const btCollisionObject& object, int childIndex) const {
    if (object.getUserIndex() == ColliderObject) {
        return static_cast<ColliderRecord*>(object.getUserPointer());
    }
    if (object.getUserIndex() != BodyObject) {
        return nullptr;
    }
    const auto& solids = static_cast<const BodyRecord*>(object.getUserPointer())->solids;
    if (object.getCollisionShape()->isCompound()) {
        return childIndex >= 0 && childIndex < static_cast<int>(solids.size())
                   ? solids[static_cast<std::size_t>(childIndex)]
                   : nullptr;
    }
    return solids.size() == 1 ? solids.front() : nullptr;
}

// Components that hear about a collider's contacts: those on its object, then those on its
// body's object when the body sits on a parent. Found once per step; a handler added during a
// callback hears from the next step on. Whether each is active is checked at the call.
void PhysicsWorld::FindHandlers(ColliderRecord& record) {
    record.handlerStamp = deliveryStamp_;
    // Casting every component to the interfaces costs more than comparing the component ids.
    std::vector<Component*> components = record.collider->gameObject().Components();
    const GameObject* bodyObject = record.owner != nullptr ? &record.owner->body->gameObject() : nullptr;
    if (bodyObject != nullptr && bodyObject != &record.collider->gameObject()) {
        const auto more = bodyObject->Components();
        components.insert(components.end(), more.begin(), more.end());
    }
    const bool same = components.size() == record.handlerSource.size() &&
                      std::equal(components.begin(), components.end(), record.handlerSource.begin(),
                                 [](const Component* c, ObjectId id) { return c->Id() == id; });
    if (same) {
        return;
    }
    record.handlerSource.clear();
    for (Component* c : components) {
        record.handlerSource.push_back(c->Id());
    }
    record.triggerHandlers.clear();
    record.collisionHandlers.clear();
    for (Component* c : components) {
        if (auto* t = dynamic_cast<ITriggerHandler*>(c)) {
            record.triggerHandlers.emplace_back(c, t);
        }
        if (auto* h = dynamic_cast<ICollisionHandler*>(c)) {
            record.collisionHandlers.emplace_back(c, h);
        }
    }
}

void PhysicsWorld::CollectPairs(std::vector<Pair>& out) {
    std::vector<Pair>& found = collectScratch_;
    found.clear();
    btCollisionDispatcher& dispatcher = bt_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    btPersistentManifold* const* all = dispatcher.getInternalManifoldPointer();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = all[m];
        const int points = manifold->getNumContacts();
        if (points == 0) {
            continue;
        }
        // Without a compound on either side every point names the same two colliders.
        const bool single = !manifold->getBody0()->getCollisionShape()->isCompound() &&
                            !manifold->getBody1()->getCollisionShape()->isCompound();
        Pair* current = nullptr;
        for (int i = 0; i < points; ++i) {
            // Any point counts as touching: resting contacts hover around zero distance.
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            if (current == nullptr || !single) {
                // The child indices matter (and are read) only for compounds.
                ColliderRecord* c0 = ColliderFor(*manifold->getBody0(), single ? -1 : pt.m_index0);
                ColliderRecord* c1 = ColliderFor(*manifold->getBody1(), single ? -1 : pt.m_index1);
                if (c0 == nullptr || c1 == nullptr || c0 == c1 ||
                    (c0->owner != nullptr && c0->owner == c1->owner)) {
                    if (single) {
                        break;
                    }
                    continue;
                }
                if (!LayersCollide(1u << static_cast<unsigned>(c0->layer),
                                   1u << static_cast<unsigned>(c1->layer))) {
                    if (single) {
                        break;
                    }
                    continue; // a compound body's child on a layer its partner ignores
                }
                const bool swapped = Key(c1->id) < Key(c0->id);
                ColliderRecord* a = swapped ? c1 : c0;
                ColliderRecord* b = swapped ? c0 : c1;
                if (current == nullptr || current->a != a || current->b != b) {
                    Pair& pair = found.emplace_back();
                    pair.key = PairKey{Key(a->id), Key(b->id)};
                    pair.a = a;
                    pair.b = b;
                    pair.swapped = swapped;
                    pair.trigger = a->key.trigger || b->key.trigger;
                    const Vector3 va = a->owner != nullptr ? a->owner->velocityBeforeStep : Vector3(0);
                    const Vector3 vb = b->owner != nullptr ? b->owner->velocityBeforeStep : Vector3(0);
                    pair.relativeVelocity = va - vb;
                    current = &pair;
                    if (!pair.trigger) {
                        RefreshHandlers(*a);
                        RefreshHandlers(*b);
                    }
                }
            }
            if (current->trigger ||
                (current->a->collisionHandlers.empty() && current->b->collisionHandlers.empty())) {
                if (single) {
                    break; // no points wanted from this manifold
                }
                continue;
            }
            // Bullet's normal points from body 1 towards body 0; seen from a, it points from b to a.
            const bool swapped = current->swapped;
            ContactPoint cp;
            const Vector3 normalOn1 = FromBt(pt.m_normalWorldOnB);
            cp.normal = swapped ? -normalOn1 : normalOn1;
            cp.point = FromBt(swapped ? pt.m_positionWorldOnA : pt.m_positionWorldOnB);
            cp.separation = pt.getDistance();
            cp.thisCollider = current->a->collider;
            cp.otherCollider = current->b->collider;
            current->pointsOnA.push_back(cp);
            current->impulseOnA += cp.normal * pt.getAppliedImpulse();
        }
    }
    // One entry per pair, in key order (a compound's children may touch through several
    // manifolds). Sorting small (key, index) entries with the same algorithm and comparison
    // gives the same order as sorting the pairs themselves, equal keys included.
    std::vector<std::pair<PairKey, std::uint32_t>>& order = orderScratch_;
    order.clear();
    for (std::size_t i = 0; i < found.size(); ++i) {
        order.emplace_back(found[i].key, static_cast<std::uint32_t>(i));
    }
    std::sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [key, index] : order) {
        Pair& next = found[index];
        if (!out.empty() && out.back().key == key) {
            Pair& into = out.back();
            into.pointsOnA.insert(into.pointsOnA.end(), next.pointsOnA.begin(), next.pointsOnA.end());
            into.impulseOnA += next.impulseOnA;
        } else {
            out.push_back(std::move(next));
        }
    }
    found.clear();
}

void PhysicsWorld::DeliverContacts() {
    ++deliveryStamp_;
    std::vector<Pair> now = std::move(spare_);
    now.clear();
    CollectPairs(now);
    std::vector<Pair> before = std::move(touching_);
    std::vector<std::size_t> entered;
    std::vector<std::size_t> stayed;
    std::vector<std::size_t> exited;
    std::size_t j = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        while (j < before.size() && before[j].key < now[i].key) {
            exited.push_back(j++);
        }
        if (j < before.size() && before[j].key == now[i].key && before[j].trigger == now[i].trigger) {
            now[i].delivered = before[j].delivered;
            ++j;
            stayed.push_back(i);
        } else {
            if (j < before.size() && before[j].key == now[i].key) {
                exited.push_back(j++); // a collider became (or stopped being) a trigger
            }
            entered.push_back(i);
        }
    }
    while (j < before.size()) {
        exited.push_back(j++);
    }
    touching_ = std::move(now);
    ++deliveryDepth_;
    // Exits first, so an object moving from one zone into the next leaves before it enters.
    for (std::size_t i : exited) {
        if (before[i].delivered && !before[i].ended) {
            Deliver(before[i], Phase::Exit);
        }
    }
    // Callbacks may end pairs (disable or destroy colliders); those are marked, never erased
    // while this loop runs.
    for (std::size_t i : entered) {
        if (!touching_[i].ended) {
            touching_[i].delivered = true;
            Deliver(touching_[i], Phase::Enter);
        }
    }
    for (std::size_t i : stayed) {
        if (!touching_[i].ended) {
            Deliver(touching_[i], Phase::Stay);
        }
    }
    --deliveryDepth_;
    EndDelivery();
    before.clear();
    spare_ = std::move(before); // its storage holds the next step's pairs
}

void PhysicsWorld::EndDelivery() {
    if (deliveryDepth_ > 0) {
        return;
    }
    std::erase_if(touching_, [](const Pair& p) { return p.ended || p.a->removed || p.b->removed; });
    removedRecords_.clear();
}

void PhysicsWorld::EndPairsOf(const ColliderRecord& record) {
    ++deliveryDepth_;
    std::vector<Pair> ended;
    for (Pair& pair : touching_) {
        if (!pair.ended && (pair.a == &record || pair.b == &record)) {
            pair.ended = true;
            if (pair.delivered) {
                ended.push_back(pair);
            }
        }
    }
    if (!ended.empty()) {
        ++deliveryStamp_; // listeners as they are now
    }
    for (const Pair& pair : ended) {
        Deliver(pair, Phase::Exit);
    }
    --deliveryDepth_;
}

void PhysicsWorld::Deliver(const Pair& pair, Phase phase) {
    // Both colliders must still be registered, unless this is the exit of one that leaves; a
    // callback on the first side may end the pair before the second side's turn.
    auto alive = [&] {
        return phase == Phase::Exit || (!pair.a->removed && !pair.b->removed && !pair.ended);
    };
    if (!alive()) {
        return;
    }
    ColliderRecord& ra = *pair.a;
    ColliderRecord& rb = *pair.b;
    RefreshHandlers(ra);
    RefreshHandlers(rb);
    Collider& ca = *ra.collider;
    Collider& cb = *rb.collider;
    if (pair.trigger) {
        if (ra.triggerHandlers.empty() && rb.triggerHandlers.empty()) {
            return;
        }
        const Snapshot<ITriggerHandler> ha(ra.triggerHandlers);
        const Snapshot<ITriggerHandler> hb(rb.triggerHandlers);
        auto call = [phase](Component& c, ITriggerHandler& h, Collider& other) {
            if (!Listening(c)) {
                return;
            }
            switch (phase) {
            case Phase::Enter:
                Guarded(c, "OnTriggerEnter", [&] { h.OnTriggerEnter(other); });
                break;
            case Phase::Stay:
                Guarded(c, "OnTriggerStay", [&] { h.OnTriggerStay(other); });
                break;
            case Phase::Exit:
                Guarded(c, "OnTriggerExit", [&] { h.OnTriggerExit(other); });
                break;
            }
        };
        for (auto& [c, h] : ha) {
            call(*c, *h, cb);
        }
        for (auto& [c, h] : hb) {
            if (alive()) {
                call(*c, *h, ca);
            }
        }
        return;
    }
    if (ra.collisionHandlers.empty() && rb.collisionHandlers.empty()) {
        return;
    }
    const Snapshot<ICollisionHandler> ha(ra.collisionHandlers);
    const Snapshot<ICollisionHandler> hb(rb.collisionHandlers);
    Collision forA;
    forA.collider = &cb;
    forA.rigidbody = rb.owner != nullptr ? rb.owner->body : nullptr;
    forA.contacts = pair.pointsOnA;
    forA.relativeVelocity = pair.relativeVelocity;
    forA.impulse = pair.impulseOnA;
    Collision forB;
    forB.collider = &ca;
    forB.rigidbody = ra.owner != nullptr ? ra.owner->body : nullptr;
    for (const ContactPoint& p : pair.pointsOnA) {
        ContactPoint q;
        q.point = p.point + p.normal * p.separation; // the point on a's surface
        q.normal = -p.normal;
        q.separation = p.separation;
        q.thisCollider = &cb;
        q.otherCollider = &ca;
        forB.contacts.push_back(q);
    }
    forB.relativeVelocity = -pair.relativeVelocity;
    forB.impulse = -pair.impulseOnA;
    auto call = [phase](Component& c, ICollisionHandler& h, const Collision& collision) {
        if (!Listening(c)) {
            return;
        }
        switch (phase) {
        case Phase::Enter:
            Guarded(c, "OnCollisionEnter", [&] { h.OnCollisionEnter(collision); });
            break;
        case Phase::Stay:
            Guarded(c, "OnCollisionStay", [&] { h.OnCollisionStay(collision); });
            break;
        case Phase::Exit:
            Guarded(c, "OnCollisionExit", [&] { h.OnCollisionExit(collision); });
            break;
        }
    };
    for (auto& [c, h] : ha) {
        call(*c, *h, forA);
    }
    for (auto& [c, h] : hb) {
        if (alive()) {
            call(*c, *h, forB);
        }
    }
}

} // namespace Engine::PhysicsDetail
