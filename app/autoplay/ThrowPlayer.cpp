// The thrown-object mini-games (the bee's fork, the cola can): tap to start, wait for the boy's
// throw, then steer the flying object with a held drag to where its target will be when it gets
// there, around the stage's obstacles. To fail, it steers away from the target until the object
// lands on something else.

#include "app/autoplay/ScenePlayer.h"
#include "app/autoplay/ShotPlanner.h"
#include "game/toolkit/Shooting.h"

#include <string>

namespace Velmora::App::Autoplay {
namespace {

class ThrowPlayer : public ScenePlayer {
public:
    // The names of the flying object and of what it must hit, as the scene shows them.
    ThrowPlayer(std::string bullet, std::string target)
        : bullet_(std::move(bullet)), target_(std::move(target)) {}

    void Update(Finger& finger, Intent intent) override {
        if (Engine::GameObject* start = Find("TapToStart")) {
            if (!finger.Busy() && !finger.Held()) {
                finger.TapObject(*start);
            }
            return;
        }
        Engine::GameObject* object = Find(bullet_);
        auto* bullet = object != nullptr ? object->GetComponent<Game::BulletController>() : nullptr;
        if (bullet == nullptr) {
            if (finger.Held()) {
                finger.Release();
            }
            return;
        }
        if (!bullet->Enabled()) {
            return; // halted while the skip video is up: keep the finger still
        }
        planner_.Track(*bullet, Find(target_));
        const std::optional<Engine::Vector3> direction =
            intent == Intent::Clear ? planner_.Steer(*bullet) : std::optional(planner_.AwayFrom(*bullet));
        ShotPlanner::Drive(finger, *bullet, direction);
    }

private:
    std::string bullet_;
    std::string target_;
    ShotPlanner planner_;
};

} // namespace

std::unique_ptr<ScenePlayer> MakeBeePlayer() {
    return std::make_unique<ThrowPlayer>("ForkBullet", "StageBee");
}

std::unique_ptr<ScenePlayer> MakeCanPlayer() {
    return std::make_unique<ThrowPlayer>("CanBullet", "TrashHole");
}

} // namespace Velmora::App::Autoplay
