// The kiss: tap to start, then steer the flying kiss with a held drag. Every frame of a drag moves
// the kiss a fixed step in the drag's direction, so the player only chooses a direction (or
// holds still). To clear, it plans like a player eyeing the path: it tries a set of "swerve this
// way for a moment, then head for her lips" manoeuvres against where the obstacles are heading
// and takes the gentlest one that gets through. To fail, it steers up and away from her.

#include "app/autoplay/ScenePlayer.h"
#include "app/autoplay/ShotPlanner.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/toolkit/Shooting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Velmora::App::Autoplay {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Clearance kept from obstacles beyond touching, in world units.
constexpr float Clearance = 0.05f;
// How far ahead an obstacle's current velocity is trusted (its tweens turn round).
constexpr float PredictSeconds = 0.45f;
constexpr int Directions = 16;
constexpr std::array<int, 9> SwerveFrames{0, 4, 8, 12, 18, 26, 36, 48, 64};

struct Obstacle {
    Vector3 min;
    Vector3 max;
    Vector3 velocity;
};

struct Plan {
    bool clear = false;
    int survivedFrames = 0;
};

class KissPlayer : public ScenePlayer {
public:
    explicit KissPlayer(float handLagSeconds) : handLagSeconds_(handLagSeconds) {}

    void Update(Finger& finger, Intent intent) override {
        if (Engine::GameObject* start = Find("TapToStart")) {
            if (!finger.Busy() && !finger.Held()) {
                finger.TapObject(*start);
            }
            return;
        }
        Engine::GameObject* kissObject = Find("KissBullet");
        auto* kiss = kissObject != nullptr ? kissObject->GetComponent<Game::BulletController>() : nullptr;
        if (kiss == nullptr) {
            if (finger.Held()) {
                finger.Release();
            }
            return;
        }
        if (!kiss->Enabled()) {
            return; // halted while the skip video is up: keep the finger still
        }
        Track(*kiss);
        const std::optional<Vector3> direction =
            intent == Intent::Clear ? SteerToLips(*kiss) : Vector3{0, 1, 0};
        ShotPlanner::Drive(finger, *kiss, direction);
        Remember(finger, direction);
    }

private:
    // With a lagging hand, the steps already on their way: the newest last, at most one lag long.
    void Remember(const Finger& finger, const std::optional<Vector3>& direction) {
        if (LagFrames() == 0) {
            return;
        }
        Vector3 step{0, 0, 0};
        if (finger.Held() && direction) {
            Vector3 side = *direction - sim_.forward * Dot(*direction, sim_.forward);
            const float length = std::sqrt(Dot(side, side));
            if (length > 1e-4f) {
                step = side * (sim_.step / length);
            }
        }
        pending_.push_back(step);
        while (static_cast<int>(pending_.size()) > LagFrames()) {
            pending_.erase(pending_.begin());
        }
    }
    [[nodiscard]] int LagFrames() const {
        const float dt = std::max(Engine::Time::DeltaTime(), 1e-4f);
        return static_cast<int>(std::lround(handLagSeconds_ / dt));
    }

    // Obstacles' boxes this frame and their velocities since the last one.
    void Track(const Game::BulletController& kiss) {
        obstacles_.clear();
        const Engine::Transform* kissRoot = &kiss.transform();
        const float dt = std::max(Engine::Time::DeltaTime(), 1e-4f);
        std::unordered_map<std::uint64_t, Vector3> seen;
        for (Engine::Collider* collider : Engine::World::FindObjectsOfType<Engine::Collider>()) {
            if (collider->isTrigger || !collider->IsActiveAndEnabled() ||
                collider->transform().IsChildOf(*kissRoot)) {
                continue;
            }
            const Engine::Bounds bounds = collider->Bounds();
            const Vector3 center = bounds.center;
            const std::uint64_t key = (std::uint64_t{collider->Id().index} << 32) | collider->Id().generation;
            Vector3 velocity{0, 0, 0};
            if (const auto last = centers_.find(key); last != centers_.end()) {
                velocity = (center - last->second) / dt;
            }
            seen[key] = center;
            obstacles_.push_back({bounds.Min(), bounds.Max(), velocity});
        }
        centers_ = std::move(seen);
    }

