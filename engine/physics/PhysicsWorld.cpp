// Sections: instance and settings | registration | sync | bodies | step and write-back |
// broadphase visits and pair filter. Contacts are in PhysicsContacts.cpp.
#include "PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBullet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace Engine::PhysicsDetail {
namespace {

// The one holder of the world: Get fills it, Current only looks, and Drop empties it.
std::unique_ptr<PhysicsWorld>& Instance() {
    static std::unique_ptr<PhysicsWorld> instance;
    return instance;
}

// Margins sit inside the authored size; small boxes get small ones so that they keep their
// corners. Triggers get thin margins: their enter and exit follow the exact box.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key) {
    switch (key.type) {
    case ColliderShape::Box: {
        // The floor keeps a box flattened to zero on an axis from becoming a degenerate shape.
        const btVector3 half = ToBt(glm::max(key.halfExtents, Vector3(1e-4f)));
        auto box = std::make_unique<btBoxShape>(half);
        // The margin is at most a fifth of the smallest half extent. With half extents of 1 a
        // solid gets 0.04 and a trigger 0.005; with a smallest half extent of 0.05 a solid gets
        // 0.01.
        const float smallest = std::min({half.x(), half.y(), half.z()});
        box->setMargin(std::min(key.trigger ? 0.005f : 0.04f, smallest * 0.2f));
        return box;
    }
    case ColliderShape::Sphere:
        return std::make_unique<btSphereShape>(std::max(key.radius, 1e-4f));
    case ColliderShape::Capsule: {
        const float r = std::max(key.radius, 1e-4f);
        // Bullet's capsule height is the distance between the two cap centres, without the radii,
        // so it is twice the half segment.
        const float h = key.halfSegment * 2.0f;
        if (key.axis == 0) {
            return std::make_unique<btCapsuleShapeX>(r, h);
        }
        if (key.axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(r, h);
        }
        return std::make_unique<btCapsuleShape>(r, h);
    }
    }
    // Reached only by a type outside the cases above, which all return.
    return std::make_unique<btSphereShape>(0.5f);
}

ShapeKey KeyOf(const WorldShape& s, bool trigger) {
    // Copies only the sizes that matter for the type. SyncCollider compares this key with the
    // stored one, and a difference, including a toggled trigger flag, makes it attach the collider
    // afresh with a new shape.
    ShapeKey key;
    key.type = s.type;
    key.trigger = trigger;
    if (s.type == ColliderShape::Box) {
        key.halfExtents = s.halfExtents;
    } else {
        key.radius = s.radius;
        key.halfSegment = s.halfSegment;
        key.axis = s.axis;
    }
    return key;
}

bool Near(const Vector3& a, const Vector3& b) {
    // Each component may differ by up to 1e-5, so rounding in the transform chain does not count
    // as a move.
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vector3(1e-5f)));
}
bool Near(const Quaternion& a, const Quaternion& b) {
    // The absolute value is needed because q and -q are the same rotation.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f;
}

// Drag as a per-second fraction, v *= 1 / (1 + drag dt) per step, in Bullet's damping terms.
float Damping(float drag, float dt) {
    if (drag <= 0.0f) {
        return 0.0f;
    }
    // Bullet multiplies velocity by (1 - damping)^dt, so this solves (1 - damping)^dt = 1 / (1 +
    // drag dt). Drag 1 at dt 0.02 gives 1 - (1 / 1.02)^50, about 0.63, and each step then scales
    // the velocity by 1 / 1.02.
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

int Depth(const Transform& t) {
    // Counts the ancestors, so a root has depth 0. WriteBack sorts by it.
    int depth = 0;
    for (const Transform* p = t.Parent(); p != nullptr; p = p->Parent()) {
        ++depth;
    }
    return depth;
}

} // namespace

// --- instance and settings -------------------------------------------------------------------

Settings::Settings() {
    // All bits set: until configured otherwise, each layer collides with all the others.
    collides.fill(~0u);
}

Settings& Config() {
    // Lives apart from the world, so Drop leaves the settings as they are.
    static Settings settings;
    return settings;
}

