#pragma once
// AnimatorController: a state machine as content. States play clips; parameters (float, int,
// bool, trigger) drive transitions; a transition from "any state" can interrupt every state.
//
//   auto ctrl = std::make_shared<AnimatorController>("Girl");
//   ctrl->AddTrigger("Wave");
//   ctrl->AddState("Idle", idleClip);            // the first state is the default
//   ctrl->AddState("Wave", waveClip);
//   ctrl->AddTransition("Idle", "Wave").When("Wave").SetDuration(0.2f);
//   ctrl->AddTransition("Wave", "Idle").AfterExitTime(1.0f);   // back to Idle when Wave ends
//   ctrl->AddAnyStateTransition("Hit").When("damage", ConditionMode::Greater, 0.5f);
//
// Transitions of a state are tried in the order added, after the any-state transitions; the
// first whose conditions all hold (and whose exit time has been reached) is taken. Triggers in
// the conditions of a taken transition are consumed. While a cross-fade runs no further
// transition is taken (a Play or CrossFade call still interrupts it). Animator::SetController
// validates the controller and throws std::invalid_argument naming what is wrong.

#include "engine/anim/AnimationClip.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode {
    If,    // bool true, or trigger set
    IfNot, // bool false
    Greater,
    Less,
    Equals, // int only
    NotEqual,
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalised time of the source state at which the transition may be taken. Below 1 on a
    // looping state it is reached once per loop; at 1 or above, from then on.
    float exitTime = 1.0f;
    // Cross-fade time: seconds when fixedDuration, else a fraction of the source state's length.
    float duration = 0.25f;
    bool fixedDuration = true;
    float offset = 0.0f;              // normalised start time in the destination
    bool canTransitionToSelf = false; // any-state transitions only

    AnimatorTransition& When(std::string parameter, ConditionMode mode = ConditionMode::If,
                             float threshold = 0.0f);
    AnimatorTransition& AfterExitTime(float normalizedTime);
    AnimatorTransition& SetDuration(float seconds);
    AnimatorTransition& SetOffset(float normalizedTime);
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // may be empty: the pose holds
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string controllerName = {}) : name(std::move(controllerName)) {}

    std::string name;

    AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                            float speed = 1.0f);
    AnimatorController& AddFloat(std::string parameter, float defaultValue = 0.0f);
    AnimatorController& AddInt(std::string parameter, int defaultValue = 0);
    AnimatorController& AddBool(std::string parameter, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string parameter);
    // References stay valid while the controller lives (states are never removed).
    AnimatorTransition& AddTransition(std::string_view from, std::string destination);
    AnimatorTransition& AddAnyStateTransition(std::string destination);
    // The state entered first; the first state added unless set.
    void SetDefaultState(std::string stateName) { defaultState_ = std::move(stateName); }

    [[nodiscard]] int FindState(std::string_view stateName) const; // -1 when absent
    [[nodiscard]] int DefaultState() const;
    [[nodiscard]] const AnimatorState& State(int index) const {
        return states_[static_cast<std::size_t>(index)];
    }
    [[nodiscard]] int StateCount() const { return static_cast<int>(states_.size()); }
    [[nodiscard]] const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    [[nodiscard]] int FindParameter(std::string_view parameter) const; // -1 when absent
    [[nodiscard]] const std::vector<AnimatorTransition>& AnyStateTransitions() const { return anyState_; }

    // Empty when sound; otherwise one line per problem.
    [[nodiscard]] std::vector<std::string> Validate() const;

private:
    AnimatorState& StateNamed(std::string_view stateName);

    std::deque<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> anyState_;
    std::string defaultState_;
};

} // namespace Engine
