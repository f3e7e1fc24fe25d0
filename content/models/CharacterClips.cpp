#include "CharacterClips.h"

#include "content/models/Character.h"

namespace Velmora::Content::Models {

using namespace Engine;

namespace {

constexpr const char* Hips = "Hips";
constexpr const char* Spine = "Hips/Spine";
constexpr const char* Head = "Hips/Spine/Neck/Head";
constexpr const char* ArmL = "Hips/Spine/Arm_L";
constexpr const char* ArmR = "Hips/Spine/Arm_R";
constexpr const char* LegL = "Hips/Leg_L";
constexpr const char* LegR = "Hips/Leg_R";

} // namespace

std::shared_ptr<const AnimationClip> IdleClip() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        auto idle = std::make_shared<AnimationClip>("Idle");
        idle->wrapMode = ClipWrapMode::Loop;
        // One breath per loop: the body rises a touch and the arms float out on the in-breath, while
        // the upper body sways to one side and back over the same period.
        constexpr float Length = 2.4f;
        for (int k = 0; k <= 4; ++k) {
            const float t = Length * 0.25f * static_cast<float>(k);
            const float breath = (k == 1 || k == 2) ? 1.0f : 0.0f;
            const float sway = k == 1 ? 1.5f : k == 3 ? -1.5f : 0.0f;
            idle->AddPositionKey(Hips, t, Vector3{0, HipsHeight + 0.012f * breath, 0})
                .AddRotationKey(Spine, t, Vector3{0, 0, sway})
                .AddRotationKey(Head, t, Vector3{-1.5f * breath, 0, -1.2f * sway})
                .AddRotationKey(ArmL, t, Vector3{0, 0, -(ArmRestAngle + 3.0f * breath)})
                .AddRotationKey(ArmR, t, Vector3{0, 0, ArmRestAngle + 3.0f * breath});
        }
        return idle;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> WaveClip() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        auto wave = std::make_shared<AnimationClip>("Wave");
        // The arm swings up and out, waves from the shoulder twice, then drops back.
        wave->AddRotationKey(ArmR, 0.0f, Vector3{0, 0, ArmRestAngle})
            .AddRotationKey(ArmR, 0.3f, Vector3{-10, 0, 150})
            .AddRotationKey(ArmR, 0.55f, Vector3{-10, 0, 125})
            .AddRotationKey(ArmR, 0.8f, Vector3{-10, 0, 155})
            .AddRotationKey(ArmR, 1.05f, Vector3{-10, 0, 125})
            .AddRotationKey(ArmR, 1.3f, Vector3{-10, 0, 145})
            .AddRotationKey(ArmR, 1.6f, Vector3{0, 0, ArmRestAngle})
            .AddRotationKey(Head, 0.0f, Vector3{0, 0, 0})
            .AddRotationKey(Head, 0.4f, Vector3{0, 0, -8})
            .AddRotationKey(Head, 1.2f, Vector3{0, 0, -8})
            .AddRotationKey(Head, 1.6f, Vector3{0, 0, 0})
            .AddRotationKey(Spine, 0.0f, Vector3{0, 0, 0})
            .AddRotationKey(Spine, 0.4f, Vector3{0, 0, -3})
            .AddRotationKey(Spine, 1.2f, Vector3{0, 0, -3})
            .AddRotationKey(Spine, 1.6f, Vector3{0, 0, 0});
        return wave;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> WalkClip() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        auto walk = std::make_shared<AnimationClip>("Walk");
        walk->wrapMode = ClipWrapMode::Loop;
        constexpr float Length = 0.8f;
        for (int k = 0; k <= 4; ++k) {
            const float t = Length * 0.25f * static_cast<float>(k);
            const float swing = k == 1 ? 28.0f : k == 3 ? -28.0f : 0.0f;
            // Lowest as the legs pass, highest mid-stride: a bounce on every step.
            const float bounce = (k % 2) ? 0.04f : 0.0f;
            walk->AddRotationKey(LegL, t, Vector3{swing, 0, 0})
                .AddRotationKey(LegR, t, Vector3{-swing, 0, 0})
                .AddRotationKey(ArmL, t, Vector3{-0.8f * swing, 0, -ArmRestAngle})
                .AddRotationKey(ArmR, t, Vector3{0.8f * swing, 0, ArmRestAngle})
                .AddRotationKey(Spine, t, Vector3{4, 0.15f * swing, 0})
                .AddPositionKey(Hips, t, Vector3{0, HipsHeight + bounce, 0});
        }
        return walk;
    }();
    return clip;
}

std::shared_ptr<const AnimatorController> CharacterController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto ctrl = std::make_shared<AnimatorController>("Character");
        ctrl->AddTrigger("Wave");
        ctrl->AddState("Idle", IdleClip());
        ctrl->AddState("Wave", WaveClip());
        ctrl->AddTransition("Idle", "Wave").When("Wave").SetDuration(0.2f);
        ctrl->AddTransition("Wave", "Idle").AfterExitTime(1.0f).SetDuration(0.25f);
        return ctrl;
    }();
    return controller;
}

} // namespace Velmora::Content::Models
