#pragma once
// A car of the parking lot. Press on it and drag along its axis: once the finger has travelled
// moveBorderRange from where it pressed, the car slides as far as it can that way, one cell at a
// time as the probe finds them free, and stops in front of the first car or wall; a car whose
// way ends at the exit drives out, 13 cells beyond it. Going on with the same drag by another
// moveBorderRange slides it again from its new place. Drags are ignored while it probes or slides.

#include "engine/async/Routines.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "game/minigames/exitparking/CarAreaDetector.h"

namespace Velmora::Game::ExitParking {

class Car : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    static constexpr int ExitCells = 13;

    // Content.
    float moveBorderRange = 0.8f; // world units along the axis before the car moves
    float moveSpeed = 0.12f;      // seconds per cell of a slide
    int length = 2;               // cells; the probe reaches just beyond the car's front

    void Start() override;
    void Update() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    void SetClickedPosition();
    void ScreenMover();
    void EndDragging();

    [[nodiscard]] bool IsMoving() const { return _isMoving; }
    [[nodiscard]] float MoveRange() const { return _moveRange; }

private:
    [[nodiscard]] bool PointerHit(Engine::Vector3& point) const;
    Engine::Routine Slide(Engine::Vector3 hit, float sign);

    float _moveRange = 2.5f;
    Engine::Ref<CarAreaDetector> _areaDetector;
    Engine::Vector3 _currentPivotPosition{0, 0, 0};
    Engine::Ref<Engine::Camera> _mainCamera;
    bool _isMoving = false;
    bool pressed_ = false; // the press that is being dragged began on this car
    bool bumped_ = false;  // this press already bumped against what blocks the car
};

} // namespace Velmora::Game::ExitParking
