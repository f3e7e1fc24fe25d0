/*
 * Picks one result screen variant by remote configuration and stands in for it towards the rest of
 * the game. Awake shows the chosen variant, hides the others and merges their next-level signals
 * into onNextLevel; later calls go to whatever current() returns.
 */
#include "ResultUIController.h"

#include "engine/core/GameObject.h"
#include "game/result/ResultObjectController.h"
#include "game/services/RemoteConfigManager.h"

#include <algorithm>

namespace Velmora::Result {

void ResultUIController::Awake() {
    ResultObjectController* shown = current();
    for (const auto& ctrl : objectCtrls) {
        ResultObjectController* variant = ctrl.Get();
        if (variant == nullptr) {
            continue;
        }
        variant->gameObject().SetActive(variant == shown);
        variant->OnNextLevelAsObservable()
            .Subscribe([this] { onNextLevel.OnNext(Engine::Unit{}); })
            .AddTo(*this);
    }
}

ResultObjectController* ResultUIController::current() const {
    if (objectCtrls.empty()) {
        return nullptr;
    }
    // The empty case is handled above because clamp needs an upper bound of at least 0. With two
    // variants, a configured 5 selects index 1 and -1 selects 0.
    const int last = static_cast<int>(objectCtrls.size()) - 1;
    const int index = std::clamp(RemoteConfigManager::relation_result(), 0, last);
    return objectCtrls[static_cast<std::size_t>(index)].Get();
}

void ResultUIController::InitResultUI() {
    if (ResultObjectController* ctrl = current()) {
        ctrl->InitResultUI();
    }
}

// Call this before InitResultUI, which reads the flag when it decides whether to show the bonus
// mark.
void ResultUIController::SetIsVip() {
    if (ResultObjectController* ctrl = current()) {
        ctrl->SetIsVip();
    }
}

} // namespace Velmora::Result
