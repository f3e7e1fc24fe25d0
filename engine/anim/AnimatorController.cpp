/*
 * Builds an animation state machine by name and checks it for consistency. Setup calls append
 * states, parameters and transitions, and lookups are linear name searches that give an index, or
 * -1 when nothing matches. A transition's source state must already exist when the transition is
 * added, while its destination and condition parameters are stored as plain names and may be added
 * later. Validate resolves those names and gathers all the problems it finds instead of stopping
 * at the first.
 */
#include "AnimatorController.h"

#include <stdexcept>

namespace Engine {

// Appends to the list rather than replacing it, so chained calls add up to conditions that must
// all hold. The parameter name is not looked up until Validate.
AnimatorTransition& AnimatorTransition::When(std::string parameter, ConditionMode mode, float threshold) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

// Also sets fixedDuration, so the value counts as seconds even if the transition was switched to
// fractional time before; otherwise 0.2 would mean 20% of the source state's length.
AnimatorTransition& AnimatorTransition::SetDuration(float seconds) {
    duration = seconds;
    fixedDuration = true;
    return *this;
}

AnimatorTransition& AnimatorTransition::SetOffset(float normalizedTime) {
    offset = normalizedTime;
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                                            float speed) {
    // Tested before anything is appended, so a rejected call leaves the controller unchanged.
    // FindState stops at the first match, so a second state with the same name could not be found
    // by name.
    if (FindState(stateName) >= 0) {
        throw std::invalid_argument("animator controller '" + name + "': duplicate state '" + stateName +
                                    "'");
    }
    // states_ is a deque, and its emplace_back leaves references to existing elements valid, so
    // the state returned here can still be used after further AddState calls.
    AnimatorState& state = states_.emplace_back();
    state.name = std::move(stateName);
    state.clip = std::move(clip);
    state.speed = speed;
    return state;
}

AnimatorController& AnimatorController::AddFloat(std::string parameter, float defaultValue) {
    AnimatorParameter p{std::move(parameter), AnimatorParameterType::Float};
    p.defaultFloat = defaultValue;
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddInt(std::string parameter, int defaultValue) {
    AnimatorParameter p{std::move(parameter), AnimatorParameterType::Int};
    p.defaultInt = defaultValue;
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string parameter, bool defaultValue) {
    AnimatorParameter p{std::move(parameter), AnimatorParameterType::Bool};
    p.defaultBool = defaultValue;
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string parameter) {
    parameters_.push_back({std::move(parameter), AnimatorParameterType::Trigger});
    return *this;
}

AnimatorState& AnimatorController::StateNamed(std::string_view stateName) {
    const int index = FindState(stateName);
    // The transition is stored inside its source state, so an unknown source has to fail here and
    // cannot wait for Validate.
    if (index < 0) {
        throw std::invalid_argument("animator controller '" + name + "': no state '" +
                                    std::string(stateName) + "' to add a transition to");
    }
    return states_[static_cast<std::size_t>(index)];
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string destination) {
    AnimatorTransition& t = StateNamed(from).transitions.emplace_back();
    t.destination = std::move(destination);
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string destination) {
    AnimatorTransition& t = anyState_.emplace_back();
    t.destination = std::move(destination);
    return t;
}

int AnimatorController::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::DefaultState() const {
    // A name that was set but matches no state gives -1 and does not fall back to index 0; the
    // fallback is for controllers where no name was set.
    if (!defaultState_.empty()) {
        return FindState(defaultState_);
    }
    return states_.empty() ? -1 : 0;
}

int AnimatorController::FindParameter(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == parameter) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> problems;
    const std::string prefix = "animator controller '" + name + "': ";
    if (!defaultState_.empty() && FindState(defaultState_) < 0) {
        problems.push_back(prefix + "default state '" + defaultState_ + "' does not exist");
    }
    auto check = [&](const std::string& from, const AnimatorTransition& t) {
        const std::string where = prefix + "transition " + from + " -> " + t.destination + ": ";
        if (FindState(t.destination) < 0) {
            problems.push_back(where + "unknown destination state");
        }
        for (const auto& c : t.conditions) {
            const int p = FindParameter(c.parameter);
            if (p < 0) {
                problems.push_back(where + "unknown parameter '" + c.parameter + "'");
                // p is -1 here and must not reach the index below, where the cast would turn it
                // into a huge offset.
                continue;
            }
            const auto type = parameters_[static_cast<std::size_t>(p)].type;
            const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            const bool flagMode = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
            const bool intMode = c.mode == ConditionMode::Equals || c.mode == ConditionMode::NotEqual;
            // Bool and Trigger take only If and IfNot, and the numeric types only the comparisons.
            // Greater on a Bool fails the first test, Equals on a Float the second, and IfNot on a
            // Trigger passes both and is caught by the third.
            if (flag != flagMode || (intMode && type != AnimatorParameterType::Int) ||
                (type == AnimatorParameterType::Trigger && c.mode == ConditionMode::IfNot)) {
                problems.push_back(where + "condition on '" + c.parameter + "' does not suit its type");
            }
        }
        // An empty condition list holds trivially, so without an exit time nothing would delay the
        // transition.
        if (t.conditions.empty() && !t.hasExitTime) {
            problems.push_back(where + "needs a condition or an exit time");
        }
    };
    for (const auto& state : states_) {
        for (const auto& t : state.transitions) {
            check(state.name, t);
        }
    }
    for (const auto& t : anyState_) {
        check("Any State", t);
    }
    return problems;
}

} // namespace Engine
