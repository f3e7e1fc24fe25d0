/*
 * Turns a JSON script into a Scenario, stopping with a UsageError at the first problem it finds.
 * LoadScenario reads the file and hands the parsed JSON to ParseScenario, which walks the
 * top-level keys and sends each element of the steps array to ParseStep. ParseStep settles which
 * single action key the step has, then ParseAction builds the matching variant member. The
 * StepReader passed between them holds the step's number and kind, so a check deep inside a value
 * can still say which step it belongs to.
 */
#include "Scenario.h"

#include "app/Options.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/JsonText.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

namespace Velmora::App {
namespace {

using nlohmann::json;

// The keys that select an action. A kind added here also needs a branch in ParseAction, whose last
// case takes whatever is left as quit: without one, the new key with the value true would parse as
// Steps::Quit.
constexpr std::array<std::string_view, 8> StepKinds{"wait", "wait_scene", "tap",   "tap_object",
                                                    "drag", "hold",       "pause", "quit"};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Names a step in messages and parses its parts; every failure throws UsageError.
class StepReader {
public:
    StepReader(int number, std::string kind) : number_(number), kind_(std::move(kind)) {}

    // Does not return, so the code after a failed check may read the value as if the check had
    // passed.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw UsageError("script step " + std::to_string(number_) + " (" + Quoted(kind_) + "): " + problem);
    }

    // `where` prefixes the problem for a value inside an object ("\"from\": ").
    Engine::Vector2 Point(const json& value, const std::string& where = "") const {
        // The size is tested before the elements are read, since indexing a const array out of
        // range is undefined. Integers and fractions both pass and no range is enforced: [-5,
        // 2000.5] is accepted although it lies outside the reference space.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
            Fail(where + "expected [x, y] numbers, got " + Engine::JsonExcerpt(value));
        }
        return {value[0].get<float>(), value[1].get<float>()};
    }
    double Seconds(const json& value, const std::string& where = "") const {
        // The type test must come first: get<double>() on a string throws the JSON library's own
        // exception, which would not name the step. Zero is accepted.
        if (!value.is_number() || value.get<double>() < 0) {
            Fail(where + "expected seconds (a number >= 0), got " + Engine::JsonExcerpt(value));
        }
        return value.get<double>();
    }
    std::string Name(const json& value, std::string_view what) const {
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            Fail("expected " + std::string(what) + " (a non-empty string), got " +
                 Engine::JsonExcerpt(value));
        }
        return value.get<std::string>();
    }
    // An object with exactly the given keys.
    const json& Fields(const json& value, std::initializer_list<std::string_view> keys) const {
        // Built up front because both the wrong-type and the unknown-key message list the keys;
        // for hold it reads "at", "seconds".
        std::string expected;
        for (auto key : keys) {
            expected += (expected.empty() ? "" : ", ") + Quoted(key);
        }
        if (!value.is_object()) {
            Fail("expected an object with " + expected + ", got " + Engine::JsonExcerpt(value));
        }
        // Unknown keys are looked for before missing ones, so {"at": [1, 2], "second": 3} is
        // reported as the unknown key "second" and not as a missing "seconds".
        for (const auto& [key, field] : value.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                Fail("unknown key " + Quoted(key) + " (expected " + expected + ")");
            }
        }
        for (auto key : keys) {
            if (!value.contains(key)) {
                Fail("missing " + Quoted(key));
            }
        }
        // Callers index the returned object with operator[], which is undefined on a const json
        // when the key is absent; the loop above rules that out for the listed keys.
        return value;
    }

private:
    int number_;
    std::string kind_;
};

// `kind` must be one of StepKinds and a key of `step`; ParseStep establishes both before it calls
// this.
StepAction ParseAction(const StepReader& r, std::string_view kind, const json& step) {
    const json& value = step.at(std::string(kind));
    // Only wait_scene has a second key; any other is reported against the step's kind.
    for (const auto& [key, field] : step.items()) {
        if (key != kind && !(kind == "wait_scene" && key == "timeout")) {
            r.Fail("unknown key " + Quoted(key));
        }
    }
    if (kind == "wait") {
        return Steps::Wait{r.Seconds(value)};
    }
    if (kind == "wait_scene") {
        // The 10 seconds stand unless the script gives its own timeout. `step` is const, so it may
        // be indexed only after contains has found the key.
        Steps::WaitScene wait{r.Name(value, "a scene name"), 10};
        if (step.contains("timeout")) {
            wait.timeout = r.Seconds(step["timeout"], "\"timeout\": ");
        }
        return wait;
    }
    if (kind == "tap") {
        return Steps::Tap{r.Point(value)};
    }
    if (kind == "tap_object") {
        return Steps::TapObject{r.Name(value, "an object path")};
    }
    if (kind == "drag") {
        const json& fields = r.Fields(value, {"from", "to", "seconds"});
        return Steps::Drag{r.Point(fields["from"], "\"from\": "), r.Point(fields["to"], "\"to\": "),
                           r.Seconds(fields["seconds"], "\"seconds\": ")};
    }
    if (kind == "hold") {
        const json& fields = r.Fields(value, {"at", "seconds"});
        return Steps::Hold{r.Point(fields["at"], "\"at\": "), r.Seconds(fields["seconds"], "\"seconds\": ")};
    }
    if (kind == "pause") {
        if (!value.is_boolean()) {
            r.Fail("expected true or false, got " + Engine::JsonExcerpt(value));
        }
        return Steps::Pause{value.get<bool>()};
    }
    // quit
    if (value != json(true)) {
        // Reached for false and also for 1, because the JSON library compares a number and a
        // boolean as unequal.
        r.Fail("expected true, got " + Engine::JsonExcerpt(value));
    }
    return Steps::Quit{};
}