PhysicsWorld& PhysicsWorld::Get() {
    // The reset callback is registered once per process, while the hooks below belong to one world
    // and are added again whenever a new one is made.
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        FrameLoop::RegisterReset([] { Physics::Reset(); });
    }
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_unique<PhysicsWorld>();
        // The hook looks the world up through Current instead of capturing a pointer, so it can't
        // reach one that has been dropped.
        instance->hookId_ = FrameLoop::AddHook(FramePhase::FixedStep, [] {
            if (auto* world = Current()) {
                world->Step(Time::FixedDeltaTime());
            }
        });
        // Whatever Update moved is seen by queries in routines, tweens and LateUpdate.
        instance->staleHookId_ = FrameLoop::AddHook(FramePhase::AfterUpdate, [] {
            if (auto* world = Current()) {
                world->MarkStale();
            }
        });
    }
    return *instance;
}

PhysicsWorld* PhysicsWorld::Current() {
    // Never creates a world; callers must handle nullptr.
    return Instance().get();
}

void PhysicsWorld::Drop() {
    auto& instance = Instance();
    if (instance) {
        // The hook ids are stored in the instance, so the hooks go before it is destroyed.
        FrameLoop::RemoveHook(instance->hookId_);
        FrameLoop::RemoveHook(instance->staleHookId_);
        instance.reset();
    }
}

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    // Bullet objects leave the world before their shapes go, joints before their bodies.
    touching_.clear();
    for (auto& j : joints_) {
        DropJoint(*j);
        // The component can outlive the world. With its pointer cleared, a later RemoveJoint
        // returns early instead of touching a freed record.
        j->joint->record_ = nullptr;
    }
    for (auto& c : colliders_) {
        if (c->object) {
            bt_->world.removeCollisionObject(c->object.get());
        }
        c->collider->record_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) {
            bt_->world.removeRigidBody(b->rigid.get());
        }
        b->body->record_ = nullptr;
    }
    // Destroys the Bullet world while the records, which own the shapes and bodies, still exist;
    // they go afterwards with the member vectors.
    bt_.reset();
}

// --- registration ----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    // Registering twice changes nothing. The Bullet object is not made here but by SyncCollider at
    // the next sync, once the owner is known.
    if (collider.record_ != nullptr) {
        return;
    }
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->id = collider.Id();
    // The record lives on the heap, so this raw pointer stays valid when the vector grows or the
    // unique_ptr is moved.
    collider.record_ = record.get();
    colliders_.push_back(std::move(record));
    // The set of colliders changed, so the next Tree call must build the tree instead of refitting
    // it.
    treeMembers_ = false;
    stale_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool deliverExits) {
    ColliderRecord* record = collider.record_;
    if (record == nullptr) {
        return;
    }
    if (deliverExits) {
        EndPairsOf(*record); // may re-enter (a handler disabling more colliders)
        // The handler may have removed this collider already, or removed and registered it again.
        // In both cases this record is no longer the current one and the work is done.
        if (collider.record_ != record) {
            return;
        }
    } else {
        // Marks the pairs as ended without calling handlers from here.
        for (Pair& pair : touching_) {
            pair.ended = pair.ended || pair.a == record || pair.b == record;
        }
    }
    // Has to run while the record still has its owner, since it takes itself out of that body's
    // solids.
    Detach(*record);
    collider.record_ = nullptr;
    record->removed = true;
    auto it = std::find_if(colliders_.begin(), colliders_.end(),
                           [record](const auto& r) { return r.get() == record; });
    // The record is kept instead of freed, because a delivery in progress may still refer to it.
    // With no delivery running, EndDelivery is called at once.
    removedRecords_.push_back(std::move(*it));
    colliders_.erase(it);
    treeMembers_ = false;
    if (deliveryDepth_ == 0) {
        EndDelivery();
    }
    stale_ = true;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.record_ != nullptr) {
        return;
    }
    auto record = std::make_unique<BodyRecord>();
    record->body = &body;
    record->id = body.Id();
    // A rigid body must have some shape. This one stands in until RebuildBody sets the colliders'
    // shape, and stays for a body without solids.
    record->empty = std::make_unique<btEmptyShape>();
    // Mass and inertia of 1 are placeholders that ApplyBodySettings replaces. There is no motion
    // state because WriteBack copies the poses itself.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, record->empty.get(), btVector3(1, 1, 1));
    record->rigid = std::make_unique<btRigidBody>(info);
    // The user index tells WakeAround and ShouldPair which record type the user pointer has, so it
    // must match the pointer set next to it.
    record->rigid->setUserIndex(BodyObject);
    record->rigid->setUserPointer(record.get());
    // Gravity is set per body in ApplyBodySettings; without this flag, adding the body to the
    // world would overwrite it with the world's gravity.
    record->rigid->setFlags(record->rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    record->rigid->setSleepingThresholds(0.3f, 0.5f);
    const Transform& t = body.transform();
    record->knownPosition = t.Position();
    record->knownRotation = t.Rotation();
    record->rigid->setWorldTransform(ToBt(record->knownPosition, record->knownRotation));
    record->rigid->setInterpolationWorldTransform(record->rigid->getWorldTransform());
    // Velocities stored on the component while it had no record, such as those saved by
    // RemoveBody, take effect here.
    record->rigid->setLinearVelocity(ToBt(body.pendingVelocity_));
    record->rigid->setAngularVelocity(ToBt(body.pendingAngularVelocity_));
    body.record_ = record.get();
    bodies_.push_back(std::move(record));
    // Invalidates the owners cached by ResolveOwner, even where no parent changed.
    ++bodiesVersion_;
    // Colliders already registered may now belong to this body.
    stale_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    BodyRecord* record = body.record_;
    if (record == nullptr) {
        return;
    }
    // Saved so that registering the body again carries its motion on.
    body.pendingVelocity_ = FromBt(record->rigid->getLinearVelocity());
    body.pendingAngularVelocity_ = FromBt(record->rigid->getAngularVelocity());
    // The constraints refer to the rigid body, so they must go before the record is freed below.
    DropJointsOf(*record);
    for (auto& c : colliders_) {
        if (c->owner == record) {
            // The owner is cleared only after Detach, which needs it to leave the solids list.
            Detach(*c); // becomes static (or joins a body further up) at the next sync
            c->owner = nullptr;
        }
    }
    for (auto& c : removedRecords_) { // left during a delivery that still reports their exits
        if (c->owner == record) {
            c->owner = nullptr;
        }
    }
    RemoveBodyFromWorld(*record);
    body.record_ = nullptr;
    ++bodiesVersion_;
    std::erase_if(bodies_, [record](const auto& r) { return r.get() == record; });
    stale_ = true;
}

