#pragma once
// The game's tuning switches, read by the flow and the mini-games.
//
//   RemoteConfigManager::Initialize();                 // start-up hook
//   if (RemoteConfigManager::IsLoaded()) { ... }      // the loading scene polls this per frame
//   int table = RemoteConfigManager::level_master();  // index into the level table pack
//
// Initialize asks the ads mediation layer to call back once it is initialised; that callback fills
// the record from the remote variables and turns IsLoaded true. The accessors below return the
// values the shipped game plays with; they deliberately do not read the record (the remote values
// are fetched and kept, but this build plays with fixed tuning). Data() exposes the record.

#include <string_view>

namespace Velmora {

// Field names are the remote keys, asked for one by one.
struct RemoteConfigData {
    int level_master = 0;
    int nothanks_interval_master = 0;
    int skin_master = 0;
    int free_additional_reward = 0;
    int relation_result = 0;
    int introduction = 0;
    int rating_dialog_level = 4;
    int interstitial_before_result = 0;
    int bonus_in_find = 0;
    int bonus_in_pin = 0;
    float bee_fork_speed = 0.5f;
    int fake_reward_master = 0;
    int pour_drinks_modify = 0;
    int find_test = 0;
};

class RemoteConfigManager {
public:
    // Start-up hook: registers the fill with the ads layer's when-initialised notice. Calling it
    // again does nothing.
    static void Initialize();
    // True once the ads mediation layer has reported itself initialised.
    [[nodiscard]] static bool IsLoaded();
    // The record: defaults until filled, then any remote value that parsed as its field's type.
    [[nodiscard]] static const RemoteConfigData& Data();

    // Index of the level table in its pack (clamped by the reader).
    [[nodiscard]] static int level_master() { return 0; }
    // Seconds before the no-thanks choice appears.
    [[nodiscard]] static int nothanks_interval_master() { return 0; }
    // Largest multiplier of the result screen's payout gauge.
    [[nodiscard]] static int result_multiplier_max() { return 6; }
    // Index of the skin table in its pack (clamped by the reader).
    [[nodiscard]] static int skin_master() { return 0; }
    // 1: the first extra reward on the result screen needs no video.
    [[nodiscard]] static int free_additional_reward() { return 1; }
    // Result screen variant.
    [[nodiscard]] static int relation_result() { return 1; }
    [[nodiscard]] static int introduction() { return 1; }
    // Position inside a date (1-based) at which the rating dialog opens.
    [[nodiscard]] static int rating_dialog_level() { return 4; }
    // 1: the interstitial comes before the clear and game-over screens, not after the result.
    [[nodiscard]] static int interstitial_before_result() { return 1; }
    // Non-zero: stage 1 of Find is a bonus stage.
    [[nodiscard]] static int bonus_in_find() { return 0; }
    // 1: the pin puzzle plays as a bonus stage.
    [[nodiscard]] static int bonus_in_pin() { return 1; }
    // Projectile speed in the bee scene.
    [[nodiscard]] static float bee_fork_speed() { return 0.7f; }
    // Index of the fake reward table in its pack (clamped by the reader).
    [[nodiscard]] static int fake_reward_master() { return 0; }
    // Pour-drinks variant switch, compared with 1.
    [[nodiscard]] static int pour_drinks_modify() { return 1; }
    // Find scene variant, clamped to 0..2 by the reader.
    [[nodiscard]] static int find_test() { return 1; }

    // Fills the record from text values by field name (what the when-initialised callback does
    // with the remote variables). A value that is empty or does not parse as the field's type
    // leaves the field as it is.
    static void ApplyRemoteValue(std::string_view key, std::string_view value);

    // Defaults again, not loaded, not registered.
    static void Reset();
};

} // namespace Velmora
