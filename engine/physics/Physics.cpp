/*
 * Answers ray, sphere-sweep and overlap queries from the collider records of the current physics
 * world, and edits the shared physics settings. A query takes candidates from the world's tree,
 * drops those whose layer or trigger state is unwanted, then tests the exact shape. Rays are
 * sweeps of radius 0, so the raycasts run through the sphere casts and Sweep. Gravity and the
 * layer matrix live in Config(), so they can be changed while no world exists.
 */
#include "Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace Engine {

using PhysicsDetail::ColliderRecord;
using PhysicsDetail::PhysicsWorld;

namespace {

// Bullet's broadphase needs finite rays; nothing in a scene is this far away.
constexpr float LongestQuery = 1.0e6f;

// Ignore matches neither test and gives false whatever queriesHitTriggers holds.
bool HitsTriggers(QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

bool Accepts(const ColliderRecord& record, int layerMask, bool triggers) {
    if (record.key.trigger && !triggers) {
        return false;
    }
    // A record on layer 3 tests bit value 8, so mask 12 (layers 2 and 3) accepts it and mask 4
    // does not. The layer must be 0 to 31 for the shift to be defined.
    return (static_cast<unsigned>(layerMask) & (1u << static_cast<unsigned>(record.layer))) != 0;
}

// Lets the tree skip subtrees that Accepts would reject one by one.
PhysicsDetail::QueryFilter FilterOf(int layerMask, bool triggers) {
    const auto mask = static_cast<std::uint32_t>(layerMask);
    // The second mask is empty when triggers are unwanted. This must agree with Accepts, because a
    // record skipped in the tree never gets that far.
    return {mask, triggers ? mask : 0u};
}

// nullptr when nothing physical exists; Tree() brings the world up to date.
PhysicsWorld* Ready() {
    return PhysicsWorld::Current();
}

// Expects dir at unit length, so that t is a distance in world units.
RaycastHit MakeHit(const ColliderRecord& record, const Vector3& origin, const Vector3& dir, float radius,
                   float t) {
    RaycastHit hit;
    hit.distance = t;
    hit.collider = record.collider;
    hit.rigidbody = record.owner != nullptr ? record.owner->body : nullptr;
    const Vector3 center = origin + dir * t;
    if (radius <= 0.0f) {
        hit.point = center;
        hit.normal = PhysicsDetail::SurfaceNormal(record.world, center);
    } else {
        // The swept centre stops one radius short of the surface. With radius 0.5 moving along +x
        // to a wall at x = 5, t is 4.5, the closest point has x = 5, and the normal comes out as
        // -x.
        hit.point = PhysicsDetail::ClosestPoint(record.world, center);
        const Vector3 away = center - hit.point;
        // When the centre practically lies on the closest point (within about 1e-6) there is no
        // direction to normalize, so the normal faces back along the sweep.
        hit.normal = glm::dot(away, away) > 1e-12f ? glm::normalize(away) : -dir;
    }
    return hit;
}

// Sweeps a sphere (radius 0: a ray); every accepted hit goes to `found`, which returns the
// distance limit for further hits.
template <class Found>
void Sweep(const Ray& ray, float radius, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
           Found&& found) {
    PhysicsWorld* world = Ready();
    const float length = glm::length(ray.direction);
    // The negated comparison turns away NaN as well as negative distances; a distance of 0 is
    // still cast.
    if (world == nullptr || length <= 0.0f || !(maxDistance >= 0.0f)) {
        return;
    }
    // Dividing by the length keeps maxDistance in world units: direction (0, 0, 2) with
    // maxDistance 10 reaches 10 units, not 20.
    const Vector3 dir = ray.direction / length;
    const float limit = std::min(maxDistance, LongestQuery);
    const bool withTriggers = HitsTriggers(triggers);
    float reach = limit;
    const PhysicsDetail::QueryFilter filter = FilterOf(layerMask, withTriggers);
    world->Tree().Ray(ray.origin, dir, limit, radius, filter, [&](ColliderRecord& record) {
        if (Accepts(record, layerMask, withTriggers)) {
            if (auto t = PhysicsDetail::Cast(record.world, ray.origin, dir, radius, reach)) {
                reach = found(record, dir, *t);
            }
        }
        // Rejected and missed candidates hand back the limit unchanged, so only an accepted hit
        // can shorten the search.
        return reach;
    });
}

} // namespace

// Prefers the body's transform, so a hit on a collider that sits on a child object leads to the
// object carrying the Rigidbody. Null when nothing was hit.
Transform* RaycastHit::transform() const {
    if (rigidbody != nullptr) {
        return &rigidbody->transform();
    }
    return collider != nullptr ? &collider->transform() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return SphereCast(ray, 0.0f, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return SphereCastAll(ray, 0.0f, maxDistance, layerMask, triggers);
}

// Remembers only the nearest record during the sweep and works out point and normal once at the
// end. On a miss, hit is left as the caller passed it.
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    const ColliderRecord* best = nullptr;
    float bestT = 0.0f;
    Vector3 bestDir{0, 0, 0};
    const float r = std::max(radius, 0.0f);
    Sweep(ray, r, maxDistance, layerMask, triggers,
          [&](const ColliderRecord& record, const Vector3& dir, float t) {
              if (best == nullptr || t < bestT) {
                  best = &record;
                  bestT = t;
                  bestDir = dir;
              }
              // Shrinks the sweep to the nearest hit so far: after a hit at 8, later candidates
              // are cast only up to 8, and a hit at 5 lowers that to 5.
              return bestT;
          });
    if (best == nullptr) {
        return false;
    }
    hit = MakeHit(*best, ray.origin, bestDir, r, bestT);
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    const float r = std::max(radius, 0.0f);
    const float limit = std::min(maxDistance, LongestQuery);
    Sweep(ray, r, maxDistance, layerMask, triggers,
          [&](const ColliderRecord& record, const Vector3& dir, float t) {
              hits.push_back(MakeHit(record, ray.origin, dir, r, t));
              // Returning the full limit keeps farther colliders in the search; it is the same
              // clamped value that Sweep starts from.
              return limit;
          });
    // The tree does not promise hits by distance, so they are sorted here; equal distances keep
    // the order in which they were found.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    PhysicsWorld* world = Ready();
    if (world == nullptr || radius < 0.0f) {
        return out;
    }
    const bool withTriggers = HitsTriggers(triggers);
    // The tree is searched with the cube around the sphere, so OverlapsSphere must still decide:
    // for radius 1 the cube's corner is about 1.73 from the centre.
    world->Tree().Box(center - Vector3(radius), center + Vector3(radius), FilterOf(layerMask, withTriggers),
                      [&](ColliderRecord& record) {
                          if (Accepts(record, layerMask, withTriggers) &&
                              PhysicsDetail::OverlapsSphere(record.world, center, radius)) {
                              out.push_back(record.collider);
                          }
                      });
    return out;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& rotation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    PhysicsWorld* world = Ready();
    if (world == nullptr) {
        return out;
    }
    PhysicsDetail::WorldShape box;
    box.type = ColliderShape::Box;
    box.center = center;
    box.rotation = rotation;
    // Negative half extents describe the same box: (-1, 2, 1) becomes (1, 2, 1).
    box.halfExtents = glm::abs(halfExtents);
    // The tree takes a min and max corner, so the rotated box is searched by its bounds and
    // OverlapsBox settles each candidate.
    const Bounds bounds = PhysicsDetail::ShapeBounds(box);
    const bool withTriggers = HitsTriggers(triggers);
    world->Tree().Box(
        bounds.Min(), bounds.Max(), FilterOf(layerMask, withTriggers), [&](ColliderRecord& record) {
            if (Accepts(record, layerMask, withTriggers) && PhysicsDetail::OverlapsBox(record.world, box)) {
                out.push_back(record.collider);
            }
        });
    return out;
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

Vector3 Physics::Gravity() {
    return PhysicsDetail::Config().gravity;
}

void Physics::SetGravity(const Vector3& gravity) {
    PhysicsDetail::Config().gravity = gravity;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) {
        return;
    }
    // Each layer has a row of bits, and both rows are written to keep the matrix symmetric:
    // ignoring 2 and 5 clears bit 5 in row 2 and bit 2 in row 5.
    auto& collides = PhysicsDetail::Config().collides;
    const auto ua = static_cast<unsigned>(a);
    const auto ub = static_cast<unsigned>(b);
    if (ignore) {
        collides[ua] &= ~(1u << ub);
        collides[ub] &= ~(1u << ua);
    } else {
        collides[ua] |= 1u << ub;
        collides[ub] |= 1u << ua;
    }
    // Goes up on every call with valid layers, even if no bit changed, so a stored version shows
    // whether the matrix may differ.
    ++PhysicsDetail::Config().version;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) {
        // Layers out of range read as not ignored, matching IgnoreLayerCollision, which leaves
        // them alone.
        return false;
    }
    return (PhysicsDetail::Config().collides[static_cast<unsigned>(a)] & (1u << static_cast<unsigned>(b))) ==
           0;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->Sync();
    }
}

void Physics::Reset() {
    PhysicsWorld::Drop();
    PhysicsDetail::Config() = PhysicsDetail::Settings{};
    // This flag is a static of Physics, not part of Settings, so it needs its own reset.
    queriesHitTriggers = true;
}

} // namespace Engine
