// The pin puzzle: answer the bonus offer, then pull pins the way a careful player does, one at a
// time and only once everything has settled after the last one. The player reads the stage:
// which pins stand and which are floors, where spikes are, who stands where and whether the
// enemies are still up, and it traces in its head where the bodyguard would walk (along the
// floors, stopping at walls and standing pins, dropping where a floor ends).
//
// A pin is unsafe while pulling it would release a knife enemy towards her, open a gunman's line
// to the bodyguard, drop someone onto spikes or send the bodyguard onto them. A floor pin that
// holds up a gunman is pulled first. Among the safe pins the one nearest the bodyguard goes
// next. To lose on purpose, the most harmful pin goes first; a stage that cannot be lost is
// left through the room button.

#include "app/autoplay/ScenePlayer.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/minigames/pin/EnemyGun.h"
#include "game/minigames/pin/EnemyKnife.h"
#include "game/minigames/pin/Stage.h"
#include "game/toolkit/TagName.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace Velmora::App::Autoplay {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using namespace Game::Pin;

// A player's pause after a pull before judging the stage again, in seconds of game time.
constexpr double SettleSeconds = 0.9;
// How long the bot looks at a new stage (and the offer) before touching it.
constexpr double FirstLookSeconds = 0.6;
constexpr float StepLength = 0.25f;
constexpr float ChestHeight = 0.9f;

enum class Risk { Safe, Deadly };

struct Reading {
    Stage* stage = nullptr;
    Bodyguard* guard = nullptr;
    VIP* vip = nullptr;
    std::vector<EnemyKnife*> knives; // alive
    std::vector<EnemyGun*> guns;     // alive
};

bool Standing(const Pin& pin) {
    return std::abs(pin.transform().Right().y) > 0.7f;
}

Engine::Bounds BoundsOf(const Pin& pin) {
    const auto* box = pin.gameObject().GetComponent<Engine::BoxCollider>();
    return box != nullptr ? box->Bounds() : Engine::Bounds{};
}

bool SameLevel(const Vector3& a, const Vector3& b) {
    return std::abs(a.y - b.y) < 0.8f;
}

// Whether the standing pin stands between two points at one level (and is in their way).
bool Between(const Pin& pin, const Vector3& a, const Vector3& b) {
    const Engine::Bounds box = BoundsOf(pin);
    const float x = box.center.x;
    const float chest = a.y + ChestHeight;
    return SameLevel(a, b) && (x - a.x) * (x - b.x) < 0 && chest > box.Min().y && chest < box.Max().y;
}

bool IsOf(const Engine::Collider* collider, const Pin& pin) {
    return collider != nullptr && &collider->transform().Root() == &pin.transform().Root() &&
           collider->transform().IsChildOf(pin.transform());
}

// The first solid thing straight below `from`, not counting the pin thought away nor people.
std::optional<Engine::RaycastHit> Below(const Vector3& from, float distance, const Pin* ignored) {
    auto hits = Engine::Physics::RaycastAll({from, Engine::Math::Down}, distance,
                                            Engine::Physics::DefaultRaycastLayers,
                                            Engine::QueryTriggerInteraction::Ignore);
    for (const Engine::RaycastHit& hit : hits) {
        if (ignored != nullptr && IsOf(hit.collider, *ignored)) {
            continue;
        }
        const auto& object = hit.collider->gameObject();
        if (object.CompareTag(TagName::Player) || object.CompareTag(TagName::Vip) ||
            object.CompareTag(TagName::Enemy)) {
            continue;
        }
        return hit;
    }
    return std::nullopt;
}

Risk Landing(const Vector3& from, const Pin* ignored) {
    const auto hit = Below(from + Vector3{0, 0.3f, 0}, 40.0f, ignored);
    return hit && hit->collider->gameObject().CompareTag(TagName::Thorn) ? Risk::Deadly : Risk::Safe;
}

