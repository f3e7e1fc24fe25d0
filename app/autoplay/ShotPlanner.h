#pragma once
// How the bot steers a thrown projectile (BulletController) like a player eyeing the path: each
// frame of a held drag moves the projectile a fixed step in the drag's direction, so the bot
// only picks a direction (or holds still). It tries "swerve this way for a moment, then head for
// the target" manoeuvres against where the obstacles (every solid collider it can see) are
// heading, and takes the gentlest one that gets through. The target may move: its velocity is
// measured from frame to frame and its position predicted.
//
//   ShotPlanner planner;
//   // once per frame while the projectile flies:
//   planner.Track(bullet, targetObject);                 // obstacles and the target's motion
//   std::optional<Vector3> dir = planner.Steer(bullet);  // world direction, or none
//   ShotPlanner::Drive(finger, bullet, dir);             // the finger follows it
//
// Hiding from the target (to miss on purpose) is AwayFrom.

#include "app/autoplay/ScenePlayer.h"
#include "game/toolkit/Shooting.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Velmora::App::Autoplay {

class ShotPlanner {
public:
    // Obstacles this frame and their velocities since the last one; the target's colliders and
    // the projectile's own are left out. A null target aims at nothing.
    void Track(const Game::BulletController& bullet, Engine::GameObject* target);
    // The direction to steer in this frame (world, in the projectile's sideways plane), or none.
    [[nodiscard]] std::optional<Engine::Vector3> Steer(const Game::BulletController& bullet);
    // The sideways direction that leads away from the target (up when in line with it).
    [[nodiscard]] Engine::Vector3 AwayFrom(const Game::BulletController& bullet) const;

    // The finger: pressed near the middle of the screen, then moved a few pixels a frame in the
    // chosen direction (kept still for none); lifted and pressed again near an edge.
    static void Drive(Finger& finger, const Game::BulletController& bullet,
                      const std::optional<Engine::Vector3>& worldDirection);

private:
    struct Obstacle {
        Engine::Vector3 min;
        Engine::Vector3 max;
        Engine::Vector3 velocity;
    };
    struct Plan {
        bool clear = false;
        int survivedFrames = 0;
    };
    struct Sim {
        Engine::Vector3 start{0, 0, 0};
        Engine::Vector3 forward{0, 0, 1};
        Engine::Vector3 right{1, 0, 0};
        Engine::Vector3 up{0, 1, 0};
        Engine::Vector3 goal{0, 0, 0};
        Engine::Vector3 goalVelocity{0, 0, 0}; // per second
        float goalRadius = 0.1f;
        float radius = 0.1f;
        float advance = 0.02f; // forward per frame
        float step = 0.02f;    // sideways per frame of drag
        float dt = 1.0f / 60.0f;
    };

    [[nodiscard]] Engine::Vector3 GoalAt(int frame) const;
    [[nodiscard]] std::optional<Engine::Vector3> Homing(const Engine::Vector3& p, int frame) const;
    [[nodiscard]] Plan Rollout(int swerveFrames, const Engine::Vector3& swerve) const;
    [[nodiscard]] bool Blocked(const Engine::Vector3& p, float seconds) const;

    Sim sim_;
    bool hasGoal_ = false;
    std::vector<Obstacle> obstacles_;
    std::unordered_map<std::uint64_t, Engine::Vector3> centers_;
    std::optional<Engine::Vector3> lastGoal_;
};

} // namespace Velmora::App::Autoplay
