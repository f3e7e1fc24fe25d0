/*
 * Turns taps and swipes into a request to the owner and slides the pin away once the owner agrees.
 * Input never moves the pin itself: it calls m_OnClick, and only PullPin starts the slide. Setup
 * must run first, as it stores the callback and the pull direction.
 */
#include "Pin.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/services/HapticManager.h"

namespace Velmora::Game::Pin {

void Pin::Setup(std::function<void(Pin&)> onClick) {
    m_OnClick = std::move(onClick);
    // Without both markers the vector stays zero, so swipes never count but taps still do.
    if (m_DirFrom && m_DirTo) {
        const Engine::Vector3 v = m_DirTo->Position() - m_DirFrom->Position();
        m_PinVector = {v.x, v.y};
    }
}

void Pin::Click() {
    if (!m_bPulled && m_OnClick) {
        m_OnClick(*this);
    }
}

void Pin::OnPointerClick(Engine::PointerEventData& /*eventData*/) {
    Click();
}

void Pin::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (!m_bPulled) {
        m_DragPosBegin = eventData.position;
    }
}

void Pin::OnDrag(Engine::PointerEventData& eventData) {
    DragTo(eventData.position);
}

void Pin::DragTo(Engine::Vector2 position) {
    if (m_bPulled) {
        return;
    }
    const Engine::Vector2 moved = position - m_DragPosBegin;
    if (glm::length(moved) < DragThreshold) {
        return;
    }
    // With a pull vector of (1, 0), a drag of (6, 3) gives 6 and pulls; (-6, 3) gives -6 and does
    // not.
    const float pinLength = glm::length(m_PinVector);
    // Below 90 degrees off the pull direction: a positive dot product.
    if (pinLength > 0.0f && glm::dot(moved, m_PinVector) > 0.0f) {
        Click();
    } else {
        // Measuring restarts here, so after a wrong-way swipe the player need not first undo that
        // distance.
        m_DragPosBegin = position;
    }
}

void Pin::PullPin() {
    if (m_bPulled) {
        return;
    }
    // Set before the slide starts, so a second call during its 1.5 s cannot start another tween.
    m_bPulled = true;
    const Engine::Vector3 to = transform().Position() - transform().Right() * PullDistance;
    Engine::Ref<Engine::GameObject> self = gameObject();
    Engine::Tweens::Move(transform(), to, PullSeconds)
        .SetEase(Engine::Ease::Linear)
        .SetLink(gameObject())
        .OnComplete([self] {
            if (self) {
                self->SetActive(false);
            }
        });
    Engine::Audio::Play("pin_pull"); // before the haptic, whose own cue then stays quiet
    HapticManager::ImpactMedium();
}

} // namespace Velmora::Game::Pin
