/*
 * Ties the game's saved values to their keys, types and defaults and passes reads and writes on to
 * DataSerializer. Getters go through GetData, which fills in a missing key and recovers from a
 * file that cannot be used; setters only replace the value in the store. Lists are read as copies,
 * changed and stored back whole. Initialize subscribes the flush that writes unsaved values out on
 * pause and quit, so until it has run, changes stay in memory. The flush subscription and the
 * gift-skin source are the only state held here.
 */
#include "game/persistence/SaveData.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/rx/Observable.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/persistence/DataSerializer.h"
#include "game/persistence/SaveDataKeys.h"

#include <algorithm>
#include <chrono>

namespace Velmora {

namespace {

namespace Keys = SaveDataKeys;

// Ticks of 1970-01-01 counted from 0001-01-01 (100 ns each).
constexpr std::int64_t UnixEpochTicks = 621355968000000000;

struct State {
    // Owns the pause-and-quit subscription; empty before Initialize and after Reset.
    Engine::Subscription flushRule;
    std::function<std::string(const std::string&)> giftSkinSource; // kept across Reset
};

// The first call also registers SaveData::Reset with the frame loop, once per process. Reset
// itself comes back through here, which is fine because the flag is set before registering. The
// plain flag relies on main-thread use.
State& Get() {
    static State state;
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        Engine::FrameLoop::RegisterReset([] { SaveData::Reset(); });
    }
    return state;
}

// A damaged file must not stop the game: keep it for support under a name of its own (every
// damage of the same key gets the next number) and let the caller carry on with the default,
// which the next flush writes under the key's name.
void SetAside(const std::string& key, const std::exception& failure) {
    const std::filesystem::path path = DataSerializer::GetFilePath(key);
    std::filesystem::path aside = path;
    aside += ".corrupt";
    std::error_code error;
    // Looks for a free name, since a POSIX rename would silently replace an earlier damaged copy.
    // The names tried are ".corrupt", ".corrupt.2", ".corrupt.3" and so on. symlink_status does
    // not follow links, so a dangling link also counts as taken.
    for (int number = 2;
         std::filesystem::symlink_status(aside, error).type() != std::filesystem::file_type::not_found;
         ++number) {
        aside = path;
        aside += ".corrupt." + std::to_string(number);
    }
    // The error_code overload reports failure without throwing and overwrites what the status
    // checks left in error, so the message below reflects the rename alone.
    std::filesystem::rename(path, aside, error);
    Engine::Log::Error(
        "Save data \"" + key + "\" is unreadable (" + failure.what() + "); " +
        (error ? "could not move it aside (" + error.message() + ")" : "moved it to " + aside.string()) +
        " and using its default");
}

// T selects the DataValue alternative that gets stored, and the getter of the same key has to ask
// for that same type.
template <class T> void Set(const char* key, const T& value) {
    DataSerializer::SetData(key, DataValue(value));
}

} // namespace

