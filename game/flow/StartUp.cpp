/*
 * Calls the static Initialize hook of the game's managers and SDK wrappers one after another, on
 * the calling thread.
 */
#include "StartUp.h"

#include "game/flow/GameManager.h"
#include "game/persistence/SaveData.h"
#include "game/progression/GiftManager.h"
#include "game/progression/RelationUtil.h"
#include "game/services/AdManager.h"
#include "game/services/AppEventsSdk.h"
#include "game/services/AttributionSdk.h"
#include "game/services/NotificationManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/SoundManager.h"

namespace Velmora::Game {

// Nothing here guards against a second call, so the caller must run it once. A new hook must not
// rely on its place in the list.
void RunStartUpHooks() {
    GameManager::Initialize();
    SaveData::Initialize();
    Relation::RelationUtil::Initialize();
    GiftManager::Initialize();
    AdManager::Initialize();
    RemoteConfigManager::Initialize();
    Orrisk::Sdks::AttributionSdk::Initialize();
    Orrisk::Sdks::AppEventsSdk::Initialize();
    NotificationManager::Initialize();
    SoundManager::Initialize();
}

} // namespace Velmora::Game
