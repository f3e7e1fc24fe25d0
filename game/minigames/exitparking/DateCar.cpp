/*
 * Gives the couple their poses once each skin has loaded and reports the trigger's contact with
 * the exit to the subscribers of OnGoalAsObservable.
 */
#include "DateCar.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/minigames/exitparking/Markers.h"

namespace Velmora::Game::ExitParking {

void DateCar::Awake() {
    if (boyCtrl) {
        boyCtrl->OnSkinLoadedAsObservable()
            .Subscribe([this] {
                // Checked again because the controller may be gone by the time the skin loads.
                if (boyCtrl) {
                    boyCtrl->PlayAnimation("Driving", 0);
                }
            })
            .AddTo(*this);
    }
    if (girlCtrl) {
        girlCtrl->OnSkinLoadedAsObservable()
            .Subscribe([this] {
                if (girlCtrl) {
                    girlCtrl->PlayAnimation("SittingPose", 0);
                }
            })
            .AddTo(*this);
    }
}

void DateCar::OnTriggerEnter(Engine::Collider& other) {
    if (other.gameObject().GetComponent<GoalObject>() != nullptr) {
        // Sent on each entry; the scene ignores repeats through its cleared_ flag.
        goal_.OnNext({});
    }
}

} // namespace Velmora::Game::ExitParking
