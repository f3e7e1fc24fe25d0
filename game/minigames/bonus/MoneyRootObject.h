#pragma once
// A group of money pick-ups that content collects one by one by index, from an animation event
// ("MoneyGet" with the index as its int parameter) or by calling MoneyGet directly.
//
//   auto& root = group.AddComponent<Velmora::Bonus::Scripts::MoneyRootObject>();
//   root.bonusObjects = {coin0, coin1, coin2};
//   root.MoneyGet(2); // collects coin2

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/minigames/bonus/MoneyBonusObject.h"

#include <vector>

namespace Velmora::Bonus::Scripts {

class MoneyRootObject : public Engine::Component, public Engine::IAnimationEventHandler {
public:
    std::vector<Engine::Ref<MoneyBonusObject>> bonusObjects;

    // Collects bonusObjects[num]. A pick-up already gone is skipped; an index outside the group
    // is logged as a content warning and skipped.
    void MoneyGet(int num);

    void OnAnimationEvent(const Engine::AnimationEvent& event) override;
};

} // namespace Velmora::Bonus::Scripts
