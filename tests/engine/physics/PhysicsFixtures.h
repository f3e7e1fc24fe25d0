/*
 * Builds objects with a single collider and records the contact callbacks an object receives, so
 * that a test can set its scene in a few lines and compare plain strings afterwards. The builders
 * place the object in world space, also under a parent, and return its collider, from which the
 * caller reaches the object to move it or add a Rigidbody. ContactLog goes on the object whose
 * contacts are watched, and its events keep the order of the callbacks.
 */
#pragma once
// Small builders and recorders shared by the physics tests.

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace Engine::Testing {

inline BoxCollider& MakeBox(const std::string& name, const Vector3& position, const Vector3& size,
                            Transform* parent = nullptr) {
    auto& go = World::CreateGameObject(name, parent);
    go.transform().SetPosition(position);
    auto& box = go.AddComponent<BoxCollider>();
    box.size = size;
    return box;
}

inline SphereCollider& MakeSphere(const std::string& name, const Vector3& position, float radius,
                                  Transform* parent = nullptr) {
    auto& go = World::CreateGameObject(name, parent);
    go.transform().SetPosition(position);
    auto& sphere = go.AddComponent<SphereCollider>();
    sphere.radius = radius;
    return sphere;
}

// A static floor whose top face is at y = 0.
inline BoxCollider& MakeGround(float top = 0.0f) {
    // The box is 1 tall, so its centre lies 0.5 below the top: top = 0 gives a floor from y = -1
    // to 0.
    return MakeBox("Ground", {0, top - 0.5f, 0}, {40, 1, 40});
}

// Records every contact callback of its object as "Enter:Other", "Exit:Other", ...
class ContactLog : public Component, public ITriggerHandler, public ICollisionHandler {
public:
    std::vector<std::string> events;
    // Trigger and collision stays share this one count.
    int stays = 0;
    std::vector<Collision> collisions; // Enter collisions, in order

    void OnTriggerEnter(Collider& other) override {
        events.push_back("TriggerEnter:" + other.gameObject().name);
    }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override {
        events.push_back("TriggerExit:" + other.gameObject().name);
    }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter:" + c.gameObject().name);
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision& c) override {
        events.push_back("CollisionExit:" + c.gameObject().name);
    }
};

} // namespace Engine::Testing
