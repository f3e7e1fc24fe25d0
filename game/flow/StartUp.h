#pragma once
// The start-up phase before the first scene: the static start-up hooks, once each. They
// neither call nor wait for each other, so their order does not matter.

namespace Velmora::Game {

// GameManager, SaveData, RelationUtil, GiftManager, AdManager, RemoteConfigManager,
// AttributionSdk, AppEventsSdk, NotificationManager and SoundManager.
void RunStartUpHooks();

} // namespace Velmora::Game