// Where a walk from `start` in direction `dir` (-1 or 1) ends, with `ignored` thought away.
Risk Walk(Vector3 start, float dir, const Pin* ignored) {
    Vector3 at = start;
    for (int step = 0; step < 120; ++step) {
        const Vector3 chest = at + Vector3{0, ChestHeight, 0};
        bool blocked = false;
        for (const auto& hit : Engine::Physics::RaycastAll({chest, {dir, 0, 0}}, StepLength + 0.35f,
                                                           Engine::Physics::DefaultRaycastLayers,
                                                           Engine::QueryTriggerInteraction::Ignore)) {
            const auto& object = hit.collider->gameObject();
            if (object.CompareTag(TagName::Vip)) {
                return Risk::Safe; // he reaches her
            }
            if ((object.CompareTag(TagName::Obstacle) || object.CompareTag(TagName::Pin)) &&
                (ignored == nullptr || !IsOf(hit.collider, *ignored))) {
                blocked = true;
                break;
            }
        }
        if (blocked) {
            return Risk::Safe; // he turns back where he came from
        }
        at.x += dir * StepLength;
        const auto ground = Below(at + Vector3{0, 0.8f, 0}, 1.1f, ignored);
        if (!ground) {
            const auto floor = Below(at, 40.0f, ignored);
            if (!floor) {
                return Risk::Safe;
            }
            if (floor->collider->gameObject().CompareTag(TagName::Thorn)) {
                return Risk::Deadly;
            }
            at.y = floor->point.y;
        } else if (ground->collider->gameObject().CompareTag(TagName::Thorn)) {
            return Risk::Deadly;
        }
    }
    return Risk::Safe;
}

// On the floor pin: standing over its span, just above it.
bool StandsOn(const Pin& pin, const Vector3& feet) {
    const Engine::Bounds box = BoundsOf(pin);
    return feet.x > box.Min().x && feet.x < box.Max().x && std::abs(feet.y - box.Max().y) < 0.4f;
}

class PinPlayer : public ScenePlayer {
public:
    explicit PinPlayer(bool claimOffers) : claimOffers_(claimOffers) {}

    void Update(Finger& finger, Intent intent) override {
        if (firstSeen_ < 0) {
            firstSeen_ = Engine::Time::GameTime();
        }
        if (finger.Busy()) {
            return;
        }
        if (swipe_ > 0) {
            ContinueSwipe(finger);
            return;
        }
        if (Engine::Time::GameTime() - firstSeen_ < FirstLookSeconds) {
            return;
        }
        if (AnswerOffer(finger)) {
            return;
        }
        Reading r = Read();
        if (r.stage == nullptr || r.guard == nullptr || !Settled(r)) {
            return;
        }
        Pin* next = intent == Intent::Clear ? Best(r) : Worst(r);
        if (next == nullptr) {
            // Nothing here can go wrong from the start: a stage that cannot be lost is left.
            // Once a harmful pin is out, the bot waits for its consequence.
            if (intent == Intent::Fail && !leaving_ && !pulledAny_) {
                if (Engine::GameObject* room = Find("RoomButton")) {
                    finger.TapObject(*room);
                    leaving_ = true;
                }
            }
            return;
        }
        StartSwipe(finger, *next);
    }

private:
    bool AnswerOffer(Finger& finger) {
        if (Find("BonusRoot") == nullptr) {
            return false;
        }
        // One try at the video; when it earned nothing the offer is still up: say no then.
        Engine::GameObject* choice =
            claimOffers_ && !claimTried_ ? Find("BonusRewardButton") : Find("BonusNoThanks");
        if (choice != nullptr && Engine::Time::GameTime() >= nextOfferTap_) {
            finger.TapObject(*choice);
            claimTried_ = claimTried_ || claimOffers_;
            nextOfferTap_ = Engine::Time::GameTime() + 1.0;
        }
        return true;
    }

    static Reading Read() {
        Reading r;
        r.stage = Engine::World::FindObjectOfType<Stage>();
        if (r.stage == nullptr) {
            return r;
        }
        r.guard = r.stage->GetBodyguard();
        r.vip = r.stage->GetVIP();
        for (EnemyKnife* knife : r.stage->gameObject().GetComponentsInChildren<EnemyKnife>()) {
            if (knife->m_State != EnemyKnife::State::Dead) {
                r.knives.push_back(knife);
            }
        }
        for (EnemyGun* gun : r.stage->gameObject().GetComponentsInChildren<EnemyGun>()) {
            if (gun->m_State != EnemyGun::State::Dead) {
                r.guns.push_back(gun);
            }
        }
        return r;
    }

    [[nodiscard]] bool Settled(const Reading& r) const {
        if (Engine::Time::GameTime() - lastPull_ < SettleSeconds) {
            return false;
        }
        for (const auto& pin : r.stage->m_Pins) {
            if (pin && pin->m_bPulled && pin->gameObject().ActiveInHierarchy()) {
                return false; // still sliding out
            }
        }
        const auto state = r.guard->m_State;
        if (state == Bodyguard::State::Fall || state == Bodyguard::State::Attack) {
            return false;
        }
        for (const EnemyGun* gun : r.guns) {
            if (gun->m_State == EnemyGun::State::Attack) {
                return false;
            }
        }
        return true;
    }

