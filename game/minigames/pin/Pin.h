#pragma once
// A pin of the puzzle: a rod across the stage that the player pulls out by tapping it or by
// swiping it in its pull direction (from m_DirFrom towards m_DirTo, in world x and y). Pulled,
// it slides 30 units along its own -x in 1.5 s and hides; its collider slides with it, so the
// detectors it leaves report it. A pulled pin ignores all input, even while it still slides.
//
//   pin.Setup([this](Pin& p) { OnPinClick(p); });   // Stage::Setup does this
//
// The pin's object needs a collider the pointer can hit (content gives it a finger-sized grab
// volume as a child trigger) and a kinematic body so that its slide moves its colliders.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

namespace Velmora::Game::Pin {

class Pin : public Engine::Component,
            public Engine::IPointerClickHandler,
            public Engine::IBeginDragHandler,
            public Engine::IDragHandler {
public:
    static constexpr float PullDistance = 30.0f;
    static constexpr float PullSeconds = 1.5f;
    // Pixels a drag must cover before its direction counts.
    static constexpr float DragThreshold = 5.0f;

    // Content.
    Engine::Ref<Engine::Transform> m_DirFrom;
    Engine::Ref<Engine::Transform> m_DirTo;

    // Run time.
    bool m_bPulled = false;
    Engine::Vector2 m_DragPosBegin{0, 0};
    std::function<void(Pin&)> m_OnClick;
    Engine::Vector2 m_PinVector{0, 0};

    void Setup(std::function<void(Pin&)> onClick);
    void PullPin();

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    // The drag rule alone, for a pointer at `position` (screen pixels).
    void DragTo(Engine::Vector2 position);

private:
    void Click();
};

} // namespace Velmora::Game::Pin
