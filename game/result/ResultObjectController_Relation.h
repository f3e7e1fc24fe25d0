#pragma once
// The relationship-first result screen: the relationship slider rises while the screen opens,
// and the gift gauge only rises (and the second page only appears) once the player taps the
// "tap to continue" label. The first page is never hidden.

#include "game/result/ResultObjectController.h"

namespace Velmora::Result {

class ResultObjectController_Relation : public ResultObjectController {
public:
    Engine::Ref<Engine::Label> relationNextLabel; // tapped to go on
    Engine::Ref<Engine::GameObject> giftGaugeRoot;

    void InitResultUI() override;
    void OnRelationNextClick();

private:
    Engine::Routine Opening();
    Engine::Routine NextPage();

    bool nextWired_ = false;
    bool nextClicked_ = false;
    // The gift gauge before and after this clear's addition, which is made when the screen opens
    // (however soon the player claims and leaves) and only shown on the second page.
    float giftBefore_ = 0.0f;
    float giftAfter_ = 0.0f;
};

} // namespace Velmora::Result
