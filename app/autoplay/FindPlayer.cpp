// Find: look over the crowd for the girl in the picture, then tap her. A person needs a moment
// to pick her out, longer in a bigger crowd, so the bot looks for a while first. The level
// cannot be lost: to "fail" it taps a few other people first (which does nothing) and then finds
// her all the same, since waiting for ever would only stall the run.

#include "app/autoplay/ScenePlayer.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/minigames/find/FindScene.h"

#include <vector>

namespace Velmora::App::Autoplay {
namespace {

// Seconds of looking before the tap: a glance plus a little per person in the crowd.
constexpr float GlanceSeconds = 1.2f;
constexpr float PerPersonSeconds = 0.06f;
constexpr int WrongTapsWhenFailing = 3;

class FindPlayer : public ScenePlayer {
public:
    void Update(Finger& finger, Intent intent) override {
        auto* scene = Engine::World::FindObjectOfType<Game::Find::FindScene>();
        if (scene == nullptr || !scene->Searching() || scene->Found() || !scene->girlCtrl) {
            lookingSince_ = -1.0;
            return;
        }
        const double now = Engine::Time::UnscaledTime();
        if (lookingSince_ < 0.0) {
            lookingSince_ = now;
        }
        const double looking = GlanceSeconds + PerPersonSeconds * static_cast<double>(scene->npcs.size());
        if (now - lookingSince_ < looking || finger.Busy()) {
            return;
        }
        if (intent == Intent::Fail && wrongTaps_ < WrongTapsWhenFailing && !scene->npcs.empty()) {
            const auto& npc = scene->npcs[static_cast<std::size_t>(wrongTaps_) % scene->npcs.size()];
            ++wrongTaps_;
            if (npc && Engine::Camera::Main() != nullptr) {
                const Engine::Vector3 at = Engine::Camera::Main()->WorldToScreenPoint(
                    npc->transform().Position() + Engine::Vector3{0, 0.9f, 0});
                finger.Tap({at.x, at.y});
            }
            lookingSince_ = now - looking + 0.6; // a short look between taps
            return;
        }
        // Where she shows: the middle of her body through the camera.
        Engine::Vector3 at = scene->girlCtrl->transform().Position() + Engine::Vector3{0, 0.9f, 0};
        if (auto* body = scene->girlCtrl->gameObject().GetComponent<Engine::Collider>()) {
            at = body->Bounds().center;
        }
        if (Engine::Camera* camera = Engine::Camera::Main()) {
            const Engine::Vector3 screen = camera->WorldToScreenPoint(at);
            finger.Tap({screen.x, screen.y});
        }
    }

private:
    double lookingSince_ = -1.0;
    int wrongTaps_ = 0;
};

} // namespace

std::unique_ptr<ScenePlayer> MakeFindPlayer() {
    return std::make_unique<FindPlayer>();
}

} // namespace Velmora::App::Autoplay
