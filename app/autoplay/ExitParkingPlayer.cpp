// Exit parking: look at the lot (walls, floor, exit and where every car stands), plan the fewest
// slides that free the date car (breadth-first, as a patient player would think it through), and
// play the first of them: press on that car, drag along its axis well past the point where it
// starts to slide, hold until it has stopped, lift; then look again. The lot cannot be lost, so a
// "fail" attempt plays it the same way.

#include "app/autoplay/ScenePlayer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/minigames/exitparking/Car.h"
#include "game/minigames/exitparking/LotReader.h"

#include <cmath>

namespace Velmora::App::Autoplay {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Game::ExitParking::Car;

constexpr int DragFrames = 12;
constexpr int SettleFrames = 10;

class ExitParkingPlayer : public ScenePlayer {
public:
    void Update(Finger& finger, Intent /*intent*/) override {
        if (finger.Busy()) {
            return;
        }
        if (finger.Held()) {
            Drag(finger);
            return;
        }
        if (Find("OverAll") != nullptr) {
            return; // the opening: the lot takes no input yet
        }
        if (settle_ > 0) {
            --settle_;
            return;
        }
        for (Car* car : Engine::World::FindObjectsOfType<Car>()) {
            if (car->IsMoving()) {
                settle_ = SettleFrames;
                return;
            }
        }
        const auto view = Game::ExitParking::ReadLot();
        if (!view) {
            return;
        }
        const auto plan = view->lot.Solve();
        if (!plan || plan->path.empty()) {
            return;
        }
        const Game::ExitParking::LotMove move = plan->path.front();
        Car* car = view->cars[static_cast<std::size_t>(move.car)];
        const Engine::Camera* camera = Engine::Camera::Main();
        if (camera == nullptr) {
            return;
        }
        // From the middle of its roof, two cells' worth along its axis: well beyond where the
        // slide starts.
        const Vector3 roof = car->transform().Position() + Vector3{0, 1.0f, 0};
        const Vector3 far = roof + car->transform().Forward() * (static_cast<float>(move.direction) * 5.0f);
        const Vector3 a = camera->WorldToScreenPoint(roof);
        const Vector3 b = camera->WorldToScreenPoint(far);
        from_ = {a.x, a.y};
        to_ = {b.x, b.y};
        car_ = *car;
        frame_ = 0;
        finger.Press(from_);
    }

private:
    void Drag(Finger& finger) {
        ++frame_;
        if (frame_ <= DragFrames) {
            const float t = static_cast<float>(frame_) / static_cast<float>(DragFrames);
            finger.MoveTo(from_ + (to_ - from_) * t);
            return;
        }
        // Hold still until the car has stopped, then lift.
        if (car_ && car_->IsMoving() && frame_ < 600) {
            finger.MoveTo(to_);
            return;
        }
        finger.Release();
        settle_ = SettleFrames;
    }

    Vector2 from_{0, 0};
    Vector2 to_{0, 0};
    Engine::Ref<Car> car_;
    int frame_ = 0;
    int settle_ = 0;
};

} // namespace

std::unique_ptr<ScenePlayer> MakeExitParkingPlayer() {
    return std::make_unique<ExitParkingPlayer>();
}

} // namespace Velmora::App::Autoplay
