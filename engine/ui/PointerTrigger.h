#pragma once
// PointerTrigger: pointer events of an object as streams, for code that wires taps to an
// object without writing a handler component (a tappable label, a 3D prop).
//
//   auto& trigger = noThanks.AddComponent<PointerTrigger>();
//   trigger.OnPointerClickAsObservable().Subscribe([this](const PointerEventData&) { Decline(); })
//       .AddTo(*this);
//
// Event data is valid during the call only.

#include "engine/rx/Subject.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class PointerTrigger : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
public:
    [[nodiscard]] Observable<PointerEventData> OnPointerDownAsObservable() const {
        return down_.AsObservable();
    }
    [[nodiscard]] Observable<PointerEventData> OnPointerUpAsObservable() const { return up_.AsObservable(); }
    [[nodiscard]] Observable<PointerEventData> OnPointerClickAsObservable() const {
        return click_.AsObservable();
    }

    void OnPointerDown(PointerEventData& eventData) override { down_.OnNext(eventData); }
    void OnPointerUp(PointerEventData& eventData) override { up_.OnNext(eventData); }
    void OnPointerClick(PointerEventData& eventData) override { click_.OnNext(eventData); }
    void OnEnable() override;

private:
    Subject<PointerEventData> down_;
    Subject<PointerEventData> up_;
    Subject<PointerEventData> click_;
};

} // namespace Engine
