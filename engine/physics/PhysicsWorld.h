#pragma once
// The simulation service behind Collider, Rigidbody and Physics (internal to engine/physics).
//
// One instance exists while any collider or body is enabled; it installs its fixed-step hook on
// creation and is dropped by Physics::Reset (registered with FrameLoop::RegisterReset). Each
// fixed step: bring Bullet in line with the transforms, step once by the fixed delta, write the
// dynamic bodies back, then compare the touching collider pairs with the previous step and
// deliver enter, stay and exit callbacks.
// Components own nothing here: Collider::record_ and Rigidbody::record_ point at records this
// service owns, and unregistering (OnDisable) clears them.

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryTree.h"
#include "engine/physics/ShapeGeometry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btHingeConstraint;
class btCompoundShape;
class btRigidBody;
class btDiscreteDynamicsWorld;

namespace Engine {
class Collider;
class HingeJoint;
class Rigidbody;
class Transform;
} // namespace Engine

namespace Engine::PhysicsDetail {

struct BodyRecord;

// What a Bullet shape was built from; a change rebuilds the shape.
struct ShapeKey {
    ColliderShape type = ColliderShape::Box;
    Vector3 halfExtents{0, 0, 0};
    float radius = 0.0f;
    float halfSegment = 0.0f;
    int axis = 1;
    bool trigger = false;
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

struct ColliderRecord {
    Collider* collider = nullptr;
    ObjectId id;
    BodyRecord* owner = nullptr; // nullptr: static (moves with its transform only)
    bool attached = false;       // built into Bullet (own object or owner's shape)
    ShapeKey key;
    int layer = 0;
    WorldShape world; // placement at the last sync, used by queries
    std::unique_ptr<btCollisionShape> shape;
    // Static colliders and triggers have an object of their own; solid colliders of a body are
    // children of its shape.
    std::unique_ptr<btCollisionObject> object;
    Vector3 localPosition{0, 0, 0}; // relative to the owner's pose (children of a body)
    Quaternion localRotation{1, 0, 0, 0};
    bool removed = false; // unregistered; kept only until the current delivery ends
    // A static object (no owner) is awake for the next step only: just placed or moved.
    bool awakeForStep = false;
    // The transforms from this collider up to the root when its owner was last resolved, and
    // the body registrations it was resolved against; unchanged means the same owner.
    std::vector<const Transform*> ownerChain;
    unsigned ownerVersion = 0;
    // Components listening on this collider, found once per step (stamp) when first needed.
    int handlerStamp = -1;
    std::vector<ObjectId> handlerSource; // the components the lists were found among
    std::vector<std::pair<Component*, ITriggerHandler*>> triggerHandlers;
    std::vector<std::pair<Component*, ICollisionHandler*>> collisionHandlers;
};

struct BodyRecord {
    Rigidbody* body = nullptr;
    ObjectId id;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCollisionShape> shape; // compound, or the single child used directly
    std::unique_ptr<btCollisionShape> empty; // stand-in while the body has no solid collider
    std::vector<ColliderRecord*> solids;     // in the shape's child order
    unsigned layerMask = 0;                  // layers of the solid colliders
    bool shapeDirty = true;
    bool inWorld = false;
    bool synced = false;
    // Settings as last applied.
    float mass = -1.0f;
    bool kinematic = false;
    bool useGravity = true;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    unsigned constraints = 0;
    Vector3 gravity{0, 0, 0};
    // The pose last written to or read from the transform; a difference means someone moved it.
    Vector3 knownPosition{0, 0, 0};
    Quaternion knownRotation{1, 0, 0, 0};
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition{0, 0, 0};
    Quaternion moveRotation{1, 0, 0, 0};
    Vector3 velocityBeforeStep{0, 0, 0};
};

// A joint between two bodies (or a body and the world), made once both are in the world.
struct JointRecord {
    HingeJoint* joint = nullptr;
    std::unique_ptr<btHingeConstraint> constraint; // nullptr: waiting for its bodies
    BodyRecord* own = nullptr;                     // the bodies it was made between
    BodyRecord* connected = nullptr;
};

// World settings that outlive the simulation instance (set before any collider exists).
struct Settings {
    Vector3 gravity = Physics::DefaultGravity;
    std::array<unsigned, 32> collides{}; // bit b of collides[a]: layers a and b interact
    unsigned version = 0;                // bumped when the matrix changes
    Settings();
};
[[nodiscard]] Settings& Config();

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The instance, created (with its frame hook) on first use.
    static PhysicsWorld& Get();
    // nullptr while nothing has used physics since the last reset.
    static PhysicsWorld* Current();
    static void Drop();

