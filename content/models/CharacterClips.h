#pragma once
// Procedural clips for the characters of Models::BuildCharacter, on their named bones. Paths are
// from the character's root, so the clips play on an Animator there or on a timeline track bound
// to the root. None of them moves the root.
//
//   auto& animator = boy.AddComponent<Engine::Animator>();
//   animator.SetController(Models::CharacterController()); // idles; SetTrigger("Wave") waves once
//   animator.CrossFadeInFixedTime("Talking", 0.2f);          // blows a kiss, then idles again
//
// Idle, Wave and Walk leave the legs alone (a seated character idles and waves); every other
// clip poses the whole body, so any state can follow any other.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string_view>

namespace Velmora::Content::Models {

// Breathing and a slight sway; loops every 2.4 s.
[[nodiscard]] std::shared_ptr<const Engine::AnimationClip> IdleClip();
// The right hand raised and waved twice, 1.6 s, back to the rest pose.
[[nodiscard]] std::shared_ptr<const Engine::AnimationClip> WaveClip();
// A bouncy walking stride on the spot; loops every 0.8 s (the root is moved by whoever walks it).
[[nodiscard]] std::shared_ptr<const Engine::AnimationClip> WalkClip();

// The clip of a state of CharacterController() by name; null for a name it does not have.
[[nodiscard]] std::shared_ptr<const Engine::AnimationClip> CharacterClip(std::string_view stateName);

// Times of the blown kiss ("Talking"): the hand reaches the lips, then lets the kiss go.
inline constexpr float TalkingPickTime = 0.35f;
inline constexpr float TalkingReleaseTime = 0.8f;

// Sitting and throwing: the seat is this high under the hips; the fork is picked up from a table
// in front of him and thrown straight ahead, the can thrown underarm.
inline constexpr float SittingHipsHeight = 0.44f;
inline constexpr float ThrowingForkPickTime = 0.45f;
inline constexpr float ThrowingForkReleaseTime = 1.05f;
inline constexpr float ThrowingCanReleaseTime = 0.7f;

// States (default "Idle", looping):
//   Idle, HappyIdle (sways the head about 0.15 units side to side), Walk, FistPump, GiftPose
//   (the left hand held out at chest height, Hand_L carries the box), the stage acts
//   Acquaintance, Friends, FirstDate, HoldingHands, Couple, Married, SittingIdle, ThrowingIdle
//   (the can held out in the right hand), SittingPose (seated on a chair or car seat about 0.45
//   high, hands forward), Driving (seated, hands on a wheel), Texting (a phone held at the chest
//   in RightHand, head bowed), Fall (arms flung up), Dance (a hop from side to side, arms
//   overhead)                                                          - loop;
//   Wave (trigger "Wave"), Talking (a blown kiss; clip events "OnEvent" with "OnPick" and then
//   "OnRelease")                                                       - play once, back to Idle;
//   ThrowingFork (seated: "OnPick" at the table, "OnRelease" straight ahead), ThrowingCan
//   ("OnRelease")                                                      - play once and hold;
//   Kiss, CrossPunch, KnockedDown (falls on his back), LeftArmUp, Engaged (down on one knee, the
//   right hand held out), Shoot (the right arm aimed straight ahead)   - play once and hold.
[[nodiscard]] std::shared_ptr<const Engine::AnimatorController> CharacterController();

// The crowd's and the searched-for girl's animations: every state above plus "LookAround" (a
// slow look to either side, looping), with the bools "walk" (Idle <-> Walk) and "look_around"
// (Idle <-> LookAround).
[[nodiscard]] std::shared_ptr<const Engine::AnimatorController> CrowdController();

} // namespace Velmora::Content::Models
