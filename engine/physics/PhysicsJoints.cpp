// Joints of the physics world: registration, making them once their bodies are simulated, and
// dropping them when a body leaves (see HingeJoint.h).
#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsBullet.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace Engine::PhysicsDetail {
namespace {

// A frame whose z axis is `axis` (unit), at `origin`.
btTransform FrameAlong(const Vector3& origin, const Vector3& axis) {
    // Builds the shortest turn taking the z axis onto `axis`. For axis (1, 0, 0) the cosine is 0,
    // so the angle is 90 degrees about z cross x = (0, 1, 0).
    const Vector3 z(0, 0, 1);
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
    const float cosine = std::clamp(glm::dot(z, axis), -1.0f, 1.0f);
    Quaternion turn(1, 0, 0, 0);
    // Opposite vectors have a zero cross product that can't be normalized, so a half turn about x
    // is used. Nearly equal vectors meet neither branch and keep the identity.
    if (cosine < -1.0f + 1e-6f) {
        turn = glm::angleAxis(glm::pi<float>(), Vector3(1, 0, 0));
    } else if (cosine < 1.0f - 1e-6f) {
        turn = glm::angleAxis(std::acos(cosine), glm::normalize(glm::cross(z, axis)));
    }
    return ToBt(origin, turn);
}

} // namespace

void PhysicsWorld::AddJoint(HingeJoint& joint) {
    // Only registers the joint; MakeJoints builds the constraint during a sync. waitingJoints_
    // counts the records that have no constraint yet.
    if (joint.record_ != nullptr) {
        return;
    }
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    joint.record_ = record.get();
    joints_.push_back(std::move(record));
    ++waitingJoints_;
    stale_ = true;
}

void PhysicsWorld::RemoveJoint(HingeJoint& joint) {
    JointRecord* record = joint.record_;
    if (record == nullptr) {
        return;
    }
    // DropJoint counts a made joint as waiting again, so the one decrement below is right for both
    // kinds: 0 goes to 1 and back to 0.
    if (record->constraint) {
        DropJoint(*record);
    }
    --waitingJoints_;
    joint.record_ = nullptr;
    std::erase_if(joints_, [record](const auto& r) { return r.get() == record; });
}

void PhysicsWorld::DropJoint(JointRecord& record) {
    // Puts the record back among the waiting ones, so a later sync can make the joint again. Both
    // body records must still be alive here.
    if (!record.constraint) {
        return;
    }
    bt_->world.removeConstraint(record.constraint.get());
    // A sleeping body would stay hanging where the joint held it.
    for (BodyRecord* body : {record.own, record.connected}) {
        if (body != nullptr && !body->kinematic) {
            body->rigid->activate(true);
        }
    }
    record.constraint.reset();
    record.own = nullptr;
    record.connected = nullptr;
    ++waitingJoints_;
}

void PhysicsWorld::DropJointsOf(const BodyRecord& body) {
    for (auto& j : joints_) {
        if (j->constraint && (j->own == &body || j->connected == &body)) {
            DropJoint(*j);
        }
    }
}

void PhysicsWorld::MakeJoints() {
    // A body that is registered, synced and simulated; nullptr otherwise.
    auto simulated = [](const Rigidbody* body) -> BodyRecord* {
        // Bullet needs a placed body with its final shape, hence Sync calls MakeJoints after
        // RebuildBody.
        BodyRecord* record = body != nullptr ? body->record_ : nullptr;
        return record != nullptr && record->synced && record->inWorld ? record : nullptr;
    };
    for (auto& j : joints_) {
        if (j->constraint) {
            continue;
        }
        HingeJoint& joint = *j->joint;
        if (!joint.IsActiveAndEnabled()) {
            continue;
        }
        BodyRecord* own = simulated(joint.gameObject().GetComponent<Rigidbody>());
        const Rigidbody* other = joint.connectedBody.Get();
        BodyRecord* connected = simulated(other);
        // Without a connectedBody the joint hangs from the world; with one, that body must be
        // ready too.
        if (own == nullptr || (other != nullptr && connected == nullptr) || own == connected) {
            continue; // waits for its bodies
        }
        // The hinge in world space, from the joint's transform as it is now.
        const Transform& t = joint.transform();
        const Vector3 pivot = t.TransformPoint(joint.anchor);
        Vector3 axis = t.TransformDirection(joint.axis);
        const float length = glm::length(axis);
        // A zero axis can't be normalized and falls back to x.
        axis = length > 1e-6f ? axis / length : Vector3(1, 0, 0);
        const btTransform world = FrameAlong(pivot, axis);
        const btTransform inOwn = own->rigid->getWorldTransform().inverse() * world;
        if (connected != nullptr) {
            // Both local frames describe the same world hinge, so the pose at creation is angle
            // zero.
            const btTransform inConnected = connected->rigid->getWorldTransform().inverse() * world;
            j->constraint =
                std::make_unique<btHingeConstraint>(*own->rigid, *connected->rigid, inOwn, inConnected);
        } else {
            j->constraint = std::make_unique<btHingeConstraint>(*own->rigid, inOwn);
        }
        if (joint.useLimits) {
            // Limits may come in either order: min 30 and max -45 give about -0.785 to 0.524
            // radians.
            const float lo = glm::radians(std::min(joint.limits.min, joint.limits.max));
            const float hi = glm::radians(std::max(joint.limits.min, joint.limits.max));
            // Limits push back hard: the limbs of a loose figure are light and hit the floor fast.
            j->constraint->setLimit(lo, hi, 0.9f, 0.9f, 1.0f);
        }
        // Bullet's flag disables collision between the linked bodies, hence the negation.
        bt_->world.addConstraint(j->constraint.get(), !joint.enableCollision);
        // Kept so that DropJointsOf can find this joint by body.
        j->own = own;
        j->connected = connected;
        for (BodyRecord* body : {own, connected}) {
            if (body != nullptr && !body->kinematic) {
                body->rigid->activate(true);
            }
        }
        --waitingJoints_;
    }
}

} // namespace Engine::PhysicsDetail
