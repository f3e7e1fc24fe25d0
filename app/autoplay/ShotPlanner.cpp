/*
 * Steers a flying projectile to a moving target by simulating candidate paths and dragging the
 * finger along the best one. Track measures the target and the obstacles, with velocities taken
 * from the previous call, so it has to run once per frame and before Steer. Steer completes the
 * shared sim_ state and tries paths with Rollout, which uses Homing and Blocked, then returns a
 * world direction, or nothing to fly straight on. Drive turns such a direction, from Steer or
 * AwayFrom, into finger movement.
 */
#include "ShotPlanner.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Velmora::App::Autoplay {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Pixels the finger moves per frame of a drag: any non-zero move steers by the same step.
constexpr float FingerStep = 12.0f;
constexpr float EdgeMargin = 120.0f;
// Clearance kept from obstacles beyond touching, in world units.
constexpr float Clearance = 0.04f;
// How far ahead an obstacle's current velocity is trusted (its tweens turn round).
constexpr float PredictSeconds = 0.45f;
constexpr int Directions = 16;
// Steer takes the first clear path, so the ascending order makes it prefer direct homing (0), then
// the shortest swerve.
constexpr std::array<int, 9> SwerveFrames{0, 4, 8, 12, 18, 26, 36, 48, 64};

float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Index 2 with generation 1 gives 0x200000001; the same index with another generation is a
// different key, so it inherits no earlier centre.
std::uint64_t Key(const Engine::Collider& collider) {
    return (std::uint64_t{collider.Id().index} << 32) | collider.Id().generation;
}

} // namespace

void ShotPlanner::Track(const Game::BulletController& bullet, Engine::GameObject* target) {
    obstacles_.clear();
    const Engine::Transform* own = &bullet.transform();
    const Engine::Transform* goal = target != nullptr ? &target->transform() : nullptr;
    const float dt = std::max(Engine::Time::DeltaTime(), 1e-4f);
    std::unordered_map<std::uint64_t, Vector3> seen;
    hasGoal_ = false;
    for (Engine::Collider* collider : Engine::World::FindObjectsOfType<Engine::Collider>()) {
        if (!collider->IsActiveAndEnabled() || collider->transform().IsChildOf(*own)) {
            continue;
        }
        const Engine::Bounds bounds = collider->Bounds();
        // This test comes before the trigger test, so a trigger can be the goal. The first
        // collider found under the target defines it; the others are skipped and never become
        // obstacles.
        if (goal != nullptr && collider->transform().IsChildOf(*goal)) {
            if (!hasGoal_) {
                hasGoal_ = true;
                sim_.goal = bounds.center;
                sim_.goalRadius = std::min(bounds.extents.x, bounds.extents.y);
            }
            continue;
        }
        if (collider->isTrigger) {
            continue;
        }
        const Vector3 center = bounds.center;
        Vector3 velocity{0, 0, 0};
        // A collider not seen in the previous call is taken as standing still. One whose centre
        // went from x 1.00 to 1.02 in 0.02 s gets a velocity of 1 unit per second.
        if (const auto last = centers_.find(Key(*collider)); last != centers_.end()) {
            velocity = (center - last->second) / dt;
        }
        seen[Key(*collider)] = center;
        obstacles_.push_back({bounds.Min(), bounds.Max(), velocity});
    }
    centers_ = std::move(seen);
    if (hasGoal_) {
        sim_.goalVelocity = lastGoal_ ? (sim_.goal - *lastGoal_) / dt : Vector3{0, 0, 0};
        lastGoal_ = sim_.goal;
    } else {
        // Forgetting the old position keeps a target that reappears elsewhere from getting a huge
        // velocity out of the jump.
        lastGoal_.reset();
    }
}

// Straight-line prediction, where frame 0 is now: at 0.5 units per second and a dt of 0.02, frame
// 50 lies 0.5 units on.
Vector3 ShotPlanner::GoalAt(int frame) const {
    return sim_.goal + sim_.goalVelocity * (sim_.dt * static_cast<float>(frame));
}

std::optional<Vector3> ShotPlanner::Steer(const Game::BulletController& bullet) {
    const Engine::Transform& t = bullet.transform();
    const Vector3 start = t.Position();
    float radius = 0.05f;
    if (Engine::Transform* model = bullet.model.Get()) {
        if (auto* own = model->gameObject().GetComponent<Engine::Collider>()) {
            radius = own->Bounds().extents.x;
        }
    }
    const Vector3 goal = sim_.goal;
    const Vector3 goalVelocity = sim_.goalVelocity;
    const float goalRadius = sim_.goalRadius;
    // Without a goal the simulation aims at a still point 3 units ahead, so obstacles are still
    // avoided.
    sim_ = {start,
            t.Forward(),
            t.Right(),
            t.Up(),
            hasGoal_ ? goal : start + t.Forward() * 3.0f,
            hasGoal_ ? goalVelocity : Vector3{0, 0, 0},
            goalRadius,
            radius,
            bullet.Speed() * Engine::Time::DeltaTime(),
            bullet.swipeSensibility,
            std::max(Engine::Time::DeltaTime(), 1e-4f)};

    Plan best;
    std::optional<Vector3> bestFirst = Homing(start, 0);
    for (int frames : SwerveFrames) {
        const int ways = frames == 0 ? 1 : Directions;
        for (int w = 0; w < ways; ++w) {
            // Directions are 22.5 degrees apart, starting at right; w = 4 points up.
            const float angle = 6.2831853f * static_cast<float>(w) / static_cast<float>(Directions);
            const Vector3 swerve = sim_.right * std::cos(angle) + sim_.up * std::sin(angle);
            const Plan plan = Rollout(frames, swerve);
            const std::optional<Vector3> first =
                frames == 0 ? Homing(start, 0) : std::optional<Vector3>(swerve);
            if (plan.clear) {
                return first;
            }
            // With no clear path, the one that lasts longest wins, and ties keep the earlier,
            // shorter swerve.
            if (plan.survivedFrames > best.survivedFrames) {
                best = plan;
                bestFirst = first;
            }
        }
    }
    return bestFirst;
}

