#pragma once
// Coins flying to the counter: billNum copies of a hidden bill scatter around the effect and
// then fly to the counter's locater, shrinking on the way.
//
//   effect.Play([] { PayOut(); });   // onFinish runs once, when the first bill arrives
//
// A copy of the bill is built by billPrefab (content supplies the prefab that builds what the
// hidden billTemplate shows) and starts at billTemplate's local placement.
// Bills live under the effect's transform and are destroyed as they arrive; destroying the
// effect ends their flights.

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <functional>

namespace Velmora {
class MoneyCounter;
}

class MoneyGetEffectController : public Engine::Component {
public:
    Engine::Ref<Velmora::MoneyCounter> moneyCounter;
    Engine::Ref<Engine::Transform> billTemplate; // the hidden bill: where copies start
    Engine::Prefab billPrefab;                   // builds one copy of it
    int billNum = 10;
    float radius = 200.0f;        // scatter radius, in the effect's local units
    float explodeDuration = 0.5f; // seconds, plus up to 0.1 either way per bill
    float adsorbDuration = 0.5f;  // seconds

    void Play(std::function<void()> onFinish);

    // Bills in flight.
    [[nodiscard]] int ActiveBills() const { return activeBills_; }

private:
    int activeBills_ = 0;
};
