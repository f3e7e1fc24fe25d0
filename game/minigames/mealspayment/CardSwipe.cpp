#include "CardSwipe.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace Velmora::Game::MealsPayment::Scripts {

void CardSwipe::StartMove() {
    if (animator) {
        animator->SetEnabled(true);
        animator->Play(MoveState, 0.0f);
    }
}

Engine::Vector3 CardSwipe::PointerWorld() const {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
        return transform().Position();
    }
    // The finger's point at the card's depth, one card-forward beyond it, so the point is never
    // on the camera's near plane.
    const Engine::Vector3 towards =
        transform().Position() + transform().Forward() - camera->transform().Position();
    const float depth = glm::dot(towards, camera->transform().Forward());
    const glm::vec2 p = Engine::Input::PointerPosition();
    return camera->ScreenToWorldPoint({p.x, p.y, depth});
}

void CardSwipe::InitMouseData() {
    _startPosition = _lastPosition = PointerWorld();
    if (animator) {
        animator->SetEnabled(true);
    }
}

void CardSwipe::Swipe() {
    if (!_isMovable) {
        return;
    }
    const Engine::Vector3 now = PointerWorld();
    if (moveRange > 0.0f) {
        _movedRange += (now.y - _lastPosition.y) / moveRange;
    }
    if (_movedRange >= 1.0f) {
        _finishSubject.OnNext({});
        SetEnabled(false);
        _isMovable = false;
        return;
    }
    if (animator) {
        const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
        const float length = info.length > 0.0f ? info.length : 1.0f;
        animator->Play(MoveState, std::max(0.0f, _movedRange) / length);
    }
    _lastPosition = now;
}

void CardSwipe::FinishTouch() {
    if (animator) {
        animator->SetEnabled(false);
    }
}

} // namespace Velmora::Game::MealsPayment::Scripts
