/*
 * Keeps a record of tuning values and fills it from text variables supplied by the ads mediation
 * layer. Initialize registers one callback, which walks a table of keys and member pointers,
 * passes each text to ApplyRemoteValue and then marks the record loaded. Reset restores the
 * defaults and advances a generation number, which makes callbacks registered earlier do nothing.
 */
#include "RemoteConfigManager.h"

#include "engine/sdk/AdsMediation.h"
#include "engine/time/FrameLoop.h"

#include <array>
#include <charconv>
#include <string>
#include <variant>

namespace Velmora {
namespace {

struct State {
    RemoteConfigData data;
    bool loaded = false;
    bool initialized = false;
    // Bumped by Reset, so a fill registered before it does nothing.
    int generation = 0;
};

State& Current() {
    static State state;
    return state;
}

void RegisterResetOnce() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        Engine::FrameLoop::RegisterReset([] { RemoteConfigManager::Reset(); });
    }
}

// Pairs a key with the member it fills. The variant carries the member's type, which later decides
// whether the text is parsed as an int or a float; a field of another type needs a new alternative
// here.
struct Field {
    const char* key;
    std::variant<int RemoteConfigData::*, float RemoteConfigData::*> member;
};

// In the record's order; each remote key is asked for by the field's own name.
constexpr std::array Fields{
    Field{"level_master", &RemoteConfigData::level_master},
    Field{"nothanks_interval_master", &RemoteConfigData::nothanks_interval_master},
    Field{"skin_master", &RemoteConfigData::skin_master},
    Field{"free_additional_reward", &RemoteConfigData::free_additional_reward},
    Field{"relation_result", &RemoteConfigData::relation_result},
    Field{"introduction", &RemoteConfigData::introduction},
    Field{"rating_dialog_level", &RemoteConfigData::rating_dialog_level},
    Field{"interstitial_before_result", &RemoteConfigData::interstitial_before_result},
    Field{"bonus_in_find", &RemoteConfigData::bonus_in_find},
    Field{"bonus_in_pin", &RemoteConfigData::bonus_in_pin},
    Field{"bee_fork_speed", &RemoteConfigData::bee_fork_speed},
    Field{"fake_reward_master", &RemoteConfigData::fake_reward_master},
    Field{"pour_drinks_modify", &RemoteConfigData::pour_drinks_modify},
    Field{"find_test", &RemoteConfigData::find_test},
};

// The whole text must be the number; "12abc", " 1" or "1.5" for an int do not parse.
template <class T> bool ParseWhole(std::string_view text, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || ptr != end) {
        return false;
    }
    out = value;
    return true;
}

void Fill() {
    for (const Field& field : Fields) {
        // A variable the layer does not have falls back to empty text, which ApplyRemoteValue
        // skips, so the field keeps its current value.
        RemoteConfigManager::ApplyRemoteValue(field.key,
                                              Engine::AdsMediation::GetRemoteVariable(field.key, ""));
    }
}

} // namespace

void RemoteConfigManager::Initialize() {
    RegisterResetOnce();
    State& state = Current();
    if (state.initialized) {
        return;
    }
    state.initialized = true;
    // The generation is captured by value at registration. If it was 0 and Reset has since made it
    // 1, the old callback returns without touching the new state; a later Initialize registers its
    // own with 1.
    Engine::AdsMediation::WhenInitialized([generation = state.generation] {
        if (generation != Current().generation) {
            return;
        }
        Fill();
        // Set after the fill, so a caller that sees IsLoaded true also sees the filled record. It
        // turns true even when no value parsed.
        Current().loaded = true;
    });
}

bool RemoteConfigManager::IsLoaded() {
    RegisterResetOnce();
    return Current().loaded;
}

const RemoteConfigData& RemoteConfigManager::Data() {
    RegisterResetOnce();
    return Current().data;
}

void RemoteConfigManager::ApplyRemoteValue(std::string_view key, std::string_view value) {
    RegisterResetOnce();
    if (value.empty()) {
        return;
    }
    for (const Field& field : Fields) {
        if (key != field.key) {
            continue;
        }
        RemoteConfigData& data = Current().data;
        // The visit picks the parser by member type: "0.9" is stored for bee_fork_speed, but for
        // an int field parsing stops at the dot and the old value stays. The result is dropped
        // because a bad value is simply ignored.
        std::visit([&](auto member) { (void)ParseWhole(value, data.*member); }, field.member);
        return;
    }
}

void RemoteConfigManager::Reset() {
    State& state = Current();
    // Read before the state is overwritten, since assigning State{} would put the generation back
    // to 0 and let an old callback match again.
    const int generation = state.generation + 1;
    state = State{};
    state.generation = generation;
}

} // namespace Velmora