// --- sync ------------------------------------------------------------------------------------

void PhysicsWorld::EnsureSynced() {
    // Three reasons to sync: something was marked stale, a new frame began, or the layer matrix
    // changed. Step leaves stale_ set, so the first query after a step syncs again.
    if (stale_ || syncedFrame_ != Time::FrameCount() || matrixVersion_ != Config().version) {
        Sync();
    }
}

void PhysicsWorld::Sync() {
    if (matrixVersion_ != Config().version) {
        // Pairs were filtered with the old matrix: rebuild every pair.
        matrixVersion_ = Config().version;
        // Detached colliders are attached afresh by SyncCollider below. For solids this also marks
        // the body's shape dirty, so RebuildBody adds the body again and its pairs are filtered
        // anew.
        for (auto& c : colliders_) {
            Detach(*c);
        }
    }
    // The order matters. SyncBody applies pending moves to the transforms that the colliders then
    // read, the colliders fill the solids from which RebuildBody makes the shape, and joints need
    // bodies that are already in the world.
    for (auto& b : bodies_) {
        SyncBody(*b);
    }
    // By index: nothing registers during a sync, but keep the loop robust to it.
    for (std::size_t i = 0; i < colliders_.size(); ++i) { // NOLINT(modernize-loop-convert)
        SyncCollider(*colliders_[i]);
    }
    for (auto& b : bodies_) {
        RebuildBody(*b);
    }
    if (waitingJoints_ > 0) {
        MakeJoints();
    }
    // Only now has each dirty body switched to its new shape, so nothing in Bullet points at the
    // old ones.
    retiredShapes_.clear();
    treeValid_ = false;
    syncedFrame_ = Time::FrameCount();
    stale_ = false;
}

BodyRecord* PhysicsWorld::ResolveOwner(ColliderRecord& record) const {
    // Walking the parents is cheap; looking for bodies on each of them (casts) is not.
    bool same = record.ownerVersion == bodiesVersion_;
    std::size_t depth = 0;
    for (const Transform* t = &record.collider->transform(); t != nullptr; t = t->Parent(), ++depth) {
        same = same && depth < record.ownerChain.size() && record.ownerChain[depth] == t;
    }
    // Catches a chain that became shorter: if three transforms were cached and the first two still
    // match, depth ends at 2 and the cache is refused.
    if (same && depth == record.ownerChain.size()) {
        return record.owner;
    }
    record.ownerChain.clear();
    for (const Transform* t = &record.collider->transform(); t != nullptr; t = t->Parent()) {
        record.ownerChain.push_back(t);
    }
    record.ownerVersion = bodiesVersion_;
    // The chain starts at the collider's own object, so the nearest registered body wins. A
    // Rigidbody without a record is passed over.
    for (const Transform* t : record.ownerChain) {
        auto* body = t->gameObject().GetComponent<Rigidbody>();
        if (body != nullptr && body->record_ != nullptr) {
            return body->record_;
        }
    }
    return nullptr;
}

