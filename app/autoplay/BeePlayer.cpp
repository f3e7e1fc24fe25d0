// The bee: tap to start, wait for the boy's throw, then steer the flying fork with a held drag
// to where the bee will be when the fork gets there, around the stage's obstacles. To fail, it
// steers away from the bee until the fork lands on something else.

#include "app/autoplay/ScenePlayer.h"
#include "app/autoplay/ShotPlanner.h"
#include "game/toolkit/Shooting.h"

namespace Velmora::App::Autoplay {
namespace {

class BeePlayer : public ScenePlayer {
public:
    void Update(Finger& finger, Intent intent) override {
        if (Engine::GameObject* start = Find("TapToStart")) {
            if (!finger.Busy() && !finger.Held()) {
                finger.TapObject(*start);
            }
            return;
        }
        Engine::GameObject* forkObject = Find("ForkBullet");
        auto* fork = forkObject != nullptr ? forkObject->GetComponent<Game::BulletController>() : nullptr;
        if (fork == nullptr) {
            if (finger.Held()) {
                finger.Release();
            }
            return;
        }
        if (!fork->Enabled()) {
            return; // halted while the skip video is up: keep the finger still
        }
        planner_.Track(*fork, Find("StageBee"));
        const std::optional<Engine::Vector3> direction =
            intent == Intent::Clear ? planner_.Steer(*fork) : std::optional(planner_.AwayFrom(*fork));
        ShotPlanner::Drive(finger, *fork, direction);
    }

private:
    ShotPlanner planner_;
};

} // namespace

std::unique_ptr<ScenePlayer> MakeBeePlayer() {
    return std::make_unique<BeePlayer>();
}

} // namespace Velmora::App::Autoplay