ScenarioStep ParseStep(int number, const json& step) {
    // Turning away the empty object here is what makes step.begin().key() valid in the
    // unknown-step message below.
    if (!step.is_object() || step.empty()) {
        throw UsageError("script step " + std::to_string(number) +
                         ": expected an object such as {\"wait\": 1}, got " + Engine::JsonExcerpt(step));
    }
    std::string kind;
    for (const auto& [key, value] : step.items()) {
        if (std::find(StepKinds.begin(), StepKinds.end(), key) == StepKinds.end()) {
            continue;
        }
        // Object keys are visited in sorted order, not in script order, so {"wait": 1, "tap": [0,
        // 0]} is reported as "tap" and "wait".
        if (!kind.empty()) {
            throw UsageError("script step " + std::to_string(number) + ": one action per step, got " +
                             Quoted(kind) + " and " + Quoted(key));
        }
        kind = key;
    }
    if (kind.empty()) {
        // Keys that select no action were skipped above, so a step made only of those ends here:
        // {"timeout": 5} gives unknown step "timeout". Beside a real action, such a key is left to
        // ParseAction to accept or reject.
        throw UsageError("script step " + std::to_string(number) + ": unknown step " +
                         Quoted(step.begin().key()));
    }
    const StepReader reader(number, kind);
    return {number, kind, ParseAction(reader, kind, step)};
}

} // namespace

// Both keys are optional: an empty object gives a Scenario with no profile and no steps. Since
// "sdk" sorts before "steps", a bad profile is reported before any bad step.
Scenario ParseScenario(const json& script) {
    if (!script.is_object()) {
        throw UsageError(std::string(R"(script: expected an object with "sdk" and "steps", got )") +
                         script.type_name());
    }
    Scenario scenario;
    for (const auto& [key, value] : script.items()) {
        if (key == "sdk") {
            // Only invalid_argument is turned into a UsageError; other exception types pass
            // through unchanged.
            try {
                scenario.sdk = Engine::SdkProfile::FromJson(value);
            } catch (const std::invalid_argument& e) {
                // The profile's own prefix would repeat what "script \"sdk\"" already says.
                std::string_view problem = e.what();
                if (problem.starts_with("sdk profile: ")) {
                    problem.remove_prefix(std::string_view("sdk profile: ").size());
                }
                throw UsageError("script \"sdk\": " + std::string(problem));
            }
        } else if (key == "steps") {
            if (!value.is_array()) {
                throw UsageError(std::string("script \"steps\": expected an array, got ") +
                                 value.type_name());
            }
            int number = 1;
            for (const json& step : value) {
                scenario.steps.push_back(ParseStep(number++, step));
            }
        } else {
            throw UsageError("script: unknown key " + Quoted(key) + R"( (expected "sdk" and "steps"))");
        }
    }
    return scenario;
}

Scenario LoadScenario(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw UsageError("--script: cannot read " + Quoted(path));
    }
    std::stringstream text;
    // An empty file inserts no characters, so ParseJsonText then receives an empty string.
    text << file.rdbuf();
    json script;
    // ContentError is translated so that malformed JSON reaches the caller as the same type as an
    // unreadable file or a bad step.
    try {
        script = Engine::ParseJsonText(text.str(), path);
    } catch (const Engine::ContentError& e) {
        throw UsageError("script " + Quoted(path) + " is not valid JSON: " + e.what());
    }
    // Called outside the try block: its UsageErrors reach the caller as they are, naming the step
    // or key but not the path.
    return ParseScenario(script);
}

// Worded like StepReader::Fail, so parse-time and run-time messages name a step alike; a change to
// one needs the same change in the other.
std::string StepLabel(const ScenarioStep& step) {
    return "script step " + std::to_string(step.number) + " (" + Quoted(step.kind) + ")";
}

} // namespace Velmora::App