namespace {
// A collider's rotation relative to its body. inverse(q) * q is only nearly the identity after
// rounding, and a relative rotation that wobbles would rebuild and wake the body every step; a
// collider turned exactly as its body (the usual case) is exactly unrotated relative to it.
Quaternion RelativeRotation(const Quaternion& body, const Quaternion& inverseBody,
                            const Quaternion& collider) {
    return collider == body ? Math::Identity() : inverseBody * collider;
}
} // namespace

void PhysicsWorld::SyncCollider(ColliderRecord& record) {
    const Collider& collider = *record.collider;
    BodyRecord* owner = ResolveOwner(record);
    const WorldShape shape = MakeWorldShape(collider);
    const ShapeKey key = KeyOf(shape, collider.isTrigger);
    // The layer is used as a shift count into a 32-bit mask, so it must stay within 0 to 31.
    const int layer = std::clamp(collider.gameObject().Layer(), 0, 31);
    if (!record.attached || owner != record.owner || !(key == record.key) || layer != record.layer) {
        // Must come before the assignments: it needs the old owner to leave its solids, and the
        // old bounds and trigger flag to wake the neighbours.
        Detach(record); // wakes around where it was
        record.world = shape;
        record.owner = owner;
        record.key = key;
        record.layer = layer;
        Attach(record);
        return;
    }
    // Static colliders and triggers have a collision object of their own, which is moved directly
    // without rebuilding anything.
    if (record.object) {
        const WorldShape previous = record.world;
        record.world = shape;
        const btTransform& now = record.object->getWorldTransform();
        const bool moved =
            !Near(FromBt(now.getOrigin()), shape.center) || !Near(FromBt(now.getRotation()), shape.rotation);
        if (moved) {
            record.object->setWorldTransform(ToBt(shape.center, shape.rotation));
            bt_->world.updateSingleAabb(record.object.get());
            if (!record.key.trigger) { // triggers push nothing, so they wake nothing
                // Both places matter: bodies resting on the old one lose their support, and those
                // at the new one may now overlap it.
                WakeAround(ShapeBounds(previous));
                WakeAround(ShapeBounds(shape));
            }
        }
        if (moved && record.owner == nullptr) {
            record.awakeForStep = true;
        }
        return;
    }
    record.world = shape;
    // A solid child of a body: its placement relative to the body.
    const Transform& bt = owner->body->transform();
    // Without an object the record must be a solid with an owner, because Attach gives an object
    // to all others. So owner is not null here.
    const Quaternion inv = glm::inverse(bt.Rotation());
    const Vector3 localPosition = inv * (shape.center - bt.Position());
    const Quaternion localRotation = RelativeRotation(bt.Rotation(), inv, shape.rotation);
    // A child that moves along with its body keeps its local pose, so ordinary motion never
    // rebuilds the compound shape.
    if (!Near(localPosition, record.localPosition) || !Near(localRotation, record.localRotation)) {
        record.localPosition = localPosition;
        record.localRotation = localRotation;
        owner->shapeDirty = true;
    }
}

