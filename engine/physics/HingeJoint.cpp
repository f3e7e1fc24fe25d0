/*
 * Enters the joint in the physics world on enable, takes it out on disable or destruction, and
 * reads its angle from the constraint the world keeps in record_.
 */
#include "HingeJoint.h"

#include "engine/physics/PhysicsBullet.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace Engine {

HingeJoint::~HingeJoint() {
    if (record_ != nullptr) {
        // Current() can be null, and then there is no world to leave.
        if (auto* world = PhysicsDetail::PhysicsWorld::Current()) {
            world->RemoveJoint(*this);
        }
    }
}

bool HingeJoint::IsConnected() const {
    return record_ != nullptr && record_->constraint != nullptr;
}

float HingeJoint::Angle() const {
    if (!IsConnected()) {
        return 0.0f;
    }
    return glm::degrees(static_cast<float>(record_->constraint->getHingeAngle()));
}

void HingeJoint::OnEnable() {
    PhysicsDetail::PhysicsWorld::Get().AddJoint(*this);
}

void HingeJoint::OnDisable() {
    if (auto* world = PhysicsDetail::PhysicsWorld::Current()) {
        world->RemoveJoint(*this);
    }
}

} // namespace Engine