// A missing key first gets its default stored and is then read back like any other, so both cases
// leave through the same return. On failure there are three outcomes: a file that cannot be opened
// is held, a cached value of another kind is replaced, and a damaged file is set aside. In all
// three the caller gets defaultValue and the store holds it too.
template <class T> T SaveData::GetData(const std::string& key, const T& defaultValue) {
    // Called for its side effect: the reset hook must be registered even when values are read
    // before Initialize.
    static_cast<void>(Get());
    try {
        if (!DataSerializer::ExistsData(key)) {
            DataSerializer::SetData(key, DataValue(defaultValue));
        }
        return DataSerializer::GetData<T>(key);
    } catch (const SaveFileUnreadable& failure) {
        // The content may be fine (a permission, a passing I/O error): keep the file untouched
        // for this run and play on with the default in memory.
        Engine::Log::Error("Save data \"" + key + "\" cannot be opened (" + failure.what() +
                           "); keeping the file and using its default until the next start");
        DataSerializer::Hold(key);
        DataSerializer::SetData(key, DataValue(defaultValue));
        return defaultValue;
    } catch (const std::exception& failure) {
        // A value already in memory was not just parsed from disk, so the failure says nothing
        // about the file and it must not be moved away.
        if (DataSerializer::IsCached(key)) {
            // Not a damaged file: code put a value of another kind under this key.
            Engine::Log::Error("Save data \"" + key + "\" holds another kind (" + failure.what() +
                               "); using its default");
        } else {
            SetAside(key, failure);
        }
        // Runs for both cases above. After a mismatch this also changes the kind under the key: an
        // Int32 asked for as a String is replaced by the String default, and the next String read
        // succeeds.
        DataSerializer::SetData(key, DataValue(defaultValue));
        return defaultValue;
    }
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here. A further type needs a line of its own.
template std::int32_t SaveData::GetData(const std::string&, const std::int32_t&);
template std::int64_t SaveData::GetData(const std::string&, const std::int64_t&);
template bool SaveData::GetData(const std::string&, const bool&);
template float SaveData::GetData(const std::string&, const float&);
template std::string SaveData::GetData(const std::string&, const std::string&);
template StringList SaveData::GetData(const std::string&, const StringList&);

void SaveData::Initialize() {
    State& state = Get();
    // Ends the earlier subscription first, so that a second Initialize does not leave two flushes
    // running per pause.
    state.flushRule.Dispose();
    // Keeps only the true events, then drops the flag so that both streams carry Unit and can be
    // merged.
    const auto paused =
        Engine::Application::OnPaused().Where([](bool isPaused) { return isPaused; }).Select([](bool) {
            return Engine::Unit{};
        });
    state.flushRule = Engine::Merge(paused, Engine::Application::OnQuitting()).Subscribe([] {
        // A failed write must not escape into the application's event dispatch, hence the catch
        // around the flush.
        try {
            DataSerializer::Apply();
        } catch (const std::exception&) {
            // Already logged by the store; the entries stay unsaved and the next pause retries.
        }
    });
}

// Does not flush first. Afterwards pause and quit write nothing until Initialize is called again.
void SaveData::Reset() {
    State& state = Get();
    state.flushRule.Dispose();
    state.flushRule = {};
    DataSerializer::Reset();
}

// Takes effect for later GiftSkin calls. An empty function puts GiftSkin back to answering ""
// without storing, as long as the key has no value.
void SaveData::SetGiftSkinSource(std::function<std::string(const std::string&)> next) {
    Get().giftSkinSource = std::move(next);
}

// Converts the time since 1970 to 100 ns steps, cutting off any finer part, and adds the epoch
// offset. One second after the epoch gives 621355968000000000 + 10000000 = 621355968010000000.
std::int64_t SaveData::NowTicks() {
    const auto sinceEpoch = Engine::Time::UtcNow().time_since_epoch();
    return UnixEpochTicks +
           std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
               sinceEpoch)
               .count();
}

// --- Scalars -------------------------------------------------------------------------------------