void PhysicsWorld::Attach(ColliderRecord& record) {
    // Expects world, owner, key and layer to be set already. Static colliders and triggers get a
    // collision object of their own, while a body's solids only join its list and become part of
    // its shape in RebuildBody.
    record.shape = MakeShape(record.key);
    if (record.owner == nullptr || record.key.trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(record.shape.get());
        int flags = record.owner == nullptr ? btCollisionObject::CF_STATIC_OBJECT
                                            : btCollisionObject::CF_KINEMATIC_OBJECT;
        if (record.owner == nullptr) {
            // Awake for its first step, then asleep (see AwakeForStep).
            record.awakeForStep = true;
        } else if (record.key.trigger) {
            // A body's trigger moves with it: always tested.
            object->setActivationState(DISABLE_DEACTIVATION);
        }
        if (record.key.trigger) {
            // Overlaps are still found, but Bullet applies no forces for them.
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        object->setCollisionFlags(flags);
        object->setWorldTransform(ToBt(record.world.center, record.world.rotation));
        object->setUserIndex(ColliderObject);
        object->setUserPointer(&record);
        record.object = std::move(object);
        bt_->world.addCollisionObject(record.object.get(), btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
        if (!record.key.trigger) {
            WakeAround(ShapeBounds(record.world));
        }
    } else {
        const Transform& bt = record.owner->body->transform();
        const Quaternion inv = glm::inverse(bt.Rotation());
        record.localPosition = inv * (record.world.center - bt.Position());
        record.localRotation = RelativeRotation(bt.Rotation(), inv, record.world.rotation);
        // Only a raw pointer is listed, which Detach takes out again before the record goes.
        record.owner->solids.push_back(&record);
        record.owner->shapeDirty = true;
    }
    record.attached = true;
}

void PhysicsWorld::Detach(ColliderRecord& record) {
    // Detaching twice is harmless, so callers need not check first.
    if (!record.attached) {
        return;
    }
    if (record.object) {
        bt_->world.removeCollisionObject(record.object.get());
        if (!record.key.trigger) {
            // Uses the last synced bounds, so that bodies resting on the vanished collider wake
            // and fall.
            WakeAround(ShapeBounds(record.world));
        }
        record.object.reset();
    } else if (record.owner != nullptr) {
        std::erase(record.owner->solids, &record);
        record.owner->shapeDirty = true;
    }
    // The owner's shape may still point at this one until it is rebuilt.
    retiredShapes_.push_back(std::move(record.shape));
    record.attached = false;
}

// --- bodies ----------------------------------------------------------------------------------

btRigidBody* PhysicsWorld::RigidOf(BodyRecord& record) {
    return record.rigid.get();
}

void PhysicsWorld::PrepareBody(BodyRecord& record) {
    // Brings the rigid body up to date with its component. Once a body has been synced, its own
    // settings are enough and the full pass over the world is spared.
    if (!record.synced) {
        Sync(); // a new body: its shape and mass properties come with its colliders
    } else {
        ApplyBodySettings(record);
    }
}

void PhysicsWorld::ApplyBodySettings(BodyRecord& record) {
    const Rigidbody& body = *record.body;
    btRigidBody& rigid = *record.rigid;
    // Bullet treats zero mass as immovable, so a dynamic body always gets a little. Each setting
    // below is compared with the copy in the record and sent to Bullet only when it differs or on
    // the first sync.
    const float mass = std::max(body.mass, 1e-6f);
    if (body.isKinematic != record.kinematic || !record.synced) {
        const bool wasInWorld = record.inWorld;
        // The pair filter depends on whether a body is kinematic, so the body leaves the world for
        // the switch and its old pairs go with it.
        RemoveBodyFromWorld(record);
        record.kinematic = body.isKinematic;
        // No real mass equals -1, as the floor above is 1e-6, so the mass block below is sure to
        // run.
        record.mass = -1.0f; // mass properties follow the mode
        int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (record.kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            rigid.setActivationState(DISABLE_DEACTIVATION);
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
        } else if (record.synced) {
            // Handed to the simulation: it starts at rest (the motion Bullet derived while it
            // followed its transform would otherwise fling it).
            rigid.forceActivationState(ACTIVE_TAG);
            rigid.setDeactivationTime(0);
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            // On the first sync the velocities set by AddBody are kept.
            rigid.forceActivationState(ACTIVE_TAG);
        }
        rigid.setCollisionFlags(flags);
        if (wasInWorld) {
            record.shapeDirty = true; // re-added (with the new pair filter) by RebuildBody
            stale_ = true;
        }
    }
    if (mass != record.mass) {
        record.mass = mass;
        if (record.kinematic) {
            // Bullet expects kinematic bodies to have zero mass, so contacts can't push them.
            rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
            // With zero inertia Bullet would never let the body turn. The substitute is a tenth of
            // the mass on each axis: 0.2 for a mass of 2.
            if (inertia.isZero()) {
                inertia = btVector3(mass, mass, mass) * 0.1f;
            }
            rigid.setMassProps(mass, inertia);
        }
        rigid.updateInertiaTensor();
    }
    const float dt = Time::FixedDeltaTime();
    if (body.drag != record.drag || body.angularDrag != record.angularDrag) {
        record.drag = body.drag;
        record.angularDrag = body.angularDrag;
        rigid.setDamping(Damping(body.drag, dt), Damping(body.angularDrag, dt));
    }
    const auto constraints = static_cast<unsigned>(body.constraints);
    if (constraints != record.constraints || !record.synced) {
        record.constraints = constraints;
        // A factor of 0 cancels motion along or about a frozen axis; 1 leaves it free.
        auto free = [&](RigidbodyConstraints flag) {
            return HasConstraint(body.constraints, flag) ? 0.0f : 1.0f;
        };
        rigid.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                        free(RigidbodyConstraints::FreezePositionY),
                                        free(RigidbodyConstraints::FreezePositionZ)));
        rigid.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                         free(RigidbodyConstraints::FreezeRotationY),
                                         free(RigidbodyConstraints::FreezeRotationZ)));
    }
    const Vector3 gravity = body.useGravity ? Config().gravity : Vector3(0);
    if (gravity != record.gravity || !record.synced) {
        record.gravity = gravity;
        rigid.setGravity(ToBt(gravity));
        if (!record.kinematic) {
            // A sleeping body would not notice that its gravity changed and would keep hanging in
            // place.
            rigid.activate(true);
        }
    }
}

