#pragma once
// CameraBrain: sits on the main camera and shows the live virtual camera.
//
//   auto& cam = World::CreateGameObject("Main Camera");
//   cam.SetTag("MainCamera");
//   cam.AddComponent<Camera>();
//   auto& brain = cam.AddComponent<CameraBrain>();
//   brain.defaultBlend = CameraBlend::Eased(Ease::InOutQuad, 0.8f);
//
// Every enabled brain runs once per frame in FramePhase::EndOfFrame: after Update, routines,
// tweens and LateUpdate, so every target has moved for the frame (and after a scene load, so a
// new scene's cameras are placed before its first render). It then writes the main camera's
// world position, rotation and fieldOfView. The first live camera is cut to; a change of live
// camera starts the blend the rules give, from wherever the view is at that moment (a blend
// interrupted by another change continues from the blended view). Without any live camera the
// camera stays where it is. Blends bend around every enabled CameraObstacle, and become cuts
// when a view they join is inside one.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/camera/CameraBlend.h"
#include "engine/render/camera/VirtualCamera.h"

#include <vector>

namespace Engine {

class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;
    std::vector<CameraBlendRule> customBlends;
    bool ignoreTimeScale = false;

    [[nodiscard]] VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    [[nodiscard]] bool IsBlending() const { return blending_; }
    // Eased weight of the destination in the running blend (1 when not blending).
    [[nodiscard]] float BlendWeight() const;
    // The blend the rules give for a change between two cameras (by object name).
    [[nodiscard]] CameraBlend BlendBetween(const std::string& from, const std::string& to) const;
    // The pose last written to the camera.
    [[nodiscard]] const CameraPose& Output() const { return output_; }

    // Picks and applies the view for a frame of deltaTime seconds (the frame loop does this).
    void ManualUpdate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] static VirtualCamera* PickLive();

    Ref<VirtualCamera> active_;
    Ref<VirtualCamera> from_; // source of the blend while it still exists
    CameraPose fromPose_;     // the source's pose when it started, or the view when interrupted
    bool fromFrozen_ = false;
    CameraBlend blend_;
    float elapsed_ = 0.0f;
    bool blending_ = false;
    CameraPose output_;
};

} // namespace Engine
