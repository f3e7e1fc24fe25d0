/*
 * Names the entries of the save format as constants and pairs them with typed defaults. All()
 * builds a new list on each call: the fixed keys first, then one key per furniture category, whose
 * text and default come from FurnitureEnumExtensions. The type of a default counts as much as its
 * value, because DataValue holds one of several alternatives and code that reads the list sees
 * whichever one was chosen here.
 */
#pragma once
// The saved keys and their defaults, shared by SaveData and the save inspector. The key texts are
// the save format: changing one orphans every player's saved value.

#include "game/persistence/DataValue.h"
#include "game/persistence/FurnitureEnum.h"

#include <string>
#include <vector>

namespace Velmora::SaveDataKeys {

inline constexpr const char* FirstLaunch = "first_launch";
inline constexpr const char* Level = "level";
inline constexpr const char* StartLevel = "start_level";
inline constexpr const char* AchieveLevel = "achieve_level";
inline constexpr const char* EnableAds = "enable_ads";
inline constexpr const char* EnableHaptic = "enable_haptic";
inline constexpr const char* Coin = "coin";
inline constexpr const char* Relation = "relation";
inline constexpr const char* RelationGauge = "relation_gauge";
inline constexpr const char* GiftGauge = "gift_gauge";
inline constexpr const char* GiftGetCount = "gift_get_count";
inline constexpr const char* GiftSkin = "gift_skin";
inline constexpr const char* BoySkin = "boy_skin";
inline constexpr const char* GirlSkin = "girl_skin";
inline constexpr const char* SkinUnlock = "skin_unlock";
inline constexpr const char* FurnitureUnlock = "furniture_unlock";
inline constexpr const char* InteriorPut = "interior_put";
inline constexpr const char* AdditionalReward = "additional_reward";
inline constexpr const char* HasReviewed = "has_reviewed";
inline constexpr const char* EnableSound = "enable_sound";
inline constexpr const char* EnableMusic = "enable_music";
// Our own: the kiss obstacle layouts whose first-time hint has been shown.
inline constexpr const char* KissHintsSeen = "kiss_hints_seen";

// Each default skin is used twice in All(): as the selected skin and as a member of the
// skin_unlock default. Sharing the constant keeps the starting skin among the unlocked ones.
inline constexpr const char* DefaultBoySkin = "boy_01";
inline constexpr const char* DefaultGirlSkin = "girl_01";

// Takes its names from the same GetDefaultName calls as the category loop in All(), so that the
// item selected by default in a category is also unlocked by default.
inline StringList DefaultFurnitureUnlocks() {
    return {FurnitureEnumExtensions::GetDefaultName(FurnitureEnum::Chair),
            FurnitureEnumExtensions::GetDefaultName(FurnitureEnum::Table),
            FurnitureEnumExtensions::GetDefaultName(FurnitureEnum::Floor),
            FurnitureEnumExtensions::GetDefaultName(FurnitureEnum::Wall)};
}

struct Entry {
    std::string key;
    DataValue defaultValue; // gift_skin's real default comes from the gift list at run time
};

// Every key, in the order of the save schema.
inline std::vector<Entry> All() {
    // The explicit types fix which DataValue alternative each default holds: 64 bits for
    // first_launch, 32 bits for level and the counters, float for the gauges.
    std::vector<Entry> entries = {
        {FirstLaunch, std::int64_t{0}},
        {Level, std::int32_t{1}},
        {StartLevel, std::int32_t{0}},
        {AchieveLevel, std::int32_t{0}},
        {EnableAds, true},
        {EnableHaptic, true},
        {Coin, std::int32_t{0}},
        {Relation, std::int32_t{0}},
        {RelationGauge, 0.0f},
        {GiftGauge, 0.0f},
        {GiftGetCount, std::int32_t{0}},
        {GiftSkin, std::string()},
        {BoySkin, std::string(DefaultBoySkin)},
        {GirlSkin, std::string(DefaultGirlSkin)},
        {SkinUnlock, StringList{DefaultBoySkin, DefaultGirlSkin}},
        {FurnitureUnlock, DefaultFurnitureUnlocks()},
        {InteriorPut, StringList{}},
        {AdditionalReward, false},
        {HasReviewed, false},
        {EnableSound, true},
        {EnableMusic, true},
        {KissHintsSeen, StringList{}},
    };
    // Adds four rows to the 22 above, so the list has 26 entries.
    for (FurnitureEnum category :
         {FurnitureEnum::Table, FurnitureEnum::Chair, FurnitureEnum::Floor, FurnitureEnum::Wall}) {
        entries.push_back(
            {FurnitureEnumExtensions::GetKey(category), FurnitureEnumExtensions::GetDefaultName(category)});
    }
    return entries;
}

} // namespace Velmora::SaveDataKeys