std::int64_t SaveData::FirstLaunch() {
    // T is spelled out because the plain 0 would otherwise deduce int and pick the wrong stored
    // kind.
    return GetData<std::int64_t>(Keys::FirstLaunch, 0);
}
void SaveData::SetFirstLaunch(std::int64_t ticks) {
    Set(Keys::FirstLaunch, ticks);
}
int SaveData::Level() {
    return GetData<std::int32_t>(Keys::Level, 1);
}
void SaveData::SetLevel(int level) {
    // Names the same type as the getter. If the two differed, the next read would log a kind
    // mismatch and fall back to the default.
    Set<std::int32_t>(Keys::Level, level);
}
int SaveData::StartLevel() {
    return GetData<std::int32_t>(Keys::StartLevel, 0);
}
void SaveData::SetStartLevel(int level) {
    Set<std::int32_t>(Keys::StartLevel, level);
}
int SaveData::AchieveLevel() {
    return GetData<std::int32_t>(Keys::AchieveLevel, 0);
}
void SaveData::SetAchieveLevel(int level) {
    Set<std::int32_t>(Keys::AchieveLevel, level);
}
bool SaveData::EnableAds() {
    return GetData<bool>(Keys::EnableAds, true);
}
void SaveData::SetEnableAds(bool enable) {
    Set(Keys::EnableAds, enable);
}
bool SaveData::EnableHaptic() {
    return GetData<bool>(Keys::EnableHaptic, true);
}
void SaveData::SetEnableHaptic(bool enable) {
    Set(Keys::EnableHaptic, enable);
}
bool SaveData::EnableSound() {
    return GetData<bool>(Keys::EnableSound, true);
}
void SaveData::SetEnableSound(bool enable) {
    Set(Keys::EnableSound, enable);
}
bool SaveData::EnableMusic() {
    return GetData<bool>(Keys::EnableMusic, true);
}
void SaveData::SetEnableMusic(bool enable) {
    Set(Keys::EnableMusic, enable);
}
int SaveData::Coin() {
    return GetData<std::int32_t>(Keys::Coin, 0);
}
void SaveData::SetCoin(int coin) {
    Set<std::int32_t>(Keys::Coin, coin);
}
int SaveData::Relation() {
    return GetData<std::int32_t>(Keys::Relation, 0);
}
void SaveData::SetRelation(int relation) {
    Set<std::int32_t>(Keys::Relation, relation);
}
float SaveData::RelationGauge() {
    return GetData<float>(Keys::RelationGauge, 0.0f);
}
void SaveData::SetRelationGauge(float gauge) {
    // 1.2 is stored as 1 and -0.1 as 0. Only the setter clamps; the getter returns what the store
    // holds.
    Set(Keys::RelationGauge, std::clamp(gauge, 0.0f, 1.0f));
}
float SaveData::GiftGauge() {
    return GetData<float>(Keys::GiftGauge, 0.0f);
}
void SaveData::SetGiftGauge(float gauge) {
    Set(Keys::GiftGauge, std::clamp(gauge, 0.0f, 1.0f));
}
int SaveData::GiftGetCount() {
    return GetData<std::int32_t>(Keys::GiftGetCount, 0);
}
void SaveData::SetGiftGetCount(int count) {
    Set<std::int32_t>(Keys::GiftGetCount, count);
}

std::string SaveData::GiftSkin() {
    // The source is asked only when the key has no value, as it reads other saved values.
    if (!DataSerializer::ExistsData(Keys::GiftSkin)) {
        const auto& source = Get().giftSkinSource;
        if (!source) {
            // Read before the gift rules are wired (start-up hooks run in no set order): nothing
            // to offer yet, but nothing stored either, or the empty text would stop gifts for good.
            return std::string();
        }
        // The source's answer is stored as the default, and from then on the key exists. Even an
        // empty answer therefore counts as a value, and the source is not asked again.
        return GetData<std::string>(Keys::GiftSkin, source(""));
    }
    // The key exists here, so the empty default comes into play only when its stored value cannot
    // be read as a text.
    return GetData<std::string>(Keys::GiftSkin, std::string());
}
void SaveData::SetGiftSkin(const std::string& skin) {
    Set(Keys::GiftSkin, skin);
}
std::string SaveData::BoySkin() {
    return GetData<std::string>(Keys::BoySkin, DefaultBoySkin);
}
void SaveData::SetBoySkin(const std::string& skin) {
    Set(Keys::BoySkin, skin);
}
std::string SaveData::GirlSkin() {
    return GetData<std::string>(Keys::GirlSkin, DefaultGirlSkin);
}
void SaveData::SetGirlSkin(const std::string& skin) {
    Set(Keys::GirlSkin, skin);
}
bool SaveData::AdditionalReward() {
    return GetData<bool>(Keys::AdditionalReward, false);
}
void SaveData::SetAdditionalReward(bool taken) {
    Set(Keys::AdditionalReward, taken);
}
bool SaveData::HasReviewed() {
    return GetData<bool>(Keys::HasReviewed, false);
}
void SaveData::SetHasReviewed(bool reviewed) {
    Set(Keys::HasReviewed, reviewed);
}

// --- Furniture -----------------------------------------------------------------------------------

std::string SaveData::GetFurniture(FurnitureEnum category) {
    return GetFurniture(FurnitureEnumExtensions::GetKey(category),
                        FurnitureEnumExtensions::GetDefaultName(category));
}

// Adds no prefix: defaultName is stored and returned exactly as given.
std::string SaveData::GetFurniture(const std::string& key, const std::string& defaultName) {
    return GetData<std::string>(key, defaultName);
}

// Joins the two without a separator, so a key "K" and a name "x" give "Kx". The furniture unlock
// list and SetFurniture both use this form, which keeps equal names of different categories apart.
std::string SaveData::GetFurnitureName(FurnitureEnum category, const std::string& name) {
    return FurnitureEnumExtensions::GetKey(category) + name;
}

