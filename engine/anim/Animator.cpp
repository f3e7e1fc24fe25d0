/*
 * Runs a controller's state machine with two playheads, current_ and, during a cross-fade, next_.
 * Play, the cross-fade calls and the parameter setters only change state that the next Evaluate
 * reads. Evaluate advances the playheads, gathering events and root motion on the way, starts a
 * transition if none is running, blends the clips through pose_, moves the object and last of all
 * calls the event handlers. values_ runs parallel to the controller's parameter list, so one index
 * serves both.
 */
#include "Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace Engine {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller) {
        // Validation comes before any member changes, so a throw leaves the previous controller
        // playing as it was.
        const auto problems = controller->Validate();
        if (!problems.empty()) {
            std::string text;
            for (const auto& p : problems) {
                text += (text.empty() ? "" : "; ") + p;
            }
            throw std::invalid_argument(text);
        }
    }
    controller_ = std::move(controller);
    values_.clear();
    if (controller_) {
        for (const auto& p : controller_->Parameters()) {
            values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
        }
    }
    // A state of -1 makes the next Evaluate start the default state.
    current_ = {};
    next_ = {};
    heldSource_ = false;
    pose_.Invalidate();
}

bool Animator::HasState(std::string_view stateName) const {
    return controller_ && controller_->FindState(stateName) >= 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int state = controller_ ? controller_->FindState(stateName) : -1;
    if (state < 0) {
        Log::Warning("Animator on '" + gameObject().name + "': no state '" + std::string(stateName) +
                     "' to play");
        return;
    }
    // The time is stored in clip seconds: 0.5 on a 2 s clip starts at 1.0.
    current_ = {state, static_cast<double>(normalizedTime) * ClipLength(state), true};
    next_ = {};
    heldSource_ = false;
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, float normalizedOffset) {
    const int state = controller_ ? controller_->FindState(stateName) : -1;
    if (state < 0) {
        Log::Warning("Animator on '" + gameObject().name + "': no state '" + std::string(stateName) +
                     "' to cross-fade to");
        return;
    }
    // With no current state there is nothing to fade from.
    if (seconds <= 0.0f || current_.state < 0) {
        Play(stateName, normalizedOffset);
        return;
    }
    // A fade is already running, so its blended pose is frozen as the new source. current_ takes
    // over the old destination to keep reporting and timing that state, but Evaluate draws the
    // snapshot in its place. heldSource_ is therefore true only while next_ is set.
    if (next_.state >= 0) {
        heldSource_ = true;
        pose_.Hold();
        current_ = next_;
    }
    next_ = {state, static_cast<double>(normalizedOffset) * ClipLength(state), true};
    fadeElapsed_ = 0.0f;
    fadeDuration_ = seconds;
}

// The fraction applies to the length at the state's speed: a 2 s clip at speed 2 lasts 1 s, so
// 0.25 fades for 0.25 s. Without a current state the length is 0, which ends in Play.
void Animator::CrossFade(std::string_view stateName, float normalizedDuration, float normalizedOffset) {
    const float length = current_.state >= 0 ? GetCurrentAnimatorStateInfo().length : 0.0f;
    CrossFadeInFixedTime(stateName, normalizedDuration * length, normalizedOffset);
}

// Returns an index into both the parameter list and values_, or -1 after a warning when the name
// is unknown or the type differs. Bool and Trigger pass for each other because both live in the b
// member.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* what) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index >= 0) {
        const auto actual = controller_->Parameters()[static_cast<std::size_t>(index)].type;
        const auto flag = [](AnimatorParameterType t) {
            return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
        };
        if (actual == type || (flag(actual) && flag(type))) {
            return index;
        }
    }
    Log::Warning("Animator on '" + gameObject().name + "': no " + what + " parameter '" + std::string(name) +
                 "'");
    return -1;
}

void Animator::SetFloat(std::string_view parameter, float value) {
    if (int i = Parameter(parameter, AnimatorParameterType::Float, "float"); i >= 0) {
        values_[static_cast<std::size_t>(i)].f = value;
    }
}

void Animator::SetInteger(std::string_view parameter, int value) {
    if (int i = Parameter(parameter, AnimatorParameterType::Int, "int"); i >= 0) {
        values_[static_cast<std::size_t>(i)].i = value;
    }
}

