/*
 * Checks how a script's JSON becomes a Scenario, without running it. Malformed scripts go through
 * a table that pairs each one with the error text it must produce, and one long valid script has a
 * step of each kind read back from its parsed form. Steps come out as a list in script order, each
 * with its number, its kind and a variant holding the action's own data. The sdk settings are kept
 * as an optional beside that list.
 */
#include "app/Scenario.h"

#include "app/Options.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora::App {
namespace {

using nlohmann::json;

// The scripts are well-formed JSON with a mistake in their content, so the error has to come from
// ParseScenario and not from the JSON parser.
struct BadScript {
    const char* script;
    const char* message; // must appear in the error
};

TEST(Scenario, ValidationErrorsNameTheStepAndTheProblem) {
    const BadScript cases[] = {
        {R"({"steps": [{"wait": 1}, {"wait": 2}, {"tap": [1]}]})",
         R"(script step 3 ("tap"): expected [x, y] numbers)"},
        {R"({"steps": [{"tap": ["1", 2]}]})", R"(script step 1 ("tap"): expected [x, y] numbers)"},
        {R"({"steps": [{"jump": 1}]})", R"(script step 1: unknown step "jump")"},
        {R"({"steps": [{"wait": "2"}]})", R"(script step 1 ("wait"): expected seconds)"},
        {R"({"steps": [{"wait": -1}]})", R"(script step 1 ("wait"): expected seconds (a number >= 0))"},
        {R"({"steps": [{"tap": [1, 2], "wait": 1}]})", R"(script step 1: one action per step)"},
        {R"({"steps": [{"wait": 1, "timeout": 3}]})", R"(script step 1 ("wait"): unknown key "timeout")"},
        {R"({"steps": [{"wait_scene": "Room", "timeout": "x"}]})",
         R"(script step 1 ("wait_scene"): "timeout": expected seconds)"},
        {R"({"steps": [{"wait_scene": 3}]})", R"(script step 1 ("wait_scene"): expected a scene name)"},
        {R"({"steps": [{"tap_object": ""}]})", R"(script step 1 ("tap_object"): expected an object path)"},
        {R"({"steps": [{"drag": {"from": [0, 0], "to": [1, 1]}}]})",
         R"(script step 1 ("drag"): missing "seconds")"},
        {R"({"steps": [{"drag": {"from": [0, 0], "to": [1], "seconds": 1}}]})",
         R"(script step 1 ("drag"): "to": expected [x, y] numbers)"},
        {R"({"steps": [{"drag": [0, 0]}]})",
         R"(script step 1 ("drag"): expected an object with "from", "to", "seconds")"},
        {R"({"steps": [{"hold": {"at": [0, 0], "seconds": 1, "x": 1}}]})",
         R"(script step 1 ("hold"): unknown key "x")"},
        {R"({"steps": [{"pause": 1}]})", R"(script step 1 ("pause"): expected true or false)"},
        {R"({"steps": [{"quit": false}]})", R"(script step 1 ("quit"): expected true)"},
        {R"({"steps": [{"wait": 1}, 3]})", R"(script step 2: expected an object)"},
        {R"({"steps": [{}]})", R"(script step 1: expected an object)"},
        {R"({"steps": {"wait": 1}})", R"(script "steps": expected an array)"},
        {R"({"sdk": {"rewarded_ready": 1}})", R"(script "sdk": "rewarded_ready")"},
        {R"({"sdk": {"bogus": true}})", R"(script "sdk": "bogus")"},
        {R"({"step": []})", R"(script: unknown key "step")"},
        {R"([{"wait": 1}])", R"(script: expected an object)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            (void)ParseScenario(json::parse(c.script));
            // Reached only when nothing was thrown. It does not stop the loop, so the remaining
            // cases still run. An exception other than UsageError is not caught here and ends the
            // whole test as failed.
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            // A substring is enough, so a case may give just the start of a message: "expected
            // seconds" also matches "expected seconds (a number >= 0)".
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Scenario, ParsesEveryStepKind) {
    const Scenario scenario = ParseScenario(json::parse(R"({
        "sdk": {"services_init_delay": 0.5, "ads_init_delay": 1.0, "interstitial_ready": true,
                "rewarded_ready": false, "rewarded_watched": true, "consent_applies": false,
                "analytics_consent": true},
        "steps": [{"wait": 2.0}, {"wait_scene": "Room", "timeout": 4}, {"wait_scene": "Kiss"},
                  {"tap": [540, 960]}, {"tap_object": "Canvas/TapToNext"},
                  {"drag": {"from": [540, 400], "to": [700, 900], "seconds": 0.5}},
                  {"hold": {"at": [540, 960], "seconds": 1.2}},
                  {"pause": true}, {"pause": false}, {"quit": true}]})"));

    // This has to stop the test, since the next lines read through the optional; the size check
    // below does the same for the indexes up to 9.
    ASSERT_TRUE(scenario.sdk.has_value());
    // The two ready flags are given opposite values, so a mix-up of their keys would show.
    EXPECT_FALSE(scenario.sdk->rewardedReady);
    EXPECT_TRUE(scenario.sdk->interstitialReady);
    ASSERT_EQ(scenario.steps.size(), 10u);
    // Numbers count from 1, as in the error messages, so index 9 holds step 10.
    EXPECT_EQ(scenario.steps[9].number, 10);
    EXPECT_EQ(scenario.steps[4].kind, "tap_object");

    // std::get throws when the variant holds another action, so each of these lines checks the
    // kind of the step as well as its value.
    EXPECT_DOUBLE_EQ(std::get<Steps::Wait>(scenario.steps[0].action).seconds, 2.0);
    EXPECT_DOUBLE_EQ(std::get<Steps::WaitScene>(scenario.steps[1].action).timeout, 4.0);
    // This step names no timeout and gets the default of 10 seconds.
    EXPECT_DOUBLE_EQ(std::get<Steps::WaitScene>(scenario.steps[2].action).timeout, 10.0);
    EXPECT_EQ(std::get<Steps::TapObject>(scenario.steps[4].action).path, "Canvas/TapToNext");
    const auto& drag = std::get<Steps::Drag>(scenario.steps[5].action);
    EXPECT_EQ(drag.from, Engine::Vector2(540, 400));
    EXPECT_EQ(drag.to, Engine::Vector2(700, 900));
    EXPECT_DOUBLE_EQ(drag.seconds, 0.5);
    EXPECT_FALSE(std::get<Steps::Pause>(scenario.steps[8].action).paused);
    EXPECT_TRUE(std::holds_alternative<Steps::Quit>(scenario.steps[9].action));
}

TEST(Scenario, SdkAndStepsAreBothOptional) {
    // A missing "sdk" leaves the optional empty, which differs from giving settings that happen to
    // equal the defaults.
    EXPECT_FALSE(ParseScenario(json::object()).sdk.has_value());
    EXPECT_TRUE(ParseScenario(json::parse(R"({"sdk": {}})")).steps.empty());
}

} // namespace
} // namespace Velmora::App