// Gives the sideways direction that leads away from the goal, or up when there is no goal or the
// projectile is almost in line with it. The length is not normalised; Drive scales it.
Vector3 ShotPlanner::AwayFrom(const Game::BulletController& bullet) const {
    const Engine::Transform& t = bullet.transform();
    if (!hasGoal_) {
        return t.Up();
    }
    Vector3 off = t.Position() - sim_.goal;
    off -= t.Forward() * Dot(off, t.Forward());
    if (std::sqrt(Dot(off, off)) < 1e-3f) {
        return t.Up();
    }
    return off;
}

// The sideways step from `p` that heads for where the target will be when the projectile
// reaches its depth; none when already in line.
std::optional<Vector3> ShotPlanner::Homing(const Vector3& p, int frame) const {
    const float depth = Dot(GoalAt(frame) - p, sim_.forward);
    // A goal 1.5 units ahead at 0.125 per frame is reached 12 frames later. A goal already passed
    // counts as arriving now.
    const int arrive = frame + std::max(0, static_cast<int>(depth / std::max(sim_.advance, 1e-4f)));
    Vector3 off = GoalAt(arrive) - p;
    off -= sim_.forward * Dot(off, sim_.forward);
    // Within half a step of the line, a full step would overshoot by at least as much as it
    // corrects.
    if (std::sqrt(Dot(off, off)) < sim_.step * 0.5f) {
        return std::nullopt;
    }
    return off;
}

ShotPlanner::Plan ShotPlanner::Rollout(int swerveFrames, const Vector3& swerve) const {
    Vector3 p = sim_.start;
    const float reach = sim_.goalRadius + sim_.radius * 0.6f;
    // Simulates to 0.6 units beyond the goal's depth: 3 units at 0.125 per frame gives 28 frames.
    // The loop stops at 480 to bound the cost.
    const int frames =
        static_cast<int>((Dot(sim_.goal - p, sim_.forward) + 0.6f) / std::max(sim_.advance, 1e-4f));
    for (int n = 1; n <= std::min(frames, 480); ++n) {
        p += sim_.forward * sim_.advance;
        if (n <= swerveFrames) {
            p += swerve * sim_.step;
        } else if (const std::optional<Vector3> home = Homing(p, n)) {
            const float length = std::sqrt(Dot(*home, *home));
            p += *home * (std::min(sim_.step, length) / length);
        }
        const Vector3 toGoal = GoalAt(n) - p;
        // Tested before Blocked, so reaching the goal counts even where an obstacle's grown box
        // overlaps it.
        if (Dot(toGoal, toGoal) < reach * reach) {
            return {true, n};
        }
        if (n % 2 == 0 && Blocked(p, static_cast<float>(n) * sim_.dt)) {
            return {false, n};
        }
    }
    return {false, frames};
}

bool ShotPlanner::Blocked(const Vector3& p, float seconds) const {
    const float grow = sim_.radius + Clearance;
    // An obstacle moving at 2 units per second is shifted by at most 0.9 units, however late in
    // the path it is tested.
    const float ahead = std::min(seconds, PredictSeconds);
    for (const Obstacle& o : obstacles_) {
        const Vector3 move = o.velocity * ahead;
        if (p.x > o.min.x + move.x - grow && p.x < o.max.x + move.x + grow && p.y > o.min.y + move.y - grow &&
            p.y < o.max.y + move.y + grow && p.z > o.min.z + move.z - grow && p.z < o.max.z + move.z + grow) {
            return true;
        }
    }
    return false;
}

void ShotPlanner::Drive(Finger& finger, const Game::BulletController& bullet,
                        const std::optional<Vector3>& worldDirection) {
    const Vector2 middle{static_cast<float>(Engine::Screen::Width()) * 0.5f,
                         static_cast<float>(Engine::Screen::Height()) * 0.4f};
    // Pressing takes a call of its own; dragging starts on a later call, once the finger is held.
    if (!finger.Held()) {
        if (!finger.Busy()) {
            finger.Press(middle);
        }
        return;
    }
    Vector2 at = finger.Position();
    if (worldDirection) {
        const Vector3 local = bullet.transform().InverseTransformDirection(*worldDirection);
        const Vector2 screen{local.x, local.y};
        const float length = std::sqrt(screen.x * screen.x + screen.y * screen.y);
        if (length > 1e-4f) {
            // A local direction of (3, 4) moves the finger by (7.2, 9.6) pixels; the part along
            // the flight is dropped.
            at += screen * (FingerStep / length);
        }
    }
    const auto width = static_cast<float>(Engine::Screen::Width());
    const auto height = static_cast<float>(Engine::Screen::Height());
    // Near an edge the finger lifts, and a later call presses in the middle again, which gives the
    // drag new room.
    if (at.x < EdgeMargin || at.x > width - EdgeMargin || at.y < EdgeMargin || at.y > height - EdgeMargin) {
        finger.Release();
        return;
    }
    finger.MoveTo(at);
}

} // namespace Velmora::App::Autoplay
