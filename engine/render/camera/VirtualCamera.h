#pragma once
// VirtualCamera: a prepared view that the CameraBrain on the main camera can show. Scenes place
// several of them and switch between them by priority only; they never move the main camera.
//
//   auto& close = World::CreateGameObject("CloseUp").AddComponent<VirtualCamera>();
//   close.transform().SetPosition({0, 1.5f, -2});
//   close.lookAt = girlHead;                    // aim at a target (optional)
//   close.follow = car; close.followOffset = {0, 3, -6};   // ride along (optional)
//   close.SetPriority(99);                      // now the live camera
//
// Each frame, before the brain picks, a camera with a follow target moves to the target's world
// position plus followOffset (world axes), and a camera with a look-at target turns its +Z to
// the target's position plus lookAtOffset. Without targets it keeps its own placement.
// Among the active, enabled cameras the brain shows the highest priority; between equals the one
// raised most recently (enabled, or given a different priority).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Transform;

struct CameraPose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f; // vertical, degrees
};

class VirtualCamera : public Component {
public:
    float fieldOfView = 60.0f;
    Ref<Transform> follow;
    Vector3 followOffset{0, 0, 0};
    Ref<Transform> lookAt;
    Vector3 lookAtOffset{0, 0, 0};

    [[nodiscard]] int Priority() const { return priority_; }
    void SetPriority(int priority);

    // Moves the camera's own transform after its targets (the brain does this each frame).
    void UpdatePlacement();
    // Where the camera looks from, as it stands.
    [[nodiscard]] CameraPose Pose() const;

    // Larger for the camera raised later; orders cameras of equal priority.
    [[nodiscard]] std::uint64_t RaisedStamp() const { return raised_; }

    // Active and enabled cameras, in the order they were enabled.
    [[nodiscard]] static const std::vector<VirtualCamera*>& Live();

    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_ = 10;
    std::uint64_t raised_ = 0;
};

} // namespace Engine