    void AddCollider(Collider& collider);
    // deliverExits false: the collider is being freed, its partners are not told.
    void RemoveCollider(Collider& collider, bool deliverExits = true);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(HingeJoint& joint);
    void RemoveJoint(HingeJoint& joint);

    // Transforms -> Bullet. Queries call EnsureSynced, which skips the work when nothing can
    // have moved since the last sync (same frame, no step, no registration in between).
    void Sync();
    void EnsureSynced();
    void MarkStale() { stale_ = true; }
    void Step(float dt);

    // Synced colliders in a tree for queries, rebuilt after anything moved.
    [[nodiscard]] const QueryTree& Tree();
    [[nodiscard]] const std::vector<std::unique_ptr<ColliderRecord>>& Colliders() const { return colliders_; }

    // Rigidbody support.
    void PrepareBody(BodyRecord& record); // applies settings (and a first sync) before a force
    [[nodiscard]] btRigidBody* RigidOf(BodyRecord& record);
    void WakeAround(const Bounds& bounds);

    [[nodiscard]] static bool LayersCollide(unsigned maskA, unsigned maskB);
    [[nodiscard]] bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const;

    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    // A touching collider pair; a and b ordered by id. Points as seen from a, collected only
    // when one side listens for collisions.
    struct Pair {
        PairKey key;
        ColliderRecord* a = nullptr;
        ColliderRecord* b = nullptr;
        bool trigger = false;
        bool swapped = false;                // a belongs to Bullet's body 1 of the manifold
        bool delivered = false;              // Enter has been delivered (so an early end reports Exit)
        bool ended = false;                  // ended early by a disabled collider; dropped after delivery
        std::vector<ContactPoint> pointsOnA; // normal points from b towards a
        Vector3 impulseOnA{0, 0, 0};
        Vector3 relativeVelocity{0, 0, 0}; // a minus b, before the step
    };

private:
    void SyncBody(BodyRecord& record);
    void SyncCollider(ColliderRecord& record);
    void Detach(ColliderRecord& record);
    void Attach(ColliderRecord& record);
    void RebuildBody(BodyRecord& record);
    // Joints (PhysicsJoints.cpp): made after a sync once their bodies are in the world, dropped
    // when one of them leaves.
    void MakeJoints();
    void DropJointsOf(const BodyRecord& record);
    void DropJoint(JointRecord& record);
    void AddBodyToWorld(BodyRecord& record);
    void RemoveBodyFromWorld(BodyRecord& record);
    void ApplyBodySettings(BodyRecord& record);
    void WriteBack();
    void CollectPairs(std::vector<Pair>& out);
    // Finds the record's listeners unless this step (stamp) already did.
    void RefreshHandlers(ColliderRecord& record) {
        if (record.handlerStamp != deliveryStamp_) {
            FindHandlers(record);
        }
    }
    void FindHandlers(ColliderRecord& record);
    void EndDelivery();
    void DeliverContacts();
    void EndPairsOf(const ColliderRecord& record);
    enum class Phase { Enter, Stay, Exit };
    void Deliver(const Pair& pair, Phase phase);
    [[nodiscard]] ColliderRecord* ColliderFor(const btCollisionObject& object, int childIndex) const;
    [[nodiscard]] BodyRecord* ResolveOwner(ColliderRecord& record) const;

    struct Bullet;
    std::unique_ptr<Bullet> bt_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_; // registration order
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    int waitingJoints_ = 0; // joints not yet made
    std::vector<Pair> touching_; // pairs of the last step, sorted by key
    // Buffers kept between steps so that collecting pairs allocates nothing once warm.
    std::vector<Pair> collectScratch_;
    std::vector<Pair> spare_;
    std::vector<std::pair<PairKey, std::uint32_t>> orderScratch_;
    std::vector<std::pair<int, BodyRecord*>> writeOrder_;
    // Callbacks run inside deliveries; records removed meanwhile stay allocated until the
    // outermost delivery ends, so pairs still pointing at them can be checked.
    int deliveryDepth_ = 0;
    int deliveryStamp_ = 0;
    std::vector<std::unique_ptr<ColliderRecord>> removedRecords_;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_; // kept until the next rebuild
    QueryTree tree_;
    bool treeValid_ = false;   // boxes match the last sync
    bool treeMembers_ = false; // built over the colliders registered now
    int treeRefits_ = 0;       // since the last build; a rebuild now and then keeps it tight
    int syncedFrame_ = -1;
    bool stale_ = true;
    unsigned matrixVersion_ = 0;
    unsigned bodiesVersion_ = 1; // bumped when a body registers or leaves
    int hookId_ = 0;
    int staleHookId_ = 0;
};

[[nodiscard]] inline std::uint64_t Key(ObjectId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

} // namespace Engine::PhysicsDetail
