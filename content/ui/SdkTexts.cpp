/*
 * Installs a provider that fills an OverlayTexts field by field from LocalizeTextMaster, which
 * keeps the game's text keys out of the overlay code.
 */
#include "SdkTexts.h"

#include "engine/sdk/overlay/OverlayTexts.h"
#include "game/toolkit/LocalizeTextMaster.h"

namespace Velmora::Content::Ui {

void RegisterSdkTexts() {
    Engine::OverlayTexts::SetProvider([] {
        const auto get = [](const char* key) {
            return LocalizeTextMaster::Get(key);
        };
        // A field with no assignment below keeps the default OverlayTexts gives it, so a new
        // overlay text needs both a key in the table and a line here. The provider captures
        // nothing, so it holds no reference that could outlive this call.
        Engine::OverlayTexts t;
        t.adBadge = get("SDK_AD_BADGE");
        t.adTitle = get("SDK_AD_TITLE");
        t.rewardedTitle = get("SDK_AD_REWARDED_TITLE");
        t.interstitial = get("SDK_AD_INTERSTITIAL");
        t.watchToTheEnd = get("SDK_AD_WATCH_TO_THE_END");
        t.placement = get("SDK_AD_PLACEMENT");
        t.rewardIn = get("SDK_AD_REWARD_IN");
        t.rewardEarned = get("SDK_AD_REWARD_EARNED");
        t.closeIn = get("SDK_AD_CLOSE_IN");
        t.canClose = get("SDK_AD_CAN_CLOSE");
        t.consentTitle = get("SDK_CONSENT_TITLE");
        t.consentText = get("SDK_CONSENT_TEXT");
        t.consentDecline = get("SDK_CONSENT_DECLINE");
        t.consentAccept = get("SDK_CONSENT_ACCEPT");
        t.banner = get("SDK_BANNER");
        t.crossPromo = get("SDK_CROSS_PROMO");
        return t;
    });
}

} // namespace Velmora::Content::Ui
