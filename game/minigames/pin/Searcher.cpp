/*
 * Casts a ray to the left and then to the right, and stops at the first side whose nearest solid
 * collider carries the wanted tag. Both Search overloads go through Find and differ only in what
 * they hand back: the hit point, or the encounter object belonging to the collider.
 */
#include "Searcher.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Velmora::Game::Pin {

bool Searcher::Find(Engine::RaycastHit& hit, std::string_view tag) const {
    const Engine::Vector3 origin = transform().Position();
    for (const Engine::Vector3& direction : {Engine::Math::Left, Engine::Math::Right}) {
        if (Engine::Physics::Raycast({origin, direction}, hit, Range, m_LayerMast,
                                     Engine::QueryTriggerInteraction::Ignore) &&
            hit.collider != nullptr && hit.collider->gameObject().CompareTag(tag)) {
            return true;
        }
    }
    return false;
}

bool Searcher::Search(Engine::Vector3& position, std::string_view tag) const {
    Engine::RaycastHit hit;
    if (!Find(hit, tag)) {
        return false;
    }
    position = hit.point;
    return true;
}

bool Searcher::Search(IPinObject*& object, std::string_view tag) const {
    Engine::RaycastHit hit;
    if (!Find(hit, tag)) {
        return false;
    }
    // A tagged collider without an encounter object makes the search fail, and the caller's
    // pointer is then null, not its earlier value.
    object = PinObjectOf(*hit.collider);
    return object != nullptr;
}

} // namespace Velmora::Game::Pin
