// The can: tap to start, wait for the boy's throw, then steer the flying can with a held drag
// into the trash hole, around the stage's obstacles. To fail, it steers away from the hole until
// the can lands on something else.

#include "app/autoplay/ScenePlayer.h"
#include "app/autoplay/ShotPlanner.h"
#include "game/toolkit/Shooting.h"

namespace Velmora::App::Autoplay {
namespace {

class CanPlayer : public ScenePlayer {
public:
    void Update(Finger& finger, Intent intent) override {
        if (Engine::GameObject* start = Find("TapToStart")) {
            if (!finger.Busy() && !finger.Held()) {
                finger.TapObject(*start);
            }
            return;
        }
        Engine::GameObject* canObject = Find("CanBullet");
        auto* can = canObject != nullptr ? canObject->GetComponent<Game::BulletController>() : nullptr;
        if (can == nullptr) {
            if (finger.Held()) {
                finger.Release();
            }
            return;
        }
        if (!can->Enabled()) {
            return; // halted while the skip video is up: keep the finger still
        }
        planner_.Track(*can, Find("TrashHole"));
        const std::optional<Engine::Vector3> direction =
            intent == Intent::Clear ? planner_.Steer(*can) : std::optional(planner_.AwayFrom(*can));
        ShotPlanner::Drive(finger, *can, direction);
    }

private:
    ShotPlanner planner_;
};

} // namespace

std::unique_ptr<ScenePlayer> MakeCanPlayer() {
    return std::make_unique<CanPlayer>();
}

} // namespace Velmora::App::Autoplay
