/*
 * Converts between world, viewport and screen coordinates for a camera, and finds the active
 * cameras. Screen conversions go through the viewport ones and PixelRect, so both directions share
 * one rectangle and one aspect. The lookups read a registry that OnEnable, OnDisable and the
 * destructor maintain; they fall back to a walk over the world when the registry may be behind or
 * when the answer depends on the world's order.
 */
#include "Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Engine {

// A set aspect wins over the rectangle. A full viewport on a 540x960 screen gives 0.5625; a
// rectangle without height gives 1 instead of a division by zero.
float Camera::Aspect() const {
    if (aspectOverride_)
        return *aspectOverride_;
    const Vector4 rect = PixelRect();
    return rect.w > 0 ? rect.z / rect.w : 1.0f;
}

// Scales the 0..1 viewport to pixels: {0.5, 0, 0.5, 1} on a 1080x1920 screen is the right half,
// {540, 0, 540, 1920}.
Vector4 Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return {viewportRect.x * w, viewportRect.y * h, viewportRect.z * w, viewportRect.w * h};
}

// The inverse of the camera's placement, with a scale of one in place of the transform's own.
Matrix4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    return glm::inverse(Math::TRS(t.Position(), t.Rotation(), Math::One));
}

Matrix4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic) {
        // Half sizes: 5 with an aspect of 0.5625 shows 10 units vertically and 5.625 horizontally.
        const float h = orthographicSize;
        const float w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * Math::Deg2Rad, aspect, nearClipPlane, farClipPlane);
}

// The returned z is the distance along the forward axis from view space, not the projected depth,
// so ViewportToWorldPoint can take the result back.
Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
    const Vector4 view = ViewMatrix() * Vector4(worldPoint, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    const float w = orthographic ? 1.0f : clip.w;
    // In perspective w is the distance in front of the camera; a point level with the camera has
    // no projection and reads as the centre of the view.
    if (w == 0.0f)
        return {0.5f, 0.5f, view.z};
    const Vector2 ndc{clip.x / w, clip.y / w};
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

// Undoes the projection by hand from the same fields that ProjectionMatrix uses, so a change to
// one must be made in the other.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
    const Vector2 ndc{viewportPoint.x * 2.0f - 1.0f, viewportPoint.y * 2.0f - 1.0f};
    Vector3 local;
    if (orthographic) {
        local = {ndc.x * orthographicSize * Aspect(), ndc.y * orthographicSize, viewportPoint.z};
    } else {
        // Half the view's height at distance 1: a field of view of 60 gives about 0.577, so the
        // top edge at distance 10 is 5.77 units up.
        const float tanHalf = std::tan(fieldOfView * 0.5f * Math::Deg2Rad);
        local = {ndc.x * tanHalf * Aspect() * viewportPoint.z, ndc.y * tanHalf * viewportPoint.z,
                 viewportPoint.z};
    }
    const Transform& t = transform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Vector3 v = WorldToViewportPoint(worldPoint);
    const Vector4 rect = PixelRect();
    return {rect.x + v.x * rect.z, rect.y + v.y * rect.w, v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    const Vector4 rect = PixelRect();
    // A rectangle without width or height maps to its left or bottom edge instead of dividing by
    // zero.
    const float vx = rect.z > 0 ? (screenPoint.x - rect.x) / rect.z : 0.0f;
    const float vy = rect.w > 0 ? (screenPoint.y - rect.y) / rect.w : 0.0f;
    return ViewportToWorldPoint({vx, vy, screenPoint.z});
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearClipPlane});
    if (orthographic)
        return {nearPoint, transform().Forward()};
    // A second point one unit deeper on the same line of sight; the two are at least one unit
    // apart, so the difference can be normalised.
    const Vector3 farPoint = ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearClipPlane + 1.0f});
    return {nearPoint, Math::Normalized(farPoint - nearPoint)};
}

namespace {
// Cameras between OnEnable and OnDisable, in the order they were enabled. The order of the
// answers is the world's (tree order); the registry only spares the walk over every object when
// the answer does not depend on that order.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Skips cameras that are being destroyed but still stand in the registry.
bool Live(const Camera& camera) {
    return !camera.IsDestroying() && camera.IsActiveAndEnabled();
}

// Inside a build scope OnEnable waits for the scope's end, so the registry may lag the world.
bool RegistryCurrent() {
    return !World::IsBuilding();
}

Camera* MainByScan() {
    for (Camera* camera : World::FindObjectsOfType<Camera>())
        if (camera->IsActiveAndEnabled() && camera->gameObject().CompareTag(Camera::MainCameraTag))
            return camera;
    return nullptr;
}

std::vector<Camera*> AllByScan() {
    std::vector<Camera*> cameras;
    for (Camera* camera : World::FindObjectsOfType<Camera>())
        if (camera->IsActiveAndEnabled())
            cameras.push_back(camera);
    // Stable, so cameras of equal depth keep the order of the walk.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}
} // namespace

// Covers a camera that is destroyed while still registered; otherwise the registry would keep a
// dangling pointer.
Camera::~Camera() {
    std::erase(EnabledCameras(), this);
}

void Camera::OnEnable() {
    RenderSystem::EnsureInstalled();
    auto& cameras = EnabledCameras();
    // A second entry would look like a second camera and send Main and AllCameras to the slow
    // walk.
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end())
        cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

// Answers from the registry when exactly one live camera has the tag, and with null when none has.
Camera* Camera::Main() {
    if (!RegistryCurrent())
        return MainByScan();
    Camera* found = nullptr;
    for (Camera* camera : EnabledCameras()) {
        if (Live(*camera) && camera->gameObject().CompareTag(MainCameraTag)) {
            if (found != nullptr)
                return MainByScan(); // several: the first in the world's order wins
            found = camera;
        }
    }
    return found;
}

std::vector<Camera*> Camera::AllCameras() {
    if (!RegistryCurrent())
        return AllByScan();
    std::vector<Camera*> cameras;
    for (Camera* camera : EnabledCameras())
        if (Live(*camera))
            cameras.push_back(camera);
    // Need not be stable: depths 0, 1, 2 have one possible order, and for 0, 0, 1 the tie found
    // below discards this list for the walk's.
    std::sort(cameras.begin(), cameras.end(),
              [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Equal depths keep the world's order, which only the walk knows.
    for (std::size_t i = 1; i < cameras.size(); ++i)
        if (cameras[i - 1]->depth == cameras[i]->depth)
            return AllByScan();
    return cameras;
}

} // namespace Engine
