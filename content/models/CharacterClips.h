#pragma once
// Procedural clips for the characters of Models::BuildCharacter, on their named bones. Paths are
// from the character's root, so the clips play on an Animator there or on a timeline track bound
// to the root. None of them moves the root.
//
//   auto& animator = boy.AddComponent<Engine::Animator>();
//   animator.SetController(Models::CharacterController()); // idles; SetTrigger("Wave") waves once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

#include <memory>

namespace Velmora::Content::Models {

// Breathing and a slight sway; loops every 2.4 s.
[[nodiscard]] std::shared_ptr<const Engine::AnimationClip> IdleClip();
// The right hand raised and waved twice, 1.6 s, back to the rest pose.
[[nodiscard]] std::shared_ptr<const Engine::AnimationClip> WaveClip();
// A bouncy walking stride on the spot; loops every 0.8 s (the root is moved by whoever walks it).
[[nodiscard]] std::shared_ptr<const Engine::AnimationClip> WalkClip();

// States "Idle" (default, looping) and "Wave" (trigger "Wave"; returns to Idle when done).
[[nodiscard]] std::shared_ptr<const Engine::AnimatorController> CharacterController();

} // namespace Velmora::Content::Models
