#pragma once
// The game's single entry to advertising. Every operation answers its caller through its
// callback exactly once, whether or not an ad was shown.
//
//   AdManager::ShowInterstitial([] { StartNextScene(); });
//   AdManager::ShowRewardedAd_AdditionalReward([](bool rewarded) { if (rewarded) Pay(); });
//
// Interstitials, the banner and the cross-promotion block follow SaveData::EnableAds (a purchase
// switches them off for good, DisableAds); rewarded videos are always offered.
//
// Trace: every request writes `ad {kind, placement, level, result}`.
//   kind "interstitial"  placement "", level = the saved current level; result "shown",
//                        "not_ready" (no fill, paced out, or the ads layer not initialised yet)
//                        or "disabled"; a shown ad that then fails to display adds a second event
//                        with result "failed".
//   kind "rewarded"      the request's placement and level; result "shown" or "not_ready" (the
//                        no-video message appears); once the video ends a second event with
//                        "rewarded" or "not_rewarded" (closed before the reward notice), or
//                        "failed" when it could not be displayed.
//   kind "banner"        placement "", the current level; "shown" or "disabled" per ShowBanner.
//   kind "cross_promo"   placement "", the current level; "shown" or "disabled" per
//                        ShowCrossPromo.
// Hiding the banner or the block writes nothing.

#include <functional>
#include <string>

namespace Velmora {

class AdManager {
public:
    using RewardedCallback = std::function<void(bool rewarded)>;

    // Start-up hook: shows the banner once the ads layer is initialised and again every time the
    // consent dialog closes. Calling it again does nothing.
    static void Initialize();

    // Shows an interstitial when ads are enabled (SaveData::EnableAds) and one is ready;
    // `onClosed` runs when it is hidden or fails to display. Otherwise `onClosed` runs before this
    // returns. `onClosed` may be empty.
    static void ShowInterstitial(std::function<void()> onClosed);

    // Shows a rewarded video for `placement` at `level` when one is ready: `onClose(true)` when it
    // is hidden after the reward notice, `onClose(false)` when hidden before it or when it fails to
    // display. With no video ready the no-video message appears and `onClose(false)` runs before
    // this returns. SaveData::EnableAds is not consulted. `onClose` may be empty.
    static void ShowRewardedAd(int level, const std::string& placement, RewardedCallback onClose);

    // The placements. "Cleared level" ones send GetClearLevel(), the others SaveData::Level.
    static void ShowRewardedAd_AdditionalReward(RewardedCallback onClose);       // cleared level
    static void ShowRewardedAd_GiftFromHer(RewardedCallback onClose);            // cleared level
    static void ShowRewardedAd_FakeReward(RewardedCallback onClose);             // cleared level
    static void ShowRewardedAd_GameClearReward(RewardedCallback onClose);        // cleared level
    static void ShowRewardedAd_BonusLevelReward(RewardedCallback onClose);       // current level
    static void ShowRewardedAd_FurnitureInShop(RewardedCallback onClose);        // current level
    static void ShowRewardedAd_MaleSkinInSkinScreen(RewardedCallback onClose);   // current level
    static void ShowRewardedAd_FemaleSkinInSkinScreen(RewardedCallback onClose); // current level
    static void ShowRewardedAd_RelationReward(RewardedCallback onClose);         // current level
    static void ShowRewardedAd_PickFlower(RewardedCallback onClose);             // current level
    static void ShowRewardedAd_Shopping(RewardedCallback onClose);               // current level

    // The level just cleared: SaveData::Level - 1, or the size of the current level table when
    // the saved level has wrapped back to 1.
    [[nodiscard]] static int GetClearLevel();

    // Banner: shown only with ads enabled; hiding is unconditional.
    static void ShowBanner();
    static void HideBanner();

    // Where the cross-promotion block goes, in percent of the screen as the block expects.
    struct CrossPromoPlacement {
        float horizontal = 0;
        float vertical = 0;
        float width = 0;
        float height = 0;
        float rotation = 0;
    };
    // For a screen of width x height pixels whose safe area starts safeAreaY pixels above the
    // bottom edge: 25 % wide on screens at least 16:9 tall, else 270 pixels; 2 % from the left;
    // its origin 38 % of the height from the top of the safe area's origin.
    [[nodiscard]] static CrossPromoPlacement ComputeCrossPromoPlacement(float width, float height,
                                                                        float safeAreaY);
    // With ads enabled: places the block for the current screen and sets IsCrossPromoActive.
    static void ShowCrossPromo();
    // Hides the block and clears IsCrossPromoActive, unconditionally.
    static void HideCrossPromo();
    [[nodiscard]] static bool IsCrossPromoActive();
    static void SetIsCrossPromoActive(bool active);
    // The placement the block was last shown with (none shown yet: all zero).
    [[nodiscard]] static CrossPromoPlacement LastCrossPromoPlacement();

    // A purchase: ads off for good (saved), banner and block hidden. Rewarded videos remain.
    static void DisableAds();

    static void Reset();
};

} // namespace Velmora
