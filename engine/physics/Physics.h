#pragma once
// Physics: scene queries and world settings.
//
//   RaycastHit hit;
//   if (Physics::Raycast(ray, hit, 30.0f, Layers::GetMask({"Player"}))) hit.collider->...;
//   for (Collider* c : Physics::OverlapSphere(p, 0.5f)) ...   // valid until the end of the frame
//
// Queries see every enabled collider where its transform puts it, not where the last fixed
// step left it: the first query of each frame, and the first after each fixed step and after
// Update, brings the world up to date, as does enabling or disabling a collider or body (and
// MovePosition). Between those, syncing is skipped so that thousands of rays stay cheap; a
// transform moved between two queries of the same phase is seen after SyncTransforms().
// Layer masks select the colliders' object layers; DefaultRaycastLayers leaves out
// "Ignore Raycast". Triggers are hit when QueryTriggerInteraction::Collide is passed, or with
// UseGlobal while queriesHitTriggers is true. A cast that starts inside a collider does not
// report that collider, as in most engines.
//
// Collider pointers in results are valid until the end of the frame; keep a Ref<> to hold on.

#include "engine/core/Layers.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

#include <limits>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0}; // unit surface normal at the point
    float distance = 0.0f;   // along the ray (for a sphere cast, the distance the centre travelled)
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's body, or nullptr when static

    [[nodiscard]] Transform* transform() const;
};

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << Layers::IgnoreRaycast);
    static constexpr Vector3 DefaultGravity{0.0f, -9.81f, 0.0f};

    // Whether UseGlobal queries hit triggers (true at start-up, as is common).
    static inline bool queriesHitTriggers = true;

    // The closest hit within maxDistance.
    [[nodiscard]] static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                                      int layerMask = DefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Hit without details.
    [[nodiscard]] static bool Raycast(const Ray& ray, float maxDistance = Infinity,
                                      int layerMask = DefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray crosses, nearest first (one hit per collider).
    [[nodiscard]] static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Sweeps a sphere of `radius` from ray.origin along ray.direction; the first collider it
    // touches. hit.point is the contact point, hit.distance how far the centre moved.
    [[nodiscard]] static bool
    SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
               int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static std::vector<RaycastHit>
    SphereCastAll(const Ray& ray, float radius, float maxDistance = Infinity,
                  int layerMask = DefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere / the box (halfExtents, rotated). Valid until the
    // end of the frame; do not store.
    [[nodiscard]] static std::vector<Collider*>
    OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static std::vector<Collider*>
    OverlapBox(const Vector3& center, const Vector3& halfExtents,
               const Quaternion& rotation = Quaternion{1, 0, 0, 0}, int layerMask = AllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static bool
    CheckSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    [[nodiscard]] static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);

    // The collision matrix: colliders on layers a and b neither collide nor trigger each other.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int a, int b);

    // Brings the physics world in line with the transforms now (queries do it themselves).
    static void SyncTransforms();

    // Drops the physics world and every setting (gravity, matrix, queriesHitTriggers).
    static void Reset();
};

} // namespace Engine
