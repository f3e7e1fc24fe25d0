// The driving levels (Taxi, Taxi to park): hold to drive, lift to coast to a stop. The bot looks
// at the traffic on the crossing road like a player does, guesses where each car will be from
// how it moved since the last frame, and tries a few plans over the next three seconds: keep
// holding, hold a little longer and then lift, or lift now. It holds while a plan that moves on
// is clear and lifts otherwise. To lose on purpose it waits until moving on would meet a car.

#include "app/autoplay/ScenePlayer.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/camera/SmoothPath.h"
#include "engine/time/Time.h"
#include "game/minigames/taxi/EnemyCarController.h"
#include "game/minigames/taxi/PlayerCarController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Velmora::App::Autoplay {
namespace {

using Engine::Vector3;

constexpr int HorizonFrames = 180;
constexpr float FrameSeconds = 1.0f / 60.0f;
// Room kept between the car and the traffic beyond touching, in world units; losing on purpose
// aims for a deep overlap instead, so a near miss does not count as a hit.
constexpr float SafeMargin = 0.45f;
constexpr float AimMargin = -0.35f;
// Hold this many frames, then lift: the plans between "go" and "stop".
constexpr std::array<int, 5> HoldThenLift{4, 10, 18, 28, 40};
// Losing on purpose: how close to the traffic's road the car first drives, in world units.
constexpr float ApproachDistance = 9.0f;

struct Car {
    Vector3 centre;
    Vector3 half;
    Vector3 velocity; // units per second
};

class DrivePlayer : public ScenePlayer {
public:
    void Update(Finger& finger, Intent intent) override {
        Engine::GameObject* object = Find("PlayerCar");
        auto* car = object != nullptr ? object->GetComponent<Game::Taxi::PlayerCarController>() : nullptr;
        if (car == nullptr || !car->Armed() || car->Crashed() || car->Progress() >= 1.0f || !car->cart ||
            !car->cart->path) {
            if (finger.Held()) {
                finger.Release();
            }
            return;
        }
        Track();
        margin_ = intent == Intent::Fail ? AimMargin : SafeMargin;
        bool hold = false;
        if (intent == Intent::Fail) {
            // Any way of moving on that meets a car: also out of a gap between two lanes, where
            // a car that stopped is passed in front and behind.
            hold = Survives(*car, HorizonFrames) < HorizonFrames;
            for (int frames : HoldThenLift) {
                hold = hold || Survives(*car, frames) < HorizonFrames;
            }
            hold = hold || FarFromTraffic(*car);
        } else {
            hold = Survives(*car, HorizonFrames) >= HorizonFrames;
            for (int frames : HoldThenLift) {
                hold = hold || Survives(*car, frames) >= HorizonFrames;
            }
        }
        if (hold && !finger.Held() && !finger.Busy()) {
            finger.Press({static_cast<float>(Engine::Screen::Width()) * 0.5f,
                          static_cast<float>(Engine::Screen::Height()) * 0.45f});
        } else if (!hold && finger.Held()) {
            finger.Release();
        }
    }

private:
    void Track() {
        cars_.clear();
        std::unordered_map<std::uint64_t, Vector3> seen;
        for (Game::Taxi::EnemyCarController* enemy :
             Engine::World::FindObjectsOfType<Game::Taxi::EnemyCarController>()) {
            if (enemy->Crashed()) {
                continue;
            }
            auto* collider = enemy->gameObject().GetComponent<Engine::Collider>();
            if (collider == nullptr) {
                continue;
            }
            const Engine::Bounds b = collider->Bounds();
            const std::uint64_t key = (std::uint64_t{enemy->Id().index} << 32) | enemy->Id().generation;
            Vector3 velocity{0, 0, 0};
            if (const auto last = centres_.find(key); last != centres_.end()) {
                velocity = (b.center - last->second) / std::max(Engine::Time::DeltaTime(), 1e-4f);
            } else {
                // Not seen moving yet: assume the speed it will be given along its road.
                velocity = enemy->transform().Forward() * (enemy->speed * 60.0f);
            }
            seen[key] = b.center;
            cars_.push_back({b.center, b.extents, velocity});
        }
        centres_ = std::move(seen);
    }

    // The traffic's road is still well ahead: drive up to it first.
    [[nodiscard]] bool FarFromTraffic(const Game::Taxi::PlayerCarController& car) const {
        const Vector3 at = car.transform().Position();
        const Vector3 forward = car.transform().Forward();
        float nearest = -1.0f;
        for (const Car& c : cars_) {
            const Vector3 to = c.centre - at;
            const float ahead = to.x * forward.x + to.z * forward.z;
            if (ahead > 0.0f && (nearest < 0.0f || ahead < nearest)) {
                nearest = ahead;
            }
        }
        return nearest > ApproachDistance;
    }

    // Frames the car goes without touching traffic when held for `holdFrames`, then released.
    [[nodiscard]] int Survives(const Game::Taxi::PlayerCarController& car, int holdFrames) const {
        const Engine::SmoothPath& path = *car.cart->path;
        const auto* box = car.gameObject().GetComponent<Engine::BoxCollider>();
        const Vector3 half = box != nullptr ? box->size * 0.5f : Vector3{0.9f, 0.6f, 1.7f};
        float v = car.Speed();
        float d = car.cart->position;
        const float length = path.PathLength();
        for (int n = 1; n <= HorizonFrames; ++n) {
            if (n <= holdFrames) {
                v = std::min(v + car.acceleration, car.maxSpeed);
            } else {
                v *= Game::Taxi::PlayerCarController::CoastFactor;
                if (v < Game::Taxi::PlayerCarController::StopSpeed) {
                    v = 0;
                }
            }
            d = std::min(d + v * FrameSeconds, length);
            if (n % 2 == 0 && Hits(path.EvaluatePositionAtDistance(d), path.EvaluateTangentAtDistance(d),
                                   half, static_cast<float>(n) * FrameSeconds)) {
                return n;
            }
            if (d >= length) {
                return HorizonFrames;
            }
        }
        return HorizonFrames;
    }

    // The car's rectangle on the ground against every traffic car's box where it will be.
    [[nodiscard]] bool Hits(const Vector3& at, const Vector3& forward, const Vector3& half,
                            float seconds) const {
        const float fx = forward.x;
        const float fz = forward.z;
        for (const Car& c : cars_) {
            const Vector3 centre = c.centre + c.velocity * seconds;
            const float dx = centre.x - at.x;
            const float dz = centre.z - at.z;
            const float ex = c.half.x + margin_;
            const float ez = c.half.z + margin_;
            // Separating axes: the world axes (the traffic box) and the car's own.
            const float px = std::abs(fz) * half.x + std::abs(fx) * half.z;
            const float pz = std::abs(fx) * half.x + std::abs(fz) * half.z;
            if (std::abs(dx) > ex + px || std::abs(dz) > ez + pz) {
                continue;
            }
            const float alongF = dx * fx + dz * fz;
            const float alongR = dx * fz - dz * fx;
            const float boxF = ex * std::abs(fx) + ez * std::abs(fz);
            const float boxR = ex * std::abs(fz) + ez * std::abs(fx);
            if (std::abs(alongF) > half.z + boxF || std::abs(alongR) > half.x + boxR) {
                continue;
            }
            return true;
        }
        return false;
    }

    float margin_ = SafeMargin;
    std::vector<Car> cars_;
    std::unordered_map<std::uint64_t, Vector3> centres_;
};

} // namespace

std::unique_ptr<ScenePlayer> MakeTaxiPlayer() {
    return std::make_unique<DrivePlayer>();
}

} // namespace Velmora::App::Autoplay