void PhysicsWorld::SyncBody(BodyRecord& record) {
    // Runs before synced is set below, because its first-time branches depend on that flag.
    ApplyBodySettings(record);
    Transform& t = record.body->transform();
    btRigidBody& rigid = *record.rigid;
    // Position and rotation can be requested separately; the half not requested keeps the
    // transform's present value. The result is then read back below like any other change of the
    // transform.
    if (record.hasMovePosition || record.hasMoveRotation) {
        t.SetPositionAndRotation(record.hasMovePosition ? record.movePosition : t.Position(),
                                 record.hasMoveRotation ? record.moveRotation : t.Rotation());
        record.hasMovePosition = false;
        record.hasMoveRotation = false;
    }
    const Vector3 p = t.Position();
    const Quaternion q = t.Rotation();
    if (record.kinematic) {
        // Bullet derives the kinematic velocity from the pose change over the next step.
        rigid.setWorldTransform(ToBt(p, q));
    } else if (p != record.knownPosition || q != record.knownRotation) {
        // Moved by its transform (a tween, a parent, a teleport).
        rigid.setWorldTransform(ToBt(p, q));
        // Sets Bullet's interpolation pose along with the real one, so that no trace of the old
        // place is left there.
        rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
        rigid.activate(true);
    }
    if (record.inWorld && (record.kinematic || p != record.knownPosition || q != record.knownRotation)) {
        // Keeps the broadphase box current, so that WakeAround finds the body at its new place
        // even before the next step.
        bt_->world.updateSingleAabb(&rigid);
    }
    record.knownPosition = p;
    record.knownRotation = q;
    record.synced = true;
}

void PhysicsWorld::RebuildBody(BodyRecord& record) {
    if (!record.shapeDirty) {
        return;
    }
    record.shapeDirty = false;
    btRigidBody& rigid = *record.rigid;
    // The body changes shape and layer mask outside the world, so adding it again yields a fresh
    // box and freshly filtered pairs.
    RemoveBodyFromWorld(record);
    std::unique_ptr<btCollisionShape> old = std::move(record.shape);
    record.layerMask = 0;
    for (ColliderRecord* c : record.solids) {
        // One bit per layer in use: solids on layers 0 and 3 give 1 | 8 = 9.
        record.layerMask |= 1u << static_cast<unsigned>(c->layer);
    }
    btCollisionShape* shape = record.empty.get();
    // A single solid placed exactly at the body needs no compound, so its own shape is used
    // directly and record.shape stays empty.
    if (record.solids.size() == 1 && Near(record.solids[0]->localPosition, Vector3(0)) &&
        Near(record.solids[0]->localRotation, Quaternion(1, 0, 0, 0))) {
        shape = record.solids[0]->shape.get();
    } else if (!record.solids.empty()) {
        // The first argument gives the compound an internal tree, here from nine children on; the
        // second reserves room for them.
        auto compound = std::make_unique<btCompoundShape>(record.solids.size() > 8,
                                                          static_cast<int>(record.solids.size()));
        for (ColliderRecord* c : record.solids) {
            // The compound only points at the child shapes. The collider records own them, which
            // is why Detach retires a shape instead of freeing it.
            compound->addChildShape(ToBt(c->localPosition, c->localRotation), c->shape.get());
        }
        shape = compound.get();
        record.shape = std::move(compound);
    }
    rigid.setCollisionShape(shape);
    // Freed at the end of Sync, after the rigid body has let go of it above.
    retiredShapes_.push_back(std::move(old));
    record.mass = -1.0f; // inertia follows the shape
    ApplyBodySettings(record);
    AddBodyToWorld(record);
}

