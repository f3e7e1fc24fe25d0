#pragma once
// Particle effects and small props shared by scenes, as prefabs registered under these names.
//
//   Engine::Instantiate(Engine::Prefabs::Get(Models::EffectNames::Confetti), &root);
//
// Every effect plays on its own when its object becomes active (bursts restart on activation);
// loops are marked. Effects are built inactive-safe: instantiating one under an inactive parent
// plays it when the parent is shown.

namespace Velmora::Content::Models {

namespace EffectNames {
inline constexpr const char* HeartBurst = "Effect_HeartBurst";   // hearts popping out (kiss hit)
inline constexpr const char* AngerBurst = "Effect_AngerBurst";   // anger marks and steam (kiss miss)
inline constexpr const char* HeartLoop = "Effect_HeartLoop";     // hearts rising, looping (girl's heart effect)
inline constexpr const char* AngerLoop = "Effect_AngerLoop";     // anger mark throbbing, looping (girl's angry effect)
inline constexpr const char* Confetti = "Effect_Confetti";       // a confetti shower from above, ~3 s
inline constexpr const char* RingBox = "Prop_RingBox";           // ring box with an Animator, state "Open"
inline constexpr const char* GiftBox = "Prop_GiftBox";           // wrapped gift box with a bow
} // namespace EffectNames

// Registers every prefab above. Idempotent.
void RegisterEffects();

} // namespace Velmora::Content::Models
