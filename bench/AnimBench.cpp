// Animation: one frame of animator updates for 50 characters of 20 bones each (goal: under
// 0.5 ms on one core), settled in a state and while cross-fading between two states.

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// Measures how long one AnimationSystem::Tick takes for a crowd whose animators share a single
// controller. BonePaths names the skeleton, SwingClip keys a looping motion on those same paths,
// and MakeCharacters builds matching object trees and attaches the controller. Each benchmark then
// runs one FrameLoop::Step outside the timed loop, so that setup stays out of the result.
constexpr int Characters = 50;
// Must equal the number of paths BonePaths returns (5 + 3 * 5 = 20); it only feeds the item count
// and doesn't size the skeleton.
constexpr int Bones = 20;

// A spine chain of five bones with three limbs of five bones hanging off it.
std::vector<std::string> BonePaths() {
    // Parents come before their children in this list, and MakeCharacters relies on that order to
    // find each parent.
    std::vector<std::string> paths;
    std::string spine;
    for (int i = 0; i < 5; ++i) {
        spine += (i ? "/" : "") + std::string("Spine") + std::to_string(i);
        paths.push_back(spine);
    }
    for (const char* limb : {"ArmL", "ArmR", "Leg"}) {
        // The limbs branch off the third spine bone, giving paths such as
        // "Spine0/Spine1/Spine2/ArmL0".
        std::string path = paths[2];
        for (int i = 0; i < 5; ++i) {
            path += "/" + std::string(limb) + std::to_string(i);
            paths.push_back(path);
        }
    }
    return paths;
}

std::shared_ptr<AnimationClip> SwingClip(const std::vector<std::string>& bones, float amplitude,
                                         float length) {
    auto clip = std::make_shared<AnimationClip>("Swing");
    clip->wrapMode = ClipWrapMode::Loop;
    for (std::size_t b = 0; b < bones.size(); ++b) {
        for (int k = 0; k <= 4; ++k) {
            const float t = length * static_cast<float>(k) / 4.0f;
            // The sign alternates -1, +1, -1, +1, -1 over the five keys, so the last pose equals
            // the first and the loop has no jump. With amplitude 25, bones with b % 3 == 2 swing
            // to 75 on x and 37.5 on y.
            const float angle =
                amplitude * static_cast<float>((k % 2) * 2 - 1) * static_cast<float>(b % 3 + 1);
            clip->AddRotationKey(bones[b], t, Vector3{angle, angle * 0.5f, 0});
        }
    }
    clip->AddPositionKey(bones[0], 0.0f, {0, 1, 0}).AddPositionKey(bones[0], length * 0.5f, {0, 1.05f, 0});
    clip->AddPositionKey(bones[0], length, {0, 1, 0});
    return clip;
}

void MakeCharacters() {
    const auto bones = BonePaths();
    auto ctrl = std::make_shared<AnimatorController>("Walker");
    ctrl->AddFloat("speed");
    ctrl->AddState("Idle", SwingClip(bones, 5.0f, 2.0f));
    ctrl->AddState("Walk", SwingClip(bones, 25.0f, 1.0f));
    // Nothing here sets "speed"; the cross-fade benchmark starts its fades by direct call.
    ctrl->AddTransition("Idle", "Walk").When("speed", ConditionMode::Greater, 0.5f);
    ctrl->AddTransition("Walk", "Idle").When("speed", ConditionMode::Less, 0.5f);
    for (int c = 0; c < Characters; ++c) {
        auto& root = World::CreateGameObject("Character");
        for (const auto& path : bones) {
            const auto slash = path.rfind('/');
            Transform* parent =
                slash == std::string::npos ? &root.transform() : root.transform().Find(path.substr(0, slash));
            (void)World::CreateGameObject(path.substr(slash + 1), parent);
        }
        root.AddComponent<Animator>().SetController(ctrl);
    }
}

void BM_Animators50x20Settled(benchmark::State& state) {
    FrameLoop::ResetAll();
    MakeCharacters();
    FrameLoop::Step(); // bind clips, enter the default state; sets the frame time
    for (auto _ : state) {
        AnimationSystem::Tick();
    }
    state.SetItemsProcessed(state.iterations() * Characters * Bones);
    FrameLoop::ResetAll();
}
BENCHMARK(BM_Animators50x20Settled)->Unit(benchmark::kMicrosecond);

void BM_Animators50x20CrossFading(benchmark::State& state) {
    FrameLoop::ResetAll();
    MakeCharacters();
    FrameLoop::Step();
    const auto animators = World::FindObjectsOfType<Animator>();
    for (auto _ : state) {
        for (Animator* a : animators) {
            // Starts a new fade once the last has ended; this check is part of the measured time.
            if (!a->IsInTransition()) {
                a->CrossFadeInFixedTime(a->GetCurrentAnimatorStateInfo().IsName("Idle") ? "Walk" : "Idle",
                                        0.3f);
            }
        }
        AnimationSystem::Tick();
    }
    state.SetItemsProcessed(state.iterations() * Characters * Bones);
    FrameLoop::ResetAll();
}
BENCHMARK(BM_Animators50x20CrossFading)->Unit(benchmark::kMicrosecond);

} // namespace
