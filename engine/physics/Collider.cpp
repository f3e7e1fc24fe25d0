/*
 * Registers colliders with the physics world while they are enabled, and answers geometry and body
 * queries from a world shape built anew on each call, without consulting record_.
 */
#include "Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeGeometry.h"

namespace Engine {

Collider::~Collider() {
    // A non-null record_ means the collider is still registered; the derived shape is already
    // destroyed here, so virtual Shape() must not be called.
    if (record_ != nullptr) {
        if (auto* world = PhysicsDetail::PhysicsWorld::Current()) {
            world->RemoveCollider(*this, false);
        }
    }
}

Vector3 Collider::ClosestPoint(const Vector3& worldPoint) const {
    return PhysicsDetail::ClosestPoint(PhysicsDetail::MakeWorldShape(*this), worldPoint);
}

Engine::Bounds Collider::Bounds() const {
    return PhysicsDetail::ShapeBounds(PhysicsDetail::MakeWorldShape(*this));
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->Parent()) {
        // A disabled body is passed over and the climb goes on, so an enabled one on a grandparent
        // can still be found.
        if (auto* body = t->gameObject().GetComponent<Rigidbody>();
            body != nullptr && body->IsActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsDetail::PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* world = PhysicsDetail::PhysicsWorld::Current()) {
        world->RemoveCollider(*this);
    }
}

GameObject& Collision::gameObject() const {
    // Needs collider set; it defaults to nullptr.
    return collider->gameObject();
}

} // namespace Engine
