#include "Content.h"

#include "content/audio/Sounds.h"
#include "content/demos/MotionDemo.h"
#include "content/demos/RenderDemo.h"
#include "content/demos/SkinsDemo.h"
#include "content/models/Effects.h"
#include "content/models/Furniture.h"
#include "content/models/Skins.h"
#include "content/scenes/Bee.h"
#include "content/scenes/Can.h"
#include "content/scenes/Chat.h"
#include "content/scenes/ExitParking.h"
#include "content/scenes/FakeReward.h"
#include "content/scenes/Find.h"
#include "content/scenes/Gift.h"
#include "content/scenes/Introduction.h"
#include "content/scenes/Kiss.h"
#include "content/scenes/Loading.h"
#include "content/scenes/MealsPayment.h"
#include "content/scenes/PickFlower.h"
#include "content/scenes/Pin.h"
#include "content/scenes/PourDrinks.h"
#include "content/scenes/Relation.h"
#include "content/scenes/Room.h"
#include "content/scenes/RoomUi.h"
#include "content/scenes/Shopping.h"
#include "content/scenes/Talk.h"
#include "content/scenes/Taxi.h"
#include "content/scenes/ThrowUi.h"
#include "content/scenes/UnLock.h"
#include "content/scenes/UnfinishedLevel.h"
#include "content/scenes/Vendor.h"
#include "content/ui/SdkTexts.h"
#include "engine/core/SceneManager.h"

namespace Velmora::Content {

void RegisterAll() {
    // Prefabs the tables name (skin models, effects); the scene builders register their own.
    Models::RegisterSkins();
    Models::RegisterEffects();
    Models::RegisterFurniture(); // also by the room; here so the loading scene paints its pictures
    // ... and those the stage, relation and fake reward tables name, so the start-up checks
    // (game/flow/ContentChecks.h) can tell a misspelt name before any scene opens.
    Scenes::RegisterKissPrefabs();
    Scenes::RegisterBeePrefabs();
    Scenes::RegisterCanPrefabs();
    Scenes::RegisterMealsPaymentPrefabs();
    Scenes::RegisterUnLockPrefabs();
    Scenes::RegisterExitParkingPrefabs();
    Scenes::RegisterPinPrefabs();
    Scenes::RegisterTalkPrefabs();
    Scenes::RegisterChatPrefabs();
    Scenes::RegisterPickFlowerPrefabs();
    Scenes::RegisterShoppingPrefabs();
    Scenes::RegisterVendorPrefabs();
    Scenes::RegisterPourDrinksPrefabs();
    Scenes::RegisterRelationDramas();
    Scenes::RegisterFakeRewardModels();
    Scenes::RoomUi::RegisterShopPictures();
    Scenes::RoomUi::RegisterSettingsPictures();
    Scenes::ThrowUi::RegisterPictures();
    Sounds::RegisterSounds(); // cues and music by name; rendered only where someone listens
    Ui::RegisterSdkTexts();   // the stand-in SDKs' overlays speak the player's language
    Engine::SceneManager::Register("Loading", [] { Scenes::BuildLoading(); });
    Engine::SceneManager::Register("Introduction", [] { Scenes::BuildIntroduction(); });
    Engine::SceneManager::Register("Room", [] { Scenes::BuildRoom(); });
    Engine::SceneManager::Register("Kiss", [] { Scenes::BuildKiss(); });
    Engine::SceneManager::Register("Bee", [] { Scenes::BuildBee(); });
    Engine::SceneManager::Register("Can", [] { Scenes::BuildCan(); });
    Engine::SceneManager::Register("MealsPayment", [] { Scenes::BuildMealsPayment(); });
    Engine::SceneManager::Register("UnLock", [] { Scenes::BuildUnLock(); });
    Engine::SceneManager::Register("ExitParking", [] { Scenes::BuildExitParking(); });
    Engine::SceneManager::Register("Pin", [] { Scenes::BuildPin(); });
    Engine::SceneManager::Register("Talk", [] { Scenes::BuildTalk(); });
    Engine::SceneManager::Register("Chat", [] { Scenes::BuildChat(); });
    Engine::SceneManager::Register("PickFlower", [] { Scenes::BuildPickFlower(); });
    Engine::SceneManager::Register("Shopping", [] { Scenes::BuildShopping(); });
    Engine::SceneManager::Register("Taxi", [] { Scenes::BuildTaxi(); });
    Engine::SceneManager::Register("TaxiToPark", [] { Scenes::BuildTaxiToPark(); });
    Engine::SceneManager::Register("Find", [] { Scenes::BuildFind(); });
    Engine::SceneManager::Register("Vendor", [] { Scenes::BuildVendor(); });
    Engine::SceneManager::Register("PourDrinks", [] { Scenes::BuildPourDrinks(); });
    Engine::SceneManager::Register("Gift", [] { Scenes::BuildGift(); });
    Engine::SceneManager::Register("Relation", [] { Scenes::BuildRelation(); });
    Engine::SceneManager::Register("FakeReward", [] { Scenes::BuildFakeReward(); });
    Scenes::RegisterUnfinishedLevels(); // last: only the mini-games not made yet
    // Engine showcases for QA and screenshots (--scene MotionDemo); the game never opens them.
    Engine::SceneManager::Register(Demos::MotionDemoSceneName, [] { Demos::BuildMotionDemo(); });
    Engine::SceneManager::Register(Demos::RenderDemoSceneName, [] { Demos::BuildRenderDemo(); });
    Engine::SceneManager::Register(Demos::SkinsDemoSceneName, [] { Demos::BuildSkinsDemo(); });
}

} // namespace Velmora::Content
