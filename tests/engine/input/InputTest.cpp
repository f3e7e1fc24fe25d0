/*
 * Checks how injected pointer and touch samples turn into per-frame input state. Samples wait in a
 * queue until BeginFrame applies them, and the pointer goes through at most one press or release
 * per frame, so a fast tap is spread over later frames instead of being lost. Queries then
 * describe that frame until the next BeginFrame. Input is shared static state, so the fixture
 * resets it on both sides of each test.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// One frame of a sequence: the held samples injected before BeginFrame, then what the frame
// must report for the primary pointer.
struct Frame {
    // May be empty: the frame then reports what is still queued, or the unchanged state.
    std::vector<bool> samples;
    bool down;
    bool held;
    bool up;
};

// The name goes into the trace, so a failed expectation tells which sequence broke.
struct Sequence {
    const char* name;
    std::vector<Frame> frames;
};

TEST_F(InputTest, PointerDownAndUpAcrossFrames) {
    // A sample that differs from the current state uses up the frame's one change, and what
    // follows it waits. Two taps in one frame queue true, false, true, false, which come out as
    // down, up, down, up over four frames. In the up frame held is already false, while in the
    // down frame it is already true.
    const Sequence sequences[] = {
        {"press, hold, release",
         {{{true}, true, true, false},
          {{}, false, true, false},
          {{true}, false, true, false}, // repeating the held state is only a move
          {{false}, false, false, true},
          {{}, false, false, false}}},
        {"press and release within one frame",
         {{{true, false}, true, true, false}, {{}, false, false, true}, {{}, false, false, false}}},
        {"release and press again within one frame",
         {{{true}, true, true, false},
          {{false, true}, false, false, true},
          {{}, true, true, false},
          {{}, false, true, false}}},
        {"two taps within one frame",
         {{{true, false, true, false}, true, true, false},
          {{}, false, false, true},
          {{}, true, true, false},
          {{}, false, false, true},
          {{}, false, false, false}}},
        {"a new tap arrives while an earlier one is still being spread out",
         {{{true, false}, true, true, false},
          {{true}, false, false, true},
          {{false}, true, true, false},
          {{}, false, false, true}}},
        {"release without press is nothing", {{{false}, false, false, false}, {{}, false, false, false}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // Some sequences end with the pointer held. Without the reset, the first press of the next
        // one would count as a mere move and report no down.
        Input::Reset();
        for (std::size_t i = 0; i < sequence.frames.size(); ++i) {
            const Frame& frame = sequence.frames[i];
            for (bool held : frame.samples) {
                // The position stays the same throughout, so only the held flag can cause a
                // change.
                Input::InjectPointer({10, 20}, held);
            }
            Input::BeginFrame();
            EXPECT_EQ(Input::GetPointerDown(), frame.down) << "frame " << i;
            EXPECT_EQ(Input::GetPointerHeld(), frame.held) << "frame " << i;
            EXPECT_EQ(Input::GetPointerUp(), frame.up) << "frame " << i;
        }
    }
}

TEST_F(InputTest, NothingChangesBeforeBeginFrame) {
    Input::InjectPointer({5, 5}, true);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointerHeld());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(0, 0));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(5, 5));
}

TEST_F(InputTest, PositionFollowsTheSamplesAppliedThisFrame) {
    // Hover moves the pointer without pressing it.
    Input::InjectPointer({100, 200}, false);
    Input::BeginFrame();
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100, 200));
    // A hovering pointer has a position but is no touch.
    EXPECT_EQ(Input::TouchCount(), 0);

    // A tap within one frame: the press is seen where it went down, the release where it went up.
    Input::InjectPointer({300, 400}, true);
    // Repeats the held state, so it is applied in the same frame as the press and moves the
    // pointer to (310, 410). The release is a second change and waits for the next BeginFrame,
    // together with its position.
    Input::InjectPointer({310, 410}, true);
    Input::InjectPointer({320, 420}, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(310, 410));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(320, 420));

    // Several moves in one frame: the last one counts.
    Input::InjectPointer({1, 1}, false);
    Input::InjectPointer({2, 2}, false);
    Input::BeginFrame();
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(2, 2));
}

TEST_F(InputTest, PointerIsTouchZeroWithPhasesAndDeltas) {
    // One sample per frame. The delta is measured from the previous frame's position: (130, 90) -
    // (100, 100) = (30, -10). The release also moves, yet its phase is Ended and the movement
    // shows only in the delta.
    struct Step {
        glm::vec2 position;
        bool held;
        TouchPhase phase;
        glm::vec2 delta;
    };
    const Step steps[] = {
        {{100, 100}, true, TouchPhase::Began, {0, 0}},   {{100, 100}, true, TouchPhase::Stationary, {0, 0}},
        {{130, 90}, true, TouchPhase::Moved, {30, -10}}, {{130, 90}, true, TouchPhase::Stationary, {0, 0}},
        {{140, 95}, false, TouchPhase::Ended, {10, 5}},
    };
    for (const Step& step : steps) {
        Input::InjectPointer(step.position, step.held);
        Input::BeginFrame();
        ASSERT_EQ(Input::TouchCount(), 1);
        Touch touch = Input::GetTouch(0);
        EXPECT_EQ(touch.id, Input::PointerId);
        EXPECT_EQ(touch.phase, step.phase);
        EXPECT_EQ(touch.position, step.position);
        EXPECT_EQ(touch.deltaPosition, step.delta);
    }
    // The ended touch was reported for one frame and is dropped by this one, which leaves no valid
    // index.
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW((void)Input::GetTouch(0), std::out_of_range);
    EXPECT_THROW((void)Input::GetTouch(-1), std::out_of_range);
}

TEST_F(InputTest, FurtherFingersAreTouchesInIdOrderAndDoNotMoveThePointer) {
    // Injected as 4, pointer, 2 on purpose, so the order 0, 2, 4 below can only come from sorting
    // by id.
    Input::InjectTouch(4, {50, 50}, true);
    Input::InjectPointer({10, 10}, true);
    Input::InjectTouch(2, {70, 70}, true);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).id, 0);
    EXPECT_EQ(Input::GetTouch(1).id, 2);
    EXPECT_EQ(Input::GetTouch(2).id, 4);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(10, 10));

    // Finger 2 taps out; the pointer lifts; finger 4 stays.
    Input::InjectTouch(2, {70, 70}, false);
    Input::InjectPointer({10, 10}, false);
    Input::BeginFrame();
    // Ended touches still count in the frame that reports them. Finger 4 got no sample and is
    // therefore Stationary.
    ASSERT_EQ(Input::TouchCount(), 3);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetPointerUp());

    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    // Finger 4 has moved from index 2 to index 0, so an index does not identify a finger from one
    // frame to the next; the id does.
    EXPECT_EQ(Input::GetTouch(0).id, 4);
    EXPECT_FALSE(Input::GetPointerHeld());

    // A finger id that ended can begin again.
    Input::InjectTouch(2, {80, 80}, true);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).id, 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(InputTest, ResetForgetsHeldAndQueuedInput) {
    Input::InjectPointer({10, 10}, true);
    Input::BeginFrame();
    // This release stays queued when Reset runs; if it were kept, the BeginFrame below could
    // report an up.
    Input::InjectPointer({10, 10}, false);
    Input::Reset();
    EXPECT_FALSE(Input::GetPointerHeld());
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(0, 0));
    // After a reset a fresh press is a down again.
    Input::InjectPointer({1, 1}, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown());
}

} // namespace
} // namespace Engine
