#pragma once
// A fresh headless world per test: every engine service is reset before and after, frames run
// with the fixed headless frame time.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/time/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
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

    // Warning and error lines logged since the test began.
    [[nodiscard]] const std::vector<std::string>& Errors() const { return errors_; }
    [[nodiscard]] bool LoggedErrorContaining(const std::string& text) const;

private:
    std::vector<std::string> errors_;
    int sink_ = 0;
};

} // namespace Engine::Testing
