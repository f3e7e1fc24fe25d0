#pragma once
// A fresh headless world per test: every engine service is reset before and after, frames run
// with the fixed headless frame time.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/platform/Log.h"
#include "engine/time/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs n frames of 1/60 s.
    void Step(int frames = 1);
    // Runs whole frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(double seconds);

    // The finger as a player uses it, in screen pixels (origin bottom-left). Tap: down on one
    // frame, up on the next. TapObject: a tap where the active object at `path` shows on screen
    // (through ScreenPoints); fails the test when nothing knows where it is. Drag: down at `from`,
    // along a straight line to `to` over `seconds`, lifted on the frame after.
    void Tap(Vector2 screenPoint);
    void TapObject(std::string_view path);
    void Drag(Vector2 from, Vector2 to, double seconds);

    // Warning and error lines logged since the test began.
    [[nodiscard]] const std::vector<std::string>& Errors() const { return errors_; }
    [[nodiscard]] bool LoggedErrorContaining(const std::string& text) const;

private:
    std::vector<std::string> errors_;
    int sink_ = 0;
};

} // namespace Engine::Testing
