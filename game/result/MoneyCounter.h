#pragma once
// The coin display: shows SaveData::Coin and counts up (or down) to it whenever it changes,
// with a light selection haptic per number shown.
//
//   counter.coinLabel = label;       // content
//   counter.locater = iconTransform; // where flying coins land
//
// The label always holds a number the counter wrote, so Count can read where it stands.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"

namespace Velmora {

class MoneyCounter : public Engine::Component {
public:
    static constexpr float CountSeconds = 0.5f;

    Engine::Ref<Engine::Label> coinLabel;
    Engine::Ref<Engine::Transform> locater;

    void Awake() override;
    void Set(int coin);
    // Animates the shown number to `to` over CountSeconds; nothing when it already shows `to`.
    void Count(int to);
    // World position of locater (the counter's own position without one).
    [[nodiscard]] Engine::Vector3 LocaterPosition() const;

private:
    [[nodiscard]] int Shown() const;

    Engine::Tween countTween_;
    float counted_ = 0.0f;
};

} // namespace Velmora
