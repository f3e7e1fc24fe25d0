#pragma once
// The game's whole save schema: one typed accessor per saved value, on top of the key-value
// store (DataSerializer). Nothing else in the game touches the store.
//
//   SaveData::Initialize();                  // once at start-up: flush on pause and on quit
//   int level = SaveData::Level();           // 1 on a fresh install
//   SaveData::SetCoin(SaveData::Coin() + 50); // cached; on disk at the next pause or quit
//   if (!SaveData::IsUnlockedSkin("boy_03")) SaveData::UnlockSkin("boy_03");
//
// A getter returns the stored value or, when the key has none, its default, which it also puts
// into the store (so the default reaches the disk at the next flush). A save file that cannot be
// read is logged, moved aside as "<file>.corrupt" and replaced by the key's default, so one
// damaged file never stops the game. Values reach the disk only when the application is paused
// or quits. Main thread only. Reset() (run by FrameLoop::ResetAll) drops the cache and the flush
// rule; files on disk stay.

#include "game/persistence/FurnitureEnum.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Velmora {

class SaveData {
public:
    static constexpr const char* DefaultBoySkin = "boy_01";
    static constexpr const char* DefaultGirlSkin = "girl_01";

    // Subscribes the flush rule: every pause (not resume) and the quit flush all unsaved values.
    // Calling it again replaces the earlier subscription.
    static void Initialize();
    // Drops the flush rule and the store's cache (unsaved values are lost, files stay).
    static void Reset();

    // --- Scalars ---------------------------------------------------------------------------------
    // Ticks (100 ns since 0001-01-01 UTC) of the first launch; 0 = not launched yet.
    [[nodiscard]] static std::int64_t FirstLaunch();
    static void SetFirstLaunch(std::int64_t ticks);
    // The current ticks as FirstLaunch stores them.
    [[nodiscard]] static std::int64_t NowTicks();

    [[nodiscard]] static int Level(); // default 1
    static void SetLevel(int level);
    [[nodiscard]] static int StartLevel(); // default 0
    static void SetStartLevel(int level);
    [[nodiscard]] static int AchieveLevel(); // default 0
    static void SetAchieveLevel(int level);

    [[nodiscard]] static bool EnableAds(); // default true
    static void SetEnableAds(bool enable);
    [[nodiscard]] static bool EnableHaptic(); // default true
    static void SetEnableHaptic(bool enable);
    [[nodiscard]] static bool EnableSound(); // default true: sound effects
    static void SetEnableSound(bool enable);
    [[nodiscard]] static bool EnableMusic(); // default true
    static void SetEnableMusic(bool enable);

    [[nodiscard]] static int Coin(); // default 0; not checked (a negative count is kept)
    static void SetCoin(int coin);

    [[nodiscard]] static int Relation(); // default 0
    static void SetRelation(int relation);
    [[nodiscard]] static float RelationGauge(); // default 0
    static void SetRelationGauge(float gauge);  // clamped to [0, 1]
    [[nodiscard]] static float GiftGauge();     // default 0
    static void SetGiftGauge(float gauge);      // clamped to [0, 1]
    [[nodiscard]] static int GiftGetCount();    // default 0
    static void SetGiftGetCount(int count);

    // On first read stores the gift-skin source's answer for "" (see SetGiftSkinSource); before a
    // source is set it answers "" and stores nothing.
    [[nodiscard]] static std::string GiftSkin();
    static void SetGiftSkin(const std::string& skin);
    [[nodiscard]] static std::string BoySkin(); // default DefaultBoySkin
    static void SetBoySkin(const std::string& skin);
    [[nodiscard]] static std::string GirlSkin(); // default DefaultGirlSkin
    static void SetGirlSkin(const std::string& skin);

    [[nodiscard]] static bool AdditionalReward(); // default false
    static void SetAdditionalReward(bool taken);
    [[nodiscard]] static bool HasReviewed(); // default false
    static void SetHasReviewed(bool reviewed);

    // The gift logic lives above persistence, so it hands SaveData the function that names the
    // next gift skin (GiftManager::GetNextGiftSkin). Without one, GiftSkin's default is "".
    // Kept across Reset (it is wiring, not saved state).
    static void SetGiftSkinSource(std::function<std::string(const std::string& previous)> next);

    // --- Furniture -------------------------------------------------------------------------------
    // The value of the category's key, default FurnitureEnumExtensions::GetDefaultName(category).
    [[nodiscard]] static std::string GetFurniture(FurnitureEnum category);
    [[nodiscard]] static std::string GetFurniture(const std::string& key, const std::string& defaultName);
    // GetKey(category) + name.
    [[nodiscard]] static std::string GetFurnitureName(FurnitureEnum category, const std::string& name);
    // Interior: ToggleInterior(furnitureValue); else stores GetFurnitureName(category, value).
    static void SetFurniture(FurnitureEnum category, const std::string& furnitureValue);

    // --- Lists -----------------------------------------------------------------------------------
    // Copies of the stored lists; only the operations below change them.
    [[nodiscard]] static std::vector<std::string> GetSkinUnlockData(); // default {boy_01, girl_01}
    [[nodiscard]] static bool IsUnlockedSkin(const std::string& skinName);
    static void UnlockSkin(const std::string& skinName); // no duplicate

    // Full names (GetFurnitureName); default the Chair, Table, Floor and Wall defaults.
    [[nodiscard]] static std::vector<std::string> GetFurnitureUnlockData();
    [[nodiscard]] static bool IsUnlockedFurniture(FurnitureEnum category, const std::string& furnitureName);
    static void UnlockFurniture(FurnitureEnum category, const std::string& furnitureName);

    // Plain item names of the interior pieces placed in the room; default empty.
    [[nodiscard]] static std::vector<std::string> GetInteriorPutData();
    // Removes the first occurrence of the name, or appends it.
    static void ToggleInterior(const std::string& interiorName);

    // Kiss obstacle layouts whose first-time hint was shown; default empty.
    [[nodiscard]] static bool IsKissHintSeen(const std::string& layout);
    static void SetKissHintSeen(const std::string& layout); // no duplicate

    // --- Shared lookup ---------------------------------------------------------------------------
    // The stored value, or defaultValue (also put into the store) when the key has none or its
    // file is unreadable. T is one of std::int32_t, std::int64_t, bool, float, std::string,
    // std::vector<std::string>.
    template <class T> [[nodiscard]] static T GetData(const std::string& key, const T& defaultValue);
};

} // namespace Velmora
