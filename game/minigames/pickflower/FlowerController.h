#pragma once
// A flower in the planter that the player drags into the empty pot.
//
//   flower.SetPot(pot.transform());
//   flower.OnPlantedAsObservable().Subscribe([this] { ... }).AddTo(*this);
//
// Dragging: at the start the flower leaves its parent (remembering it and where it stood); while
// dragged it follows the finger at the pot's depth (the pot's local z, its distance in front of
// the main camera), never lower on screen than the pot. Dropped over the pot it is planted
// (Arrange); dropped anywhere else it goes back where it stood. A planted flower's collider is
// off, so it cannot be picked up again.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "engine/ui/PointerEvents.h"

namespace Velmora::Game::PickFlower {

class FlowerController : public Engine::Component,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public Engine::IEndDragHandler {
public:
    Engine::Ref<Engine::Transform> pot;

    void SetPot(Engine::Transform& target) { pot = target; }
    // Plants the flower in the pot: upright, just below the rim, in 0.2 s; raises the planted event.
    void Arrange();
    [[nodiscard]] Engine::Observable<Engine::Unit> OnPlantedAsObservable() const {
        return onPlanted_.AsObservable();
    }
    [[nodiscard]] bool Planted() const { return planted_; }

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

private:
    void Follow(Engine::Vector2 screenPoint);

    Engine::Subject<Engine::Unit> onPlanted_;
    Engine::Ref<Engine::Transform> home_;
    Engine::Vector3 homePosition_{0, 0, 0};
    Engine::Quaternion homeRotation_{1, 0, 0, 0};
    bool dragging_ = false;
    bool planted_ = false;
};

} // namespace Velmora::Game::PickFlower
