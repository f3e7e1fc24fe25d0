#pragma once
// PathFollower: moves its object along a SmoothPath at `speed` world units per second.
//
//   auto& cart = car.AddComponent<PathFollower>();
//   cart.path = route;
//   cart.speed = 4.0f;
//   ... if (cart.position >= route->PathLength()) arrived;
//
// `position` is the distance travelled along the path; on an open path it is clamped to
// [0, PathLength()], so the follower stops at the end; on a looped path it wraps. Each update
// (in the phase updateMethod names) the object is placed on the path at `position`, facing along
// it. Disabling the component stops it where it is.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/camera/SmoothPath.h"

namespace Engine {

enum class PathFollowerUpdate { Update, FixedUpdate, LateUpdate };

class PathFollower : public Component {
public:
    Ref<SmoothPath> path;
    float speed = 0.0f;
    float position = 0.0f;
    PathFollowerUpdate updateMethod = PathFollowerUpdate::Update;

    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Advance(float deltaTime);
};

} // namespace Engine
