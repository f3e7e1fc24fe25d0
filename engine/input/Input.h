#pragma once
// The pointer and touches as the game sees them during one frame.
//
// Input arrives as samples ("contact `id` is at `position`, held or not"), injected by the
// platform backend while it polls events, or by tests, scripts and bots. At step 1 of every frame
// the frame loop calls BeginFrame(), which turns the samples queued since the last frame into
// this frame's state. Queries then answer for the whole frame:
//
//   Input::InjectPointer({540, 960}, true);   // finger down
//   Input::InjectPointer({540, 960}, false);  // and up again before the next frame
//   Input::BeginFrame();                      // GetPointerDown() == true, GetPointerHeld() == true
//   Input::BeginFrame();                      // GetPointerUp() == true, GetPointerHeld() == false
//
// No press is lost: a press and release queued within one frame show as a down on that frame
// and an up on the next (and a release followed by a new press likewise spread over two
// frames). Positions are screen pixels with the origin at the bottom-left corner; backends
// convert from their own convention.
//
// The primary pointer is contact 0 (the mouse, or the first finger); it is also reported as the
// touch with id 0 while it is held and on the frame it goes up. Further fingers use ids > 0.

#include <glm/vec2.hpp>

#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    glm::vec2 position{0.0f};
    // Movement since the previous frame, in pixels (zero on the frame the touch began).
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int PointerId = 0;

    // The primary pointer. Down and Up are true for exactly one frame each.
    [[nodiscard]] static bool GetPointerHeld();
    [[nodiscard]] static bool GetPointerDown();
    [[nodiscard]] static bool GetPointerUp();
    // Last known position, also while not held (a hovering mouse).
    [[nodiscard]] static glm::vec2 PointerPosition();

    // Touches held this frame or ended this frame, in increasing id order.
    [[nodiscard]] static int TouchCount();
    // Throws std::out_of_range unless 0 <= index < TouchCount().
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static const std::vector<Touch>& Touches();

    // Queues a sample; it takes effect at the next BeginFrame.
    static void InjectTouch(int id, glm::vec2 position, bool held);
    static void InjectPointer(glm::vec2 position, bool held) { InjectTouch(PointerId, position, held); }

    // Step 1 of a frame: applies the queued samples.
    static void BeginFrame();

    static void Reset();
};

} // namespace Engine