    // The direction to steer in this frame (world units, in the kiss's sideways plane), or none.
    std::optional<Vector3> SteerToLips(const Game::BulletController& kiss) {
        Engine::GameObject* lip = Find("GirlLip");
        const Engine::Transform& t = kiss.transform();
        const Vector3 start = t.Position();
        Vector3 goal = start + t.Forward() * 3.0f;
        float goalRadius = 0.1f;
        if (lip != nullptr) {
            if (auto* target = lip->GetComponent<Engine::Collider>()) {
                const Engine::Bounds b = target->Bounds();
                goal = b.center;
                goalRadius = b.extents.x;
            }
        }
        float radius = 0.1f;
        if (Engine::Transform* model = kiss.model.Get()) {
            if (auto* own = model->gameObject().GetComponent<Engine::Collider>()) {
                radius = own->Bounds().extents.x;
            }
        }
        sim_ = {start,
                t.Forward(),
                t.Right(),
                t.Up(),
                goal,
                goalRadius,
                radius,
                kiss.Speed() * Engine::Time::DeltaTime(),
                kiss.swipeSensibility,
                0.0f};
        // A lagging hand decides for where the kiss will be once this decision lands: the steps
        // already on their way carry it there.
        if (const int lag = LagFrames(); lag > 0) {
            sim_.start += sim_.forward * (sim_.advance * static_cast<float>(lag));
            for (const Vector3& step : pending_) {
                sim_.start += step;
            }
            sim_.aheadSeconds = static_cast<float>(lag) * std::max(Engine::Time::DeltaTime(), 1e-4f);
        }

        // Gentlest first: no swerve, then ever longer swerves, each in every direction.
        Plan best;
        std::optional<Vector3> bestFirst = Homing(sim_.start);
        for (int frames : SwerveFrames) {
            const int ways = frames == 0 ? 1 : Directions;
            for (int w = 0; w < ways; ++w) {
                const float angle = 6.2831853f * static_cast<float>(w) / static_cast<float>(Directions);
                const Vector3 swerve = sim_.right * std::cos(angle) + sim_.up * std::sin(angle);
                const Plan plan = Rollout(frames, swerve);
                if (plan.clear) {
                    return frames == 0 ? Homing(sim_.start) : std::optional<Vector3>(swerve);
                }
                if (plan.survivedFrames > best.survivedFrames) {
                    best = plan;
                    bestFirst = frames == 0 ? Homing(sim_.start) : std::optional<Vector3>(swerve);
                }
            }
        }
        return bestFirst;
    }

    // The sideways step that heads for the lips from `p`; none when already in line.
    [[nodiscard]] std::optional<Vector3> Homing(const Vector3& p) const {
        Vector3 off = sim_.goal - p;
        off -= sim_.forward * Dot(off, sim_.forward);
        if (std::sqrt(Dot(off, off)) < sim_.step * 0.5f) {
            return std::nullopt;
        }
        return off;
    }

    [[nodiscard]] Plan Rollout(int swerveFrames, const Vector3& swerve) const {
        Vector3 p = sim_.start;
        const float reach = sim_.goalRadius + sim_.radius * 0.6f;
        const int frames =
            static_cast<int>((Dot(sim_.goal - p, sim_.forward) + 0.6f) / std::max(sim_.advance, 1e-4f));
        const float dt = std::max(Engine::Time::DeltaTime(), 1e-4f);
        for (int n = 1; n <= std::min(frames, 400); ++n) {
            p += sim_.forward * sim_.advance;
            if (n <= swerveFrames) {
                p += swerve * sim_.step;
            } else if (const std::optional<Vector3> home = Homing(p)) {
                const float length = std::sqrt(Dot(*home, *home));
                p += *home * (std::min(sim_.step, length) / length);
            }
            const Vector3 toGoal = sim_.goal - p;
            if (Dot(toGoal, toGoal) < reach * reach) {
                return {true, n};
            }
            if (n % 2 == 0 && Blocked(p, static_cast<float>(n) * dt + sim_.aheadSeconds)) {
                return {false, n};
            }
        }
        return {false, frames};
    }

    [[nodiscard]] bool Blocked(const Vector3& p, float seconds) const {
        const float grow = sim_.radius + Clearance;
        const float ahead = std::min(seconds, PredictSeconds);
        for (const Obstacle& o : obstacles_) {
            const Vector3 move = o.velocity * ahead;
            if (p.x > o.min.x + move.x - grow && p.x < o.max.x + move.x + grow &&
                p.y > o.min.y + move.y - grow && p.y < o.max.y + move.y + grow &&
                p.z > o.min.z + move.z - grow && p.z < o.max.z + move.z + grow) {
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] static float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }

    struct Sim {
        Vector3 start{0, 0, 0};
        Vector3 forward{0, 0, 1};
        Vector3 right{1, 0, 0};
        Vector3 up{0, 1, 0};
        Vector3 goal{0, 0, 0};
        float goalRadius = 0.1f;
        float radius = 0.1f;
        float advance = 0.02f;     // forward per frame
        float step = 0.02f;        // sideways per frame of drag
        float aheadSeconds = 0.0f; // from now to the rollout's start (a lagging hand)
    };

    Sim sim_;
    std::vector<Obstacle> obstacles_;
    std::unordered_map<std::uint64_t, Vector3> centers_;
    float handLagSeconds_ = 0.0f;
    std::vector<Vector3> pending_;
};

} // namespace

std::unique_ptr<ScenePlayer> MakeKissPlayer(float handLagSeconds) {
    return std::make_unique<KissPlayer>(handLagSeconds);
}

} // namespace Velmora::App::Autoplay