void PhysicsWorld::AddBodyToWorld(BodyRecord& record) {
    if (record.inWorld) {
        return;
    }
    // The Bullet filter groups let everything through; layers and ownership are judged in
    // ShouldPair.
    bt_->world.addRigidBody(record.rigid.get(), btBroadphaseProxy::DefaultFilter,
                            btBroadphaseProxy::AllFilter);
    record.inWorld = true;
    if (!record.kinematic) {
        record.rigid->activate(true);
    }
}

void PhysicsWorld::RemoveBodyFromWorld(BodyRecord& record) {
    if (!record.inWorld) {
        return;
    }
    // Only takes the body out of the simulation. The record keeps the rigid body with its
    // velocities, so it can be added again.
    bt_->world.removeRigidBody(record.rigid.get());
    record.inWorld = false;
}

// --- step and write-back ---------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Runs even if nothing is marked stale, so the step starts from the transforms as they are
    // now.
    Sync();
    for (auto& b : bodies_) {
        if (!b->kinematic) {
            // Taken before the solver changes it. Kinematic bodies are left to WriteBack, since
            // Bullet derives their velocity only during the step.
            b->velocityBeforeStep = FromBt(b->rigid->getLinearVelocity());
        }
    }
    for (auto& c : colliders_) {
        if (c->awakeForStep && c->object) {
            c->object->forceActivationState(ACTIVE_TAG);
        }
    }
    // Zero substeps makes Bullet advance once by exactly dt, without gathering time or
    // interpolating poses.
    bt_->world.stepSimulation(dt, 0, dt);
    // As Bullet does for its own static bodies: a static object counts as asleep, so a sleeping
    // body resting on (or inside) it costs no collision test while an awake one still collides.
    // The pair keeps its contacts meanwhile, so a sleeping body inside a trigger keeps touching
    // it. Placed or moved, it is awake for one step, so what it now overlaps is tested once.
    for (auto& c : colliders_) {
        if (c->awakeForStep && c->object) {
            c->object->forceActivationState(ISLAND_SLEEPING);
            c->awakeForStep = false;
        }
    }
    // Transforms are written before contacts are delivered, so handlers see the final poses.
    // stale_ is set in between, so a query from a handler syncs first.
    WriteBack();
    stale_ = true;
    DeliverContacts();
}

void PhysicsWorld::WriteBack() {
    // Parents first, so a child body's world pose is not moved again by its parent afterwards.
    std::vector<std::pair<int, BodyRecord*>>& order = writeOrder_;
    // The list is a member, so its storage is reused from step to step.
    order.clear();
    for (auto& b : bodies_) {
        // Sleeping bodies did not move, so their transforms are left alone.
        if (b->inWorld && !b->kinematic && b->rigid->isActive()) {
            order.emplace_back(Depth(b->body->transform()), b.get());
        }
        if (b->kinematic) {
            b->velocityBeforeStep = FromBt(b->rigid->getLinearVelocity());
        }
    }
    auto shallower = [](const auto& x, const auto& y) {
        return x.first < y.first;
    };
    if (!std::is_sorted(order.begin(), order.end(), shallower)) { // usually all roots
        std::stable_sort(order.begin(), order.end(), shallower);
    }
    for (auto& [depth, b] : order) {
        Transform& t = b->body->transform();
        const btTransform& pose = b->rigid->getWorldTransform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Read back from the transform instead of copied from the pose: rounding through the
        // parents may alter the value, and SyncBody's exact comparison would take that for a move.
        b->knownPosition = t.Position();
        b->knownRotation = t.Rotation();
        // Queries until the next step see the body where it ended, not where the step began.
        bt_->world.updateSingleAabb(b->rigid.get());
    }
}

// --- broadphase visits and pair filter -------------------------------------------------------

