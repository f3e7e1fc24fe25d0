#pragma once
// A camera: how the world is projected onto the screen, and the conversions between screen
// points and the world that pointer input and effects need.
//
//   auto& cam = World::CreateGameObject("Main Camera").AddComponent<Camera>();
//   cam.gameObject().SetTag("MainCamera");
//   Ray ray = Camera::Main()->ScreenPointToRay({540, 960});
//
// Conventions: left-handed, +Z forward, Y up. Screen points are pixels with the origin at the
// bottom-left of the screen (Engine::Screen). A screen point's z is the distance in world units
// along the camera's forward axis. The camera's own scale never affects the projection.
// Virtual cameras (engine/render/camera/) drive a camera through its transform and field of
// view; scenes never move the main camera directly.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

#include <optional>
#include <vector>

namespace Engine {

class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    bool orthographic = false;
    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    // Half the vertical size of the view in world units (orthographic).
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color::Hex(0xF6E7F0);
    bool clearColor = true; // false: draw over what earlier cameras drew (depth is cleared)
    // Cameras render in increasing depth.
    float depth = 0.0f;
    // Bit per layer; objects on layers outside the mask are not drawn.
    int cullingMask = ~0;
    // The part of the screen this camera draws to, in 0..1 of the screen (x, y, width, height).
    Vector4 viewportRect{0, 0, 1, 1};

    // Width over height of the camera's pixel rectangle, unless an aspect has been set.
    [[nodiscard]] float Aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_.reset(); }

    // The camera's pixel rectangle on the screen: x, y (bottom-left), width, height.
    [[nodiscard]] Vector4 PixelRect() const;

    // World to camera space (camera at the origin looking along +Z).
    [[nodiscard]] Matrix4 ViewMatrix() const;
    // Camera space to clip space (OpenGL convention: depth -1..1, +Z in front of the camera).
    [[nodiscard]] Matrix4 ProjectionMatrix() const;
    [[nodiscard]] Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // The ray from the near plane through a screen point (z ignored); direction is unit length.
    [[nodiscard]] Ray ScreenPointToRay(const Vector3& screenPoint) const;
    [[nodiscard]] Ray ScreenPointToRay(const Vector2& screenPoint) const {
        return ScreenPointToRay(Vector3(screenPoint, 0));
    }
    // x, y in screen pixels; z = distance in front of the camera along its forward axis
    // (negative behind it).
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    // The inverse: the world point at screen (x, y) and distance z in front of the camera.
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    // As above with 0..1 viewport coordinates instead of pixels.
    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;

    // The first active, enabled camera tagged "MainCamera" (in creation order), else null.
    [[nodiscard]] static Camera* Main();
    // Every active, enabled camera, ordered by depth (creation order for equal depths).
    [[nodiscard]] static std::vector<Camera*> AllCameras();

    ~Camera() override;

    // A camera makes the render system build frames (headless on demand) and joins the
    // registry that Main and AllCameras read.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<float> aspectOverride_;
};

} // namespace Engine