// Expects the plain item name. GetFurniture returns the stored text with the key in front, so
// passing its result back in would add the prefix twice. Interior is different because several
// pieces can be placed at once: it keeps a list of plain names under its own key.
void SaveData::SetFurniture(FurnitureEnum category, const std::string& furnitureValue) {
    if (category == FurnitureEnum::Interior) {
        ToggleInterior(furnitureValue);
        return;
    }
    DataSerializer::SetData(FurnitureEnumExtensions::GetKey(category),
                            GetFurnitureName(category, furnitureValue));
}

// --- Lists ---------------------------------------------------------------------------------------

std::vector<std::string> SaveData::GetSkinUnlockData() {
    // The first read stores these two skins, so later unlocks are appended to them rather than
    // starting from an empty list.
    return GetData<StringList>(Keys::SkinUnlock, StringList{DefaultBoySkin, DefaultGirlSkin});
}

bool SaveData::IsKissHintSeen(const std::string& layout) {
    const StringList seen = GetData<StringList>(Keys::KissHintsSeen, StringList{});
    return std::find(seen.begin(), seen.end(), layout) != seen.end();
}

void SaveData::SetKissHintSeen(const std::string& layout) {
    StringList seen = GetData<StringList>(Keys::KissHintsSeen, StringList{});
    // A layout already in the list returns early, which leaves the stored list as it was.
    if (std::find(seen.begin(), seen.end(), layout) != seen.end()) {
        return;
    }
    seen.push_back(layout);
    DataSerializer::SetData(Keys::KissHintsSeen, std::move(seen));
}

bool SaveData::IsUnlockedSkin(const std::string& skinName) {
    const StringList skins = GetSkinUnlockData();
    return std::find(skins.begin(), skins.end(), skinName) != skins.end();
}

// Adds to the end of a copy and stores the copy back. With the defaults, unlocking "boy_03" gives
// boy_01, girl_01, boy_03, and a second call changes nothing.
void SaveData::UnlockSkin(const std::string& skinName) {
    StringList skins = GetSkinUnlockData();
    if (std::find(skins.begin(), skins.end(), skinName) != skins.end()) {
        return;
    }
    skins.push_back(skinName);
    DataSerializer::SetData(Keys::SkinUnlock, std::move(skins));
}

std::vector<std::string> SaveData::GetFurnitureUnlockData() {
    return GetData<StringList>(Keys::FurnitureUnlock, Keys::DefaultFurnitureUnlocks());
}

bool SaveData::IsUnlockedFurniture(FurnitureEnum category, const std::string& furnitureName) {
    const StringList unlocked = GetFurnitureUnlockData();
    // Compares full names, as UnlockFurniture stores them; a plain item name would not be found.
    return std::find(unlocked.begin(), unlocked.end(), GetFurnitureName(category, furnitureName)) !=
           unlocked.end();
}

void SaveData::UnlockFurniture(FurnitureEnum category, const std::string& furnitureName) {
    StringList unlocked = GetFurnitureUnlockData();
    // Built once, so the duplicate check and the stored entry use the same text.
    const std::string name = GetFurnitureName(category, furnitureName);
    if (std::find(unlocked.begin(), unlocked.end(), name) != unlocked.end()) {
        return;
    }
    unlocked.push_back(name);
    DataSerializer::SetData(Keys::FurnitureUnlock, std::move(unlocked));
}

std::vector<std::string> SaveData::GetInteriorPutData() {
    return GetData<StringList>(Keys::InteriorPut, StringList{});
}

// Names keep the order in which they were placed, and one taken out and put back moves to the end:
// from lamp, rug, toggling lamp gives rug, and toggling it again gives rug, lamp. SetFurniture
// comes here for Interior.
void SaveData::ToggleInterior(const std::string& interiorName) {
    StringList placed = GetInteriorPutData();
    if (const auto found = std::find(placed.begin(), placed.end(), interiorName); found != placed.end()) {
        placed.erase(found);
    } else {
        placed.push_back(interiorName);
    }
    DataSerializer::SetData(Keys::InteriorPut, std::move(placed));
}

} // namespace Velmora