namespace {
// Adapts a std::function to Bullet's broadphase callback. It returns true so that the search goes
// on to the next overlapping box.
struct BoxVisit : btBroadphaseAabbCallback {
    const std::function<void(const btCollisionObject&)>* visit = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        (*visit)(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};
} // namespace

const QueryTree& PhysicsWorld::Tree() {
    EnsureSynced();
    if (treeValid_) {
        return tree_;
    }
    // A collider sets its layer bit in either the trigger or the solid mask, so a query can tell
    // the two apart by the item alone.
    auto itemOf = [](ColliderRecord& c) {
        QueryItem item;
        item.record = &c;
        item.bounds = ShapeBounds(c.world);
        (c.key.trigger ? item.triggerLayers : item.solidLayers) = 1u << static_cast<unsigned>(c.layer);
        return item;
    };
    // With unchanged members a refit only updates bounds, which is cheaper than building. The
    // grouping ages as colliders move apart, so after 120 refits the tree is built anew.
    if (treeMembers_ && treeRefits_ < 120) {
        ++treeRefits_;
        tree_.Refit(itemOf);
    } else {
        std::vector<QueryItem> items;
        items.reserve(colliders_.size());
        for (auto& c : colliders_) {
            items.push_back(itemOf(*c));
        }
        tree_.Build(std::move(items));
        treeMembers_ = true;
        treeRefits_ = 0;
    }
    treeValid_ = true;
    return tree_;
}

void PhysicsWorld::WakeAround(const Bounds& bounds) {
    // Without a Bullet world there is nothing to search.
    if (!bt_) {
        return;
    }
    // Only dynamic bodies are woken. Collision objects of single colliders are skipped by their
    // user index, and kinematic bodies are never put to sleep.
    const std::function<void(const btCollisionObject&)> wake = [](const btCollisionObject& object) {
        if (object.getUserIndex() == BodyObject) {
            auto* record = static_cast<BodyRecord*>(object.getUserPointer());
            if (!record->kinematic) {
                record->rigid->activate(true);
            }
        }
    };
    BoxVisit callback;
    callback.visit = &wake;
    // The padding also reaches bodies that rest with a small gap to the box.
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    bt_->broadphase.aabbTest(ToBt(bounds.Min()) - pad, ToBt(bounds.Max()) + pad, callback);
}

bool PhysicsWorld::LayersCollide(unsigned maskA, unsigned maskB) {
    const auto& collides = Config().collides;
    // Visits the set bits of maskA one by one: 10 (binary 1010) yields layer 1, then rest becomes
    // 10 & 9 = 8 and yields layer 3. One colliding pair of layers is enough, and an empty mask
    // never collides.
    for (unsigned rest = maskA; rest != 0; rest &= rest - 1) {
        if ((collides[static_cast<std::size_t>(std::countr_zero(rest))] & maskB) != 0) {
            return true;
        }
    }
    return false;
}

bool PhysicsWorld::ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const {
    // What the filter needs to know of either kind of object, so the rules below need not care
    // whether it is a whole body or a single collider.
    struct Side {
        const BodyRecord* owner = nullptr;
        bool trigger = false;
        bool dynamic = false;
        unsigned layers = 0;
    };
    auto sideOf = [](const btCollisionObject& object) {
        Side side;
        if (object.getUserIndex() == ColliderObject) {
            const auto* c = static_cast<const ColliderRecord*>(object.getUserPointer());
            side.owner = c->owner;
            side.trigger = c->key.trigger;
            // A collider with its own object counts as dynamic through its owner, as with a
            // trigger on a falling body.
            side.dynamic = c->owner != nullptr && !c->owner->kinematic;
            side.layers = 1u << static_cast<unsigned>(c->layer);
        } else if (object.getUserIndex() == BodyObject) {
            const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
            side.owner = body;
            side.dynamic = !body->kinematic;
            side.layers = body->layerMask;
        }
        return side;
    };
    const Side sa = sideOf(a);
    const Side sb = sideOf(b);
    // Static triggers are covered as well: two of them overlapping report nothing.
    if (sa.owner == nullptr && sb.owner == nullptr) {
        return false; // static against static never interacts
    }
    if (sa.owner == sb.owner) {
        return false; // a body's own colliders and triggers
    }
    // A trigger on either side gets past this test, so a kinematic body still pairs with a static
    // trigger.
    if (!sa.trigger && !sb.trigger && !sa.dynamic && !sb.dynamic) {
        return false; // kinematic and static solids pass through each other silently
    }
    // A body with solids on several layers pairs as soon as one of them collides with the other
    // side.
    return LayersCollide(sa.layers, sb.layers);
}

} // namespace Engine::PhysicsDetail
