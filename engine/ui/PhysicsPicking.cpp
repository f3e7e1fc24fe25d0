/*
 * Casts a ray from the main camera through a screen point and appends a pointer hit for each
 * collider met, behind whatever the list already holds and in the order the physics query returns.
 * Without a main camera the list stays as it was.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace Engine::UiDetail {

void AppendPhysicsHits(Vector2 screenPoint, int layerMask, std::vector<PointerHit>& hits) {
    Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    const float range = camera->farClipPlane - camera->nearClipPlane;
    // Ignore Raycast is never picked, whatever mask was asked for.
    const int mask = layerMask & Physics::DefaultRaycastLayers;
    for (const RaycastHit& h : Physics::RaycastAll(ray, range, mask)) {
        if (h.collider == nullptr) {
            continue;
        }
        // The graphic stays null, which tells a 3D hit from an interface hit.
        PointerHit hit;
        hit.gameObject = &h.collider->gameObject();
        hit.collider = h.collider;
        hit.worldPosition = h.point;
        hit.distance = h.distance;
        hits.push_back(hit);
    }
}

} // namespace Engine::UiDetail
