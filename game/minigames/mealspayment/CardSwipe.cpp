#include "CardSwipe.h"

#include "engine/audio/Audio.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace Velmora::Game::MealsPayment::Scripts {

void CardSwipe::StartMove() {
    Engine::Audio::Play("swipe");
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
    // The screen point pushed by the card's forward vector: its z puts the world point about one
    // unit in front of the camera, on a plane that faces it, so moveRange is measured there.
    const glm::vec2 p = Engine::Input::PointerPosition();
    const Engine::Vector3 forward = transform().Forward();
    return camera->ScreenToWorldPoint({p.x + forward.x, p.y + forward.y, forward.z});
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
        Engine::Audio::Play("swipe");
        _finishSubject.OnNext({});
        SetEnabled(false);
        _isMovable = false;
        return;
    }
    if (animator) {
        const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
        const float length = info.length > 0.0f ? info.length : 1.0f;
        animator->Play(MoveState, std::max(0.0f, _movedRange) / length);
        // Posed now, so the card is under the finger this frame even if the finger lifts next.
        animator->Evaluate(0.0f);
    }
    _lastPosition = now;
}

void CardSwipe::FinishTouch() {
    if (animator) {
        animator->SetEnabled(false);
    }
}

} // namespace Velmora::Game::MealsPayment::Scripts
