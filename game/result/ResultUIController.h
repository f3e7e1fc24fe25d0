#pragma once
// The result screen root: holds the screen variants and shows the one chosen by the remote value
// relation_result (index into objectCtrls). The scene base opens it and listens to onNextLevel.
//
//   result.SetIsVip();                   // before the clear, for a bonus (VIP) clear
//   result.gameObject().SetActive(true); // the clear
//   result.InitResultUI();
//   result.OnNextLevelAsObservable()...  // the player moves on

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"

#include <vector>

namespace Velmora::Result {

class ResultObjectController;

class ResultUIController : public Engine::Component {
public:
    std::vector<Engine::Ref<ResultObjectController>> objectCtrls; // content
    Engine::Subject<Engine::Unit> onNextLevel;

    // Shows `current` only and relays every variant's next-level events.
    void Awake() override;
    // The variant at index relation_result (clamped to the list).
    [[nodiscard]] ResultObjectController* current() const;
    void InitResultUI();
    void SetIsVip();
    [[nodiscard]] Engine::Observable<Engine::Unit> OnNextLevelAsObservable() const {
        return onNextLevel.AsObservable();
    }
};

} // namespace Velmora::Result
