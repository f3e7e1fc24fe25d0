#pragma once
// The couple's car: dragged like any other (it carries a Car too); the boy drives ("Driving") and
// the girl sits beside him ("SittingPose") whenever their skins load. Its trigger entering the
// exit (a GoalObject) is the goal.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "game/toolkit/CharacterControllers.h"

namespace Velmora::Game::ExitParking {

class DateCar : public Engine::Component, public Engine::ITriggerHandler {
public:
    Engine::Ref<BoyController> boyCtrl;   // content
    Engine::Ref<GirlController> girlCtrl; // content

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    [[nodiscard]] Engine::Observable<Engine::Unit> OnGoalAsObservable() const { return goal_.AsObservable(); }

private:
    Engine::Subject<Engine::Unit> goal_;
};

} // namespace Velmora::Game::ExitParking