    // Harm this pin would do now; Safe when none is foreseen.
    static Risk Harm(const Reading& r, const Pin& pin) {
        const Vector3 guard = r.guard->transform().Position();
        if (Standing(pin)) {
            for (const EnemyKnife* knife : r.knives) {
                if (r.vip != nullptr &&
                    Between(pin, knife->transform().Position(), r.vip->transform().Position())) {
                    return Risk::Deadly;
                }
            }
            for (const EnemyGun* gun : r.guns) {
                if (Between(pin, gun->transform().Position(), guard)) {
                    return Risk::Deadly;
                }
            }
            const Engine::Bounds box = BoundsOf(pin);
            const bool near =
                std::abs(box.center.x - guard.x) < 1.6f && SameLevel(guard, {0, box.Min().y, 0});
            if (near || r.guard->m_State == Bodyguard::State::Move) {
                const float dir = box.center.x < guard.x ? -1.0f : 1.0f;
                return Walk(guard, dir, &pin);
            }
            return Risk::Safe;
        }
        // A floor pin.
        const Engine::Bounds box = BoundsOf(pin);
        if (Landing({box.center.x, box.Min().y - 0.05f, 0}, &pin) == Risk::Deadly) {
            return Risk::Deadly; // it covers spikes
        }
        for (const EnemyKnife* knife : r.knives) {
            if (StandsOn(pin, knife->transform().Position())) {
                return Risk::Deadly; // dropped, it would land by her
            }
        }
        if (StandsOn(pin, guard) && Landing(guard, &pin) == Risk::Deadly) {
            return Risk::Deadly;
        }
        return Risk::Safe;
    }

    static bool HoldsGunman(const Reading& r, const Pin& pin) {
        for (const EnemyGun* gun : r.guns) {
            if (!Standing(pin) && StandsOn(pin, gun->transform().Position())) {
                return true;
            }
        }
        return false;
    }

    static std::vector<Pin*> Open(const Reading& r) {
        std::vector<Pin*> pins;
        for (const auto& pin : r.stage->m_Pins) {
            if (pin && !pin->m_bPulled && pin->gameObject().ActiveInHierarchy()) {
                pins.push_back(pin.Get());
            }
        }
        return pins;
    }

    static Pin* Best(const Reading& r) {
        Pin* best = nullptr;
        float nearest = std::numeric_limits<float>::max();
        const Vector3 guard = r.guard->transform().Position();
        for (Pin* pin : Open(r)) {
            if (HoldsGunman(r, *pin)) {
                return pin;
            }
            if (Harm(r, *pin) == Risk::Deadly) {
                continue;
            }
            const float d = glm::length(BoundsOf(*pin).center - guard);
            if (d < nearest) {
                nearest = d;
                best = pin;
            }
        }
        return best;
    }

    static Pin* Worst(const Reading& r) {
        for (Pin* pin : Open(r)) {
            if (!HoldsGunman(r, *pin) && Harm(r, *pin) == Risk::Deadly) {
                return pin;
            }
        }
        return nullptr;
    }

    // A swipe from the middle of the pin towards its handle, the way it comes out.
    void StartSwipe(Finger& finger, Pin& pin) {
        Engine::Camera* camera = Engine::Camera::Main();
        if (camera == nullptr) {
            return;
        }
        const Vector3 center = BoundsOf(pin).center;
        const Vector3 pull = -pin.transform().Right();
        const Vector3 a = camera->WorldToScreenPoint(center);
        const Vector3 b = camera->WorldToScreenPoint(center + pull);
        from_ = {a.x, a.y};
        step_ = Vector2{b.x - a.x, b.y - a.y};
        if (glm::length(step_) > 0.0f) {
            step_ = step_ / glm::length(step_) * 24.0f;
        }
        finger.Press(from_);
        swipe_ = 1;
        pulledAny_ = true;
        lastPull_ = Engine::Time::GameTime();
    }

    void ContinueSwipe(Finger& finger) {
        if (swipe_ <= 4) {
            finger.MoveTo(from_ + step_ * static_cast<float>(swipe_));
            ++swipe_;
        } else {
            finger.Release();
            swipe_ = 0;
            lastPull_ = Engine::Time::GameTime();
        }
    }

    bool claimOffers_;
    bool claimTried_ = false;
    bool leaving_ = false;
    bool pulledAny_ = false;
    double nextOfferTap_ = 0.0;
    double firstSeen_ = -1.0;
    double lastPull_ = -100.0;
    int swipe_ = 0;
    Vector2 from_{0, 0};
    Vector2 step_{0, 0};
};

} // namespace

std::unique_ptr<ScenePlayer> MakePinPlayer(bool claimOffers) {
    return std::make_unique<PinPlayer>(claimOffers);
}

} // namespace Velmora::App::Autoplay
