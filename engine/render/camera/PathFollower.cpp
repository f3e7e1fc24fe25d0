/*
 * Adds speed times the frame time to a distance and places the object at that distance on its
 * path. All three phase callbacks test updateMethod, so just one of them advances the follower.
 */
#include "PathFollower.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace Engine {

void PathFollower::FixedUpdate() {
    if (updateMethod == PathFollowerUpdate::FixedUpdate) {
        Advance(Time::DeltaTime());
    }
}

void PathFollower::Update() {
    if (updateMethod == PathFollowerUpdate::Update) {
        Advance(Time::DeltaTime());
    }
}

void PathFollower::LateUpdate() {
    if (updateMethod == PathFollowerUpdate::LateUpdate) {
        Advance(Time::DeltaTime());
    }
}

void PathFollower::Advance(float deltaTime) {
    SmoothPath* route = path.Get();
    if (route == nullptr) {
        return;
    }
    position = route->StandardizeDistance(position + speed * deltaTime);
    // Steps of speed * 1/60 summed in float fall a hair short of the end; the end is the end.
    constexpr float EndTolerance = 1e-4f;
    // On an open path of length 10, a position of 9.99995 becomes 10, so comparing position with
    // the length detects arrival. Looped paths have no end to snap to.
    if (const float length = route->PathLength(); !route->Looped() && position > length - EndTolerance) {
        position = length;
    }
    transform().SetPositionAndRotation(route->EvaluatePositionAtDistance(position),
                                       route->EvaluateOrientationAtDistance(position));
}

} // namespace Engine
