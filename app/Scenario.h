#pragma once
// A scenario script: an optional stand-in SDK profile and a list of steps that play the game the
// way a player would. Parsing checks everything up front, so a bad script fails before the run
// starts with a message naming the step:
//
//   script step 3 ("tap"): expected [x, y] numbers
//
// Points are in the 1080 x 1920 reference space with the origin at the bottom-left; the runner
// converts them to screen pixels when the step runs.

#include "engine/math/Math.h"
#include "engine/sdk/SdkProfile.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Velmora::App {

namespace Steps {
struct Wait {
    double seconds = 0;
};
struct WaitScene {
    std::string scene;
    double timeout = 10;
};
struct Tap {
    Engine::Vector2 at{0.0f};
};
struct TapObject {
    std::string path;
};
struct Drag {
    Engine::Vector2 from{0.0f};
    Engine::Vector2 to{0.0f};
    double seconds = 0;
};
struct Hold {
    Engine::Vector2 at{0.0f};
    double seconds = 0;
};
struct Pause {
    bool paused = true;
};
struct Quit {};
} // namespace Steps

using StepAction = std::variant<Steps::Wait, Steps::WaitScene, Steps::Tap, Steps::TapObject, Steps::Drag,
                                Steps::Hold, Steps::Pause, Steps::Quit>;

struct ScenarioStep {
    int number = 0;   // 1-based position in the script, for messages
    std::string kind; // the step's key ("tap", "wait_scene", ...)
    StepAction action;
};

struct Scenario {
    std::optional<Engine::SdkProfile> sdk;
    std::vector<ScenarioStep> steps;
};

// Throws UsageError (see Options.h) naming the step or key and what is wrong.
[[nodiscard]] Scenario ParseScenario(const nlohmann::json& script);
// Reads and parses a script file; a missing file or malformed JSON is a UsageError too.
[[nodiscard]] Scenario LoadScenario(const std::string& path);

// "script step 3 (\"tap\")": how messages name a step.
[[nodiscard]] std::string StepLabel(const ScenarioStep& step);

} // namespace Velmora::App
