/*
 * Passes a component's velocity, force and pose calls to the Bullet body that the physics world
 * keeps for it, reached through record_. While record_ is null, velocities wait in the pending
 * fields, pose changes go straight to the transform and forces are dropped. Calls that push on the
 * body go through Ready first, so that they act on the current public fields; the getters read the
 * body without that step. Kinematic bodies ignore velocity writes, forces and sleep calls, and are
 * moved by a target that MovePosition and MoveRotation leave in the record.
 */
#include "Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsBullet.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

using PhysicsDetail::FromBt;
using PhysicsDetail::PhysicsWorld;
using PhysicsDetail::ToBt;

namespace {
// The simulated body, brought up to date with the component's fields; nullptr while disabled.
btRigidBody* Ready(PhysicsDetail::BodyRecord* record) {
    if (record == nullptr) {
        return nullptr;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    // The public fields can change without any call being made, so they are carried over before
    // each push. Otherwise an impulse given right after a change of mass would act on the old
    // mass.
    world.PrepareBody(*record);
    return world.RigidOf(*record);
}
} // namespace

Rigidbody::~Rigidbody() {
    if (record_ != nullptr) {
        // Current can return null, so a component destroyed when there is no world skips the
        // removal.
        if (auto* world = PhysicsWorld::Current()) {
            world->RemoveBody(*this);
        }
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* world = PhysicsWorld::Current()) {
        world->RemoveBody(*this);
    }
}

Vector3 Rigidbody::Velocity() const {
    // Relies on record_->rigid being set whenever record_ is.
    return record_ != nullptr ? FromBt(record_->rigid->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (btRigidBody* rigid = Ready(record_)) {
        // A kinematic body discards the value; it is not kept for a later switch to dynamic.
        if (!isKinematic) {
            rigid->setLinearVelocity(ToBt(v));
            // Bullet does not wake a body when its velocity is set, so a sleeping body would
            // otherwise stay put.
            rigid->activate(true);
        }
    } else {
        pendingVelocity_ = v;
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return record_ != nullptr ? FromBt(record_->rigid->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (btRigidBody* rigid = Ready(record_)) {
        if (!isKinematic) {
            rigid->setAngularVelocity(ToBt(w));
            rigid->activate(true);
        }
    } else {
        pendingAngularVelocity_ = w;
    }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (record_ == nullptr) {
        // Linear velocity plus spin times lever arm: spinning at (0, 0, 2), a point 3 m along +X
        // gains (0, 6, 0).
        return pendingVelocity_ + glm::cross(pendingAngularVelocity_, worldPoint - transform().Position());
    }
    const btRigidBody& rigid = *record_->rigid;
    // Despite its name, the Bullet call takes an offset from the centre of mass along world axes,
    // so no rotation into body space is needed.
    return FromBt(rigid.getVelocityInLocalPoint(ToBt(worldPoint) - rigid.getCenterOfMassPosition()));
}

Vector3 Rigidbody::Position() const {
    return record_ != nullptr ? FromBt(record_->rigid->getWorldTransform().getOrigin())
                              : transform().Position();
}

Quaternion Rigidbody::Rotation() const {
    return record_ != nullptr ? FromBt(record_->rigid->getWorldTransform().getRotation())
                              : transform().Rotation();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    return Position();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* rigid = Ready(record_);
    if (rigid == nullptr || isKinematic) {
        return;
    }
    const btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force:
        rigid->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides a force by the mass, so scaling first cancels that: an acceleration of 3
        // on mass 2 becomes a force of 6, which yields 3 again.
        rigid->applyCentralForce(f * mass);
        break;
    case ForceMode::Impulse:
        rigid->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // setLinearVelocity takes its value as is, so the per-axis linear factor, which the
        // central force and impulse calls apply themselves, is multiplied in here.
        rigid->setLinearVelocity(rigid->getLinearVelocity() + f * rigid->getLinearFactor());
        break;
    }
    rigid->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* rigid = Ready(record_);
    if (rigid == nullptr || isKinematic) {
        return;
    }
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        rigid->applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // Inverting the inverse tensor gives the world-space inertia. Torque is inertia times
        // angular acceleration, so the requested acceleration comes out whatever the body's
        // inertia.
        rigid->applyTorque(rigid->getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::Impulse:
        rigid->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        rigid->setAngularVelocity(rigid->getAngularVelocity() + t * rigid->getAngularFactor());
        break;
    }
    rigid->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    btRigidBody* rigid = Ready(record_);
    if (rigid == nullptr || isKinematic) {
        return;
    }
    const btVector3 rel = ToBt(worldPoint) - rigid->getCenterOfMassPosition();
    btVector3 f = ToBt(force);
    switch (mode) {
    // The two mass-independent modes are scaled by mass and then share the force or impulse path.
    // A velocity change of 3 on mass 2 becomes an impulse of 6, so the centre gains 3; the spin
    // gained still depends on the inertia.
    case ForceMode::Acceleration:
        f *= mass;
        [[fallthrough]];
    case ForceMode::Force:
        rigid->applyForce(f, rel);
        break;
    case ForceMode::VelocityChange:
        f *= mass;
        [[fallthrough]];
    case ForceMode::Impulse:
        rigid->applyImpulse(f, rel);
        break;
    }
    rigid->activate(true);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (record_ == nullptr) {
        transform().SetPosition(position);
        return;
    }
    // Only the target is recorded, so Position keeps giving the old pose until the world applies
    // it. A second call before then replaces the first. Rotation has its own flag, so either can
    // be set alone.
    record_->hasMovePosition = true;
    record_->movePosition = position;
    PhysicsWorld::Get().MarkStale();
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (record_ == nullptr) {
        transform().SetRotation(rotation);
        return;
    }
    record_->hasMoveRotation = true;
    record_->moveRotation = rotation;
    PhysicsWorld::Get().MarkStale();
}

bool Rigidbody::IsSleeping() const {
    // Disabled and kinematic bodies report awake.
    return record_ != nullptr && !isKinematic && !record_->rigid->isActive();
}

void Rigidbody::WakeUp() {
    if (record_ != nullptr && !isKinematic) {
        record_->rigid->activate(true);
    }
}

void Rigidbody::Sleep() {
    if (record_ != nullptr && !isKinematic) {
        // Clearing both velocities first means the body wakes at rest instead of resuming its old
        // motion.
        record_->rigid->setLinearVelocity(btVector3(0, 0, 0));
        record_->rigid->setAngularVelocity(btVector3(0, 0, 0));
        record_->rigid->setActivationState(ISLAND_SLEEPING);
    }
}

} // namespace Engine
