#pragma once
// The payment card: swipes through the reader by itself (StartMove plays the animator state
// "Move"), or follows a finger dragged along world Y when the content binds the drag handlers to
// the card's pointer events.
//
//   card.StartMove();                                  // the scene's way: no input needed
//   card.OnFinishedAsObservable().Subscribe(...);      // a dragged swipe went all the way

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"

namespace Velmora::Game::MealsPayment::Scripts {

class CardSwipe : public Engine::Component {
public:
    static constexpr const char* MoveState = "Move";

    // Content.
    Engine::Ref<Engine::Animator> animator;
    // World distance in Y, on the plane about one unit in front of the camera where the finger is
    // read, for one second of the "Move" clip while dragged.
    float moveRange = 1.0f;

    void StartMove();
    [[nodiscard]] Engine::Observable<Engine::Unit> OnFinishedAsObservable() const {
        return _finishSubject.AsObservable();
    }

    // Pointer down, drag and up on the card.
    void InitMouseData();
    void Swipe();
    void FinishTouch();

    [[nodiscard]] bool IsMovable() const { return _isMovable; }
    [[nodiscard]] float MovedRange() const { return _movedRange; }

private:
    [[nodiscard]] Engine::Vector3 PointerWorld() const;

    Engine::Vector3 _startPosition{0, 0, 0};
    Engine::Vector3 _lastPosition{0, 0, 0};
    Engine::Subject<Engine::Unit> _finishSubject;
    bool _isMovable = true;
    float _movedRange = 0.0f;
};

} // namespace Velmora::Game::MealsPayment::Scripts
