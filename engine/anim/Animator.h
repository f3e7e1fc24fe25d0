#pragma once
// Animator: plays an AnimatorController's states on its object tree.
//
//   auto& animator = model.AddComponent<Animator>();
//   animator.SetController(girlController);     // shared content; validated here
//   animator.Play("Idle");                      // from its start, at once
//   animator.CrossFadeInFixedTime("Kiss", 0.25f);
//   animator.SetTrigger("Wave");
//   if (animator.GetCurrentAnimatorStateInfo().IsName("Kiss")) ...
//
// Every active and enabled animator advances once per frame after Update (and before routines,
// tweens and LateUpdate), by the frame's scaled delta time times `speed` (unscaled time when
// updateMode says so). Disabling the component freezes the pose where it is; the state and its
// time are kept and resume when enabled again. Play and CrossFade take effect at that update;
// a stopped animator still changes state, and shows it once enabled.
//
// Clip events reach IAnimationEventHandler components on this object after the pose is written,
// once per pass of the clip: a long frame that skips over an event still delivers it, and a
// looping clip delivers it again on each loop. During a cross-fade both states deliver events.
//
// Root motion: tracks of the object itself ("" path) position and rotation are motion. With
// applyRootMotion they move the object by their change each frame (in the object's facing);
// without it they are ignored, so animations never move the model's root.

#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorCullingMode {
    AlwaysAnimate,
    // Skips updates while the renderer reports the object invisible (Animators::SetVisibilityQuery);
    // without a query every object counts as visible.
    CullCompletely,
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;    // empty when no state
    float length = 0.0f; // seconds of one pass at the state's speed
    float normalizedTime =
        0.0f; // passes played: 0.5 halfway through the first, 2.25 a quarter into the third
    bool loop = false;
    float speed = 1.0f;

    [[nodiscard]] bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

class Animator : public Component {
public:
    bool applyRootMotion = true;
    float speed = 1.0f; // multiplies the frame time; below 0 counts as 0 (no reverse play)
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Replaces the controller (may be null); parameters take their defaults and the default state
    // starts at the next update. Throws std::invalid_argument when the controller is not sound.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    [[nodiscard]] bool HasState(std::string_view stateName) const;
    // Jumps to the state at normalizedTime (0: from its start), even if it is already playing.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // Cross-fades to the state over `seconds`; a fade of 0 or less is Play.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, float normalizedOffset = 0.0f);
    // As above with the fade given as a fraction of the current state's length.
    void CrossFade(std::string_view stateName, float normalizedDuration, float normalizedOffset = 0.0f);

    void SetFloat(std::string_view parameter, float value);
    void SetInteger(std::string_view parameter, int value);
    void SetBool(std::string_view parameter, bool value);
    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);
    [[nodiscard]] float GetFloat(std::string_view parameter) const;
    [[nodiscard]] int GetInteger(std::string_view parameter) const;
    [[nodiscard]] bool GetBool(std::string_view parameter) const; // also a trigger's pending state

    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // The destination of the running cross-fade (empty name when none).
    [[nodiscard]] AnimatorStateInfo GetNextAnimatorStateInfo() const;
    [[nodiscard]] bool IsInTransition() const { return next_.state >= 0; }
    // Weight of the destination state in the running cross-fade, 0 when none.
    [[nodiscard]] float TransitionWeight() const;

    // Advances by deltaTime seconds (before `speed`) and writes the pose. The frame loop does
    // this; call it yourself only to evaluate an animator the loop does not run.
    void Evaluate(float deltaTime);
    // Rebinds the clips to the tree (after children were added or renamed).
    void Rebind() { pose_.Invalidate(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playhead {
        int state = -1;
        double time = 0.0; // seconds of clip time played
        bool fresh = false;
    };
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    [[nodiscard]] int Parameter(std::string_view name, AnimatorParameterType type, const char* what) const;
    [[nodiscard]] AnimatorStateInfo InfoFor(const Playhead& head) const;
    [[nodiscard]] float ClipLength(int state) const;
    [[nodiscard]] bool ConditionsHold(const AnimatorTransition& t) const;
    [[nodiscard]] bool ExitTimeReached(const AnimatorTransition& t, double before, double after) const;
    void StartTransition(int state, float fadeSeconds, float normalizedOffset);
    void TryTransitions(double before, double after);
    void Advance(Playhead& head, double clipSeconds, float weight);
    void AddRootMotion(const Playhead& head, double before, float weight);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    Playhead current_;
    Playhead next_;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    bool heldSource_ = false; // an interrupted fade blends from the pose as it was
    AnimationPose pose_;
    std::vector<AnimationEvent> pendingEvents_;
    Vector3 rootDeltaPosition_{};
    Quaternion rootDeltaRotation_{1, 0, 0, 0};
};

} // namespace Engine
