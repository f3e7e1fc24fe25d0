#pragma once
// The "FakeReward" scene: a model spinning on a turntable before a sunburst, under
// "<name> unlocked!", with a claim button (video) and "No, thanks".
//
// Also the models data/FakeRewardMasterPack.json names, low-poly keepsakes standing on their
// root at the origin, about a unit tall, front towards +Z.

namespace Velmora::Content::Scenes {

namespace FakeRewardModels {
inline constexpr const char* Rose = "FakeRewardRose";         // a rose under a glass dome
inline constexpr const char* Teddy = "FakeRewardTeddy";       // a teddy bear with a bow tie
inline constexpr const char* Necklace = "FakeRewardNecklace"; // a heart pendant on a gold chain
inline constexpr const char* Car = "FakeRewardCar";           // a little pink coupe with a bow
inline constexpr const char* Bag = "FakeRewardBag";           // a handbag with a heart clasp
} // namespace FakeRewardModels

// Registers every model above. Idempotent.
void RegisterFakeRewardModels();

void BuildFakeReward();

} // namespace Velmora::Content::Scenes