void Animator::SetBool(std::string_view parameter, bool value) {
    if (int i = Parameter(parameter, AnimatorParameterType::Bool, "bool"); i >= 0) {
        values_[static_cast<std::size_t>(i)].b = value;
    }
}

void Animator::SetTrigger(std::string_view parameter) {
    if (int i = Parameter(parameter, AnimatorParameterType::Trigger, "trigger"); i >= 0) {
        values_[static_cast<std::size_t>(i)].b = true;
    }
}

void Animator::ResetTrigger(std::string_view parameter) {
    if (int i = Parameter(parameter, AnimatorParameterType::Trigger, "trigger"); i >= 0) {
        values_[static_cast<std::size_t>(i)].b = false;
    }
}

float Animator::GetFloat(std::string_view parameter) const {
    const int i = Parameter(parameter, AnimatorParameterType::Float, "float");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

int Animator::GetInteger(std::string_view parameter) const {
    const int i = Parameter(parameter, AnimatorParameterType::Int, "int");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

bool Animator::GetBool(std::string_view parameter) const {
    const int i = Parameter(parameter, AnimatorParameterType::Bool, "bool");
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

// Needs a controller and a valid state index. A state without a clip has length 0, which callers
// treat as nothing to wait for or divide by.
float Animator::ClipLength(int state) const {
    const auto& clip = controller_->State(state).clip;
    return clip ? clip->Length() : 0.0f;
}

AnimatorStateInfo Animator::InfoFor(const Playhead& head) const {
    AnimatorStateInfo info;
    if (!controller_) {
        return info;
    }
    // Before the first update no state is set, so the default state, which is about to start, is
    // reported.
    const int index = head.state >= 0 ? head.state : controller_->DefaultState();
    if (index < 0) {
        return info;
    }
    const AnimatorState& state = controller_->State(index);
    const float clipLength = ClipLength(index);
    info.name = state.name;
    info.speed = state.speed;
    info.loop = state.clip && state.clip->IsLooping();
    // A 3 s clip at speed 1.5 gives 2 s. The sign of the speed is dropped, and speed 0 falls back
    // to the clip length to avoid dividing by zero.
    info.length = state.speed != 0.0f ? clipLength / std::abs(state.speed) : clipLength;
    // Both values are in clip seconds, so speed does not enter: 4.5 s played of a 2 s clip is
    // 2.25.
    info.normalizedTime = clipLength > 0.0f ? static_cast<float>(head.time / clipLength) : 0.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    return InfoFor(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
    return next_.state >= 0 ? InfoFor(next_) : AnimatorStateInfo{};
}

float Animator::TransitionWeight() const {
    if (next_.state < 0 || fadeDuration_ <= 0.0f) {
        return 0.0f;
    }
    return Math::Clamp01(fadeElapsed_ / fadeDuration_);
}

// Conditions are joined by "and"; an empty list holds.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const int index = controller_->FindParameter(c.parameter);
        const Value& v = values_[static_cast<std::size_t>(index)];
        const auto type = controller_->Parameters()[static_cast<std::size_t>(index)].type;
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
        case ConditionMode::If:
            holds = v.b;
            break;
        case ConditionMode::IfNot:
            holds = !v.b;
            break;
        case ConditionMode::Greater:
            holds = number > c.threshold;
            break;
        case ConditionMode::Less:
            holds = number < c.threshold;
            break;
        case ConditionMode::Equals:
            // Equality looks at the integer member only, with the threshold rounded to the nearest
            // whole number: 2.6 compares as 3.
            holds = v.i == static_cast<int>(std::lround(c.threshold));
            break;
        case ConditionMode::NotEqual:
            holds = v.i != static_cast<int>(std::lround(c.threshold));
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// before and after are the current playhead's clip time at the two ends of this frame's step. A
// state with no length lets the transition go at once.
bool Animator::ExitTimeReached(const AnimatorTransition& t, double before, double after) const {
    const double length = ClipLength(current_.state);
    if (length <= 0.0) {
        return true;
    }
    const double b = before / length;
    const double a = after / length;
    const auto& clip = controller_->State(current_.state).clip;
    // Here the exit time counts total passes and stays reached once passed: 2.5 means halfway
    // through the third pass.
    if (t.exitTime >= 1.0f || !clip->IsLooping()) {
        return a >= t.exitTime;
    }
    // Once per loop: the playhead crossed k + exitTime for some whole k this frame.
    return std::floor(a - t.exitTime) > std::floor(b - t.exitTime);
}

void Animator::StartTransition(int state, float fadeSeconds, float normalizedOffset) {
    const double start = static_cast<double>(normalizedOffset) * ClipLength(state);
    if (fadeSeconds <= 0.0f) {
        current_ = {state, start, true};
        heldSource_ = false;
        // The zero-length step hands the fresh flag to the clip's event pass and clears it, so the
        // next frame carries on from the start point.
        Advance(current_, 0.0, 1.0f);
        return;
    }
    next_ = {state, start, true};
    fadeElapsed_ = 0.0f;
    fadeDuration_ = fadeSeconds;
    Advance(next_, 0.0, 0.0f);
}

// Tries any-state transitions first, then those of the current state, in list order; the first
// that fits wins and ends the search.
void Animator::TryTransitions(double before, double after) {
    auto consider = [&](const AnimatorTransition& t, bool anyState) {
        const int destination = controller_->FindState(t.destination);
        if (anyState && destination == current_.state && !t.canTransitionToSelf) {
            return false;
        }
        if (!ConditionsHold(t) || (t.hasExitTime && !ExitTimeReached(t, before, after))) {
            return false;
        }
        // Triggers are used up only by the transition that is taken, and only those its conditions
        // name; a rejected transition leaves them set.
        for (const auto& c : t.conditions) {
            const int p = controller_->FindParameter(c.parameter);
            if (controller_->Parameters()[static_cast<std::size_t>(p)].type ==
                AnimatorParameterType::Trigger) {
                values_[static_cast<std::size_t>(p)].b = false;
            }
        }
        // Worked out before StartTransition, which may replace current_. A relative duration is a
        // share of the source clip: 0.25 of a 2 s clip fades for 0.5 s.
        const float fade = t.fixedDuration ? t.duration : t.duration * ClipLength(current_.state);
        StartTransition(destination, fade, t.offset);
        return true;
    };
    for (const auto& t : controller_->AnyStateTransitions()) {
        if (consider(t, true)) {
            return;
        }
    }
    for (const auto& t : controller_->State(current_.state).transitions) {
        if (consider(t, false)) {
            return;
        }
    }
}

// head.time counts on across loops and is not wrapped here. Events are gathered whatever the
// weight; the weight matters only for root motion.
void Animator::Advance(Playhead& head, double clipSeconds, float weight) {
    const double before = head.time;
    head.time += clipSeconds;
    const auto& clip = controller_->State(head.state).clip;
    if (clip) {
        clip->ForEachPass(before, head.time, head.fresh, [&](float from, float to, bool includeFrom) {
            clip->CollectEvents(from, to, includeFrom, pendingEvents_);
        });
        if (applyRootMotion && weight > 0.0f) {
            AddRootMotion(head, before, weight);
        }
    }
    head.fresh = false;
}

void Animator::AddRootMotion(const Playhead& head, double before, float weight) {
    const auto& clip = *controller_->State(head.state).clip;
    const auto* position = clip.FindTrack("", ClipProperty::Position);
    const auto* rotation = clip.FindTrack("", ClipProperty::Rotation);
    if (position == nullptr && rotation == nullptr) {
        return;
    }
    Vector3 moved{0, 0, 0};
    Quaternion turned = Math::Identity();
    // Working pass by pass keeps the jump back at a loop out of the motion. For a 1 s clip with x
    // = 2t, going from 0.9 to 1.2 adds 0.2 and 0.4, not the -1.4 that comparing the end poses
    // would give.
    clip.ForEachPass(before, head.time, false, [&](float from, float to, bool) {
        const Quaternion start = rotation ? rotation->rotation.Evaluate(from) : Math::Identity();
        if (position) {
            const Vector3 delta = position->vector.Evaluate(to) - position->vector.Evaluate(from);
            // The inverse of the starting rotation turns the curve's step into the object's own
            // facing, and turned carries over the turn of earlier passes. It has to be read before
            // this pass adds its own turn below.
            moved += turned * (glm::inverse(start) * delta);
        }
        if (rotation) {
            turned = turned * (glm::inverse(start) * rotation->rotation.Evaluate(to));
        }
    });
    rootDeltaPosition_ += moved * weight;
    // Rotation is weighted by interpolating from no turn: a 90 degree turn at weight 0.25 adds
    // 22.5 degrees.
    rootDeltaRotation_ = rootDeltaRotation_ * Math::Slerp(Math::Identity(), turned, weight);
}

void Animator::Evaluate(float deltaTime) {
    if (!controller_ || controller_->StateCount() == 0) {
        return;
    }
    pose_.SetRoot(gameObject());
    pose_.excludeRootMotion = true;
    if (current_.state < 0) {
        current_ = {controller_->DefaultState(), 0.0, true};
    }
    // A negative product becomes 0, and the rest still runs, so transitions are tried and the pose
    // is written even when no time passes.
    const double dt = std::max(0.0f, deltaTime * speed);
    rootDeltaPosition_ = {0, 0, 0};
    rootDeltaRotation_ = Math::Identity();

    const bool fading = next_.state >= 0;
    if (fading) {
        fadeElapsed_ += static_cast<float>(dt);
    }
    // Taken after fadeElapsed_ has grown, so on the fade's last frame the destination's root
    // motion counts in full.
    const float w = fading ? TransitionWeight() : 0.0f;
    // Kept because ExitTimeReached needs both ends of the step, and Advance overwrites the first.
    const double before = current_.time;
    if (heldSource_) {
        // The source is a snapshot, so its time runs on without delivering events or root motion.
        current_.time += dt * controller_->State(current_.state).speed;
    } else {
        Advance(current_, dt * controller_->State(current_.state).speed, 1.0f - w);
    }
    if (fading) {
        Advance(next_, dt * controller_->State(next_.state).speed, w);
        if (fadeElapsed_ >= fadeDuration_) {
            // Clearing next_ makes TransitionWeight return 0 below, so the promoted state is drawn
            // at full weight in this same frame.
            current_ = next_;
            next_ = {};
            heldSource_ = false;
        }
    } else {
        // Reached only if no fade was running when the frame began, so the controller's own
        // transitions do not interrupt a fade.
        TryTransitions(before, current_.time);
    }

    pose_.Begin();
    // Computed afresh, because a fade may have ended or begun since w was taken.
    const float weight = TransitionWeight();
    if (heldSource_) {
        pose_.AddHeld(1.0f - weight);
    } else if (const auto& clip = controller_->State(current_.state).clip) {
        pose_.Add(clip, clip->ClipTime(current_.time), 1.0f - weight);
    }
    if (next_.state >= 0) {
        if (const auto& clip = controller_->State(next_.state).clip) {
            pose_.Add(clip, clip->ClipTime(next_.time), weight);
        }
    }
    pose_.Apply();
    if (applyRootMotion) {
        Transform& t = transform();
        // The motion is relative to the facing at the start of the frame, so the position has to
        // move before the rotation changes.
        t.SetLocalPosition(t.LocalPosition() + t.LocalRotation() * rootDeltaPosition_);
        t.SetLocalRotation(t.LocalRotation() * rootDeltaRotation_);
    }

    if (pendingEvents_.empty()) {
        return;
    }
    // A handler may evaluate this animator again and gather new events, so the list is moved out
    // before the loop walks it.
    std::vector<AnimationEvent> events;
    events.swap(pendingEvents_);
    const auto handlers = gameObject().GetComponents<IAnimationEventHandler>();
    for (const auto& event : events) {
        for (auto* handler : handlers) {
            try {
                handler->OnAnimationEvent(event);
            } catch (const std::exception& e) {
                Log::Error("Exception in an animation event handler ('" + event.name + "' on '" +
                           gameObject().name + "'): " + e.what());
            }
        }
    }
    // Hands the emptied buffer back so its memory is reused. If handlers caused new events, those
    // stay queued for the next Evaluate instead.
    if (pendingEvents_.empty()) {
        events.clear();
        pendingEvents_.swap(events);
    }
}

void Animator::OnEnable() {
    AnimationSystem::Register(*this);
}

// This can happen in the middle of a tick, for example when an event handler disables the
// component; the system then only nulls its entry.
void Animator::OnDisable() {
    AnimationSystem::Unregister(*this);
}

} // namespace Engine
