/*
 * Turns a press and drag on a car into whole-cell slides. While the press lasts, Update calls
 * ScreenMover, which measures the drag from _currentPivotPosition and starts the Slide routine
 * once it is long enough. Slide first sends the shared CarAreaDetector ahead, over several frames,
 * to find how far the way is free, then tweens the car there in one go. _isMoving holds off
 * further slides until the tween's time is over.
 */
#include "Car.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/services/HapticManager.h"

#include <cmath>

namespace Velmora::Game::ExitParking {

void Car::Start() {
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        _mainCamera = *camera;
    }
    if (auto* detector = Engine::World::FindObjectOfType<CarAreaDetector>()) {
        _areaDetector = *detector;
    }
}

void Car::OnPointerDown(Engine::PointerEventData& /*eventData*/) {
    pressed_ = true;
    bumped_ = false;
    SetClickedPosition();
}

void Car::OnPointerUp(Engine::PointerEventData& /*eventData*/) {
    if (pressed_) {
        pressed_ = false;
        EndDragging();
    }
}

void Car::Update() {
    if (!pressed_) {
        return;
    }
    // Polling the pointer ends the drag even if no pointer-up event reaches this car; clearing
    // pressed_ keeps a later event from ending it twice.
    if (!Engine::Input::GetPointerHeld()) {
        pressed_ = false;
        EndDragging();
        return;
    }
    ScreenMover();
}

bool Car::PointerHit(Engine::Vector3& point) const {
    const Engine::Camera* camera = _mainCamera ? _mainCamera.Get() : Engine::Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Input::PointerPosition()), hit)) {
        return false;
    }
    point = hit.point;
    return true;
}

void Car::SetClickedPosition() {
    Engine::Vector3 hit;
    if (PointerHit(hit)) {
        _currentPivotPosition = hit;
    }
}

void Car::EndDragging() {
    gameObject().SetLayer(0);
}

void Car::ScreenMover() {
    if (_isMoving || !_areaDetector) {
        return;
    }
    Engine::Vector3 hit;
    if (!PointerHit(hit)) {
        return;
    }
    const Engine::Vector3 forward = glm::normalize(transform().Forward());
    // The projection on the car's axis drops sideways movement and keeps the sign: with the
    // default border of 0.8, 1.0 slides forwards, -1.0 backwards and 0.5 does nothing.
    const float along = glm::dot(hit - _currentPivotPosition, forward);
    if (std::fabs(along) <= moveBorderRange) {
        return;
    }
    Engine::StartRoutine(*this, Slide(hit, along > 0.0f ? 1.0f : -1.0f));
}

Engine::Routine Car::Slide(Engine::Vector3 hit, float sign) {
    const Engine::Vector3 forward = glm::normalize(transform().Forward());
    const Engine::Vector3 step = forward * _moveRange * sign;
    // Just beyond the front of a car of any length (one unit beyond the cell for two cells).
    const float reach = sign * (1.0f + 0.5f * _moveRange * static_cast<float>(length - 2));
    Engine::Vector3 check = transform().Position();
    Engine::Vector3 target = check;
    // Counts the probes placed, so the free cells are one fewer when the last probe is blocked.
    // With two free cells the third probe ends the loop at count 3; target, three steps out, goes
    // back one and cells is 2.
    int count = 1;
    check += step;
    // The probe lands step plus reach from the car's centre. With cells of 2.5 that is 3.5 for two
    // cells, whose front is at 2.5, and 4.75 for three, whose front is at 3.75.
    _areaDetector->StartChecking(forward, reach, check, this);
    target += step;
    while (_areaDetector && _areaDetector->GetIsMovable() && !_areaDetector->IsGoal()) {
        // Set before the routine yields, so that ScreenMover does not start a second Slide on the
        // next frames.
        _isMoving = true;
        ++count;
        check += step;
        _areaDetector->StartChecking(forward, reach, check, this);
        target += step;
        co_await Engine::WaitNextFrame();
    }
    if (count < 2 || !_areaDetector) {
        _isMoving = false;
        if (count < 2 && !bumped_) {
            // Blocked where it stands; once per press, though the drag asks again every frame.
            bumped_ = true;
            Engine::Audio::Play("bump", {.volume = 0.7f});
        }
        co_return;
    }
    int cells = 0;
    const bool leaves = _areaDetector->IsGoal();
    if (leaves) {
        // target already stands at the probed exit cell, so ExitCells comes on top: an exit found
        // at count 3 gives 16 cells, 1.92 s at the default speed.
        target += step * static_cast<float>(ExitCells);
        cells = count + ExitCells;
    } else {
        target -= step;
        cells = count - 1;
    }
    _isMoving = true;
    const float seconds = moveSpeed * static_cast<float>(cells);
    Engine::Tweens::Move(transform(), target, seconds);
    _currentPivotPosition = hit;
    Engine::Audio::Play("engine", {.pitch = leaves ? 1.25f : 1.0f});
    HapticManager::ImpactMedium();
    co_await Engine::WaitForSeconds(seconds);
    if (!leaves) {
        Engine::Audio::Play("bump", {.volume = 0.6f}); // stops against the next car or the wall
    }
    _isMoving = false;
}

} // namespace Velmora::Game::ExitParking
