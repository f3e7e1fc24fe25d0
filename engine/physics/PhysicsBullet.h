#pragma once
// Bullet objects of the physics world and conversions (internal to engine/physics; the only
// header that includes Bullet, so Bullet stays out of the public headers).

#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace Engine::PhysicsDetail {

// User index of a collision object: what its user pointer points at.
enum ObjectKind : int { ColliderObject = 1, BodyObject = 2 };

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        return world_.ShouldPair(*static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                                 *static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    }

private:
    const PhysicsWorld& world_;
};

struct PhysicsWorld::Bullet {
    explicit Bullet(const PhysicsWorld& owner)
        : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config), filter(owner) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(btVector3(0, 0, 0)); // each body carries its own gravity
    }
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;
};

} // namespace Engine::PhysicsDetail
