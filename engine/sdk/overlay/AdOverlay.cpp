/*
 * Builds the card shown over the game while an ad plays and keeps it up to date. Open lays out the
 * parts once and hands references to a view component on the root, which then reads the ad's state
 * from AdsMediation on every Update. Nothing here counts time or ends the ad: the close button
 * calls AdsMediation. One static reference to the root tells whether the overlay is up.
 */
#include "AdOverlay.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/overlay/OverlayKit.h"
#include "engine/sdk/overlay/OverlayTexts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <cmath>
#include <string>

namespace Engine {
namespace {

constexpr Vector2 CardSize{880, 1240};

// Keeps the overlay's texts and close button in step with the playing ad.
class AdOverlayView : public Component {
public:
    Ref<Label> countdown;
    Ref<Label> status;
    Ref<Image> countdownDone;
    Ref<GameObject> closeButton;
    OverlayTexts texts;

    void Update() override { Refresh(); }

    // Does nothing once there is no current ad or a part is gone, so the last texts stay until the
    // root is destroyed.
    void Refresh() {
        const auto ad = AdsMediation::CurrentAd();
        if (!ad || !countdown || !status || !countdownDone || !closeButton) {
            return;
        }
        const bool rewarded = ad->kind == AdsMediation::AdKind::Rewarded;
        const bool over = ad->remainingSeconds <= 0.0f;
        // Rounded up so that 0 is not shown while time is left: 4.2 seconds show as 5 and 0.3 as
        // 1. At zero the number gives way to the check mark.
        const int seconds = static_cast<int>(std::ceil(ad->remainingSeconds));
        countdown->SetText(over ? "" : std::to_string(seconds));
        countdownDone->gameObject().SetActive(over);
        const std::string count = std::to_string(seconds);
        std::string line;
        if (rewarded) {
            line = over ? texts.rewardEarned : OverlayTexts::Format(texts.rewardIn, count);
        } else {
            line = over ? texts.canClose : OverlayTexts::Format(texts.closeIn, count);
        }
        status->SetText(std::move(line));
        // Follows the ad's own flag rather than `over`, since a rewarded video can be closed while
        // its countdown still runs.
        closeButton->SetActive(ad->closable);
    }
};

Ref<GameObject>& Current() {
    static Ref<GameObject> root;
    return root;
}

} // namespace

void AdOverlay::Open() {
    const auto ad = AdsMediation::CurrentAd();
    // The second test keeps a repeated call from stacking another overlay on the first.
    if (!ad || Root() != nullptr) {
        return;
    }
    const bool rewarded = ad->kind == AdsMediation::AdKind::Rewarded;
    // Read once per overlay and copied into the view below, so the wording stays the same while
    // this ad is up.
    const OverlayTexts texts = OverlayTexts::Current();
    // Lives until the end of the function, so all the parts are created, and the first Refresh
    // runs, inside it.
    World::BuildScope scope;
    GameObject& root = OverlayKit::CreateRoot(ObjectName);
    Image& card = OverlayKit::Panel(root, "AdCard", CardSize, {0, 0}, OverlayKit::Cream);
    GameObject& c = card.gameObject();

    Image& badge = OverlayKit::Panel(c, "AdBadge", {260, 72}, {0, 530}, OverlayKit::Peach, false);
    (void)OverlayKit::Text(badge.gameObject(), "Caption", {260, 72}, {0, 0}, texts.adBadge, 30,
                           OverlayKit::Ink, true);
    (void)OverlayKit::Text(c, TitleName, {780, 100}, {0, 420}, rewarded ? texts.rewardedTitle : texts.adTitle,
                           68, OverlayKit::Ink, true);
    // A rewarded video names its placement, or asks to be watched to the end when the placement is
    // empty.
    std::string subtitle =
        rewarded ? (ad->placement.empty() ? texts.watchToTheEnd
                                          : OverlayTexts::Format(texts.placement, ad->placement))
                 : texts.interstitial;
    (void)OverlayKit::Text(c, "AdSubtitle", {780, 60}, {0, 340}, std::move(subtitle), 38,
                           OverlayKit::SoftInk);

    Image& screen = OverlayKit::Panel(c, "AdPicture", {720, 440}, {0, 50}, OverlayKit::Lavender);
    (void)OverlayKit::Icon(screen.gameObject(), "AdPictureIcon", "IconVideo", {220, 220}, {0, 0},
                           OverlayKit::Cream);

    Image& dial = OverlayKit::Icon(c, "AdDial", "Circle", {190, 190}, {0, -320},
                                   rewarded ? OverlayKit::Mint : OverlayKit::Rose);
    Label& countdown =
        OverlayKit::Text(dial.gameObject(), CountdownName, {190, 190}, {0, 0}, "", 96, OverlayKit::Ink, true);
    Image& done =
        OverlayKit::Icon(dial.gameObject(), "AdDialCheck", "Check", {110, 110}, {0, 0}, OverlayKit::Ink);
    Label& status = OverlayKit::Text(c, StatusName, {780, 70}, {0, -480}, "", 42, OverlayKit::Ink);

    // Half the card is 440 by 620, so the centre of the button lies at (364, 544). With a
    // half-width of 58 that leaves 18 units to the card's edges.
    Image& close = OverlayKit::Icon(c, CloseButtonName, "Circle", {116, 116},
                                    {CardSize.x * 0.5f - 76, CardSize.y * 0.5f - 76}, OverlayKit::Rose);
    // The circle has to receive taps itself, as it is the button's target.
    close.raycastTarget = true;
    auto& button = close.gameObject().AddComponent<Button>();
    button.targetGraphic = close;
    (void)OverlayKit::Icon(close.gameObject(), "Cross", "Cross", {60, 60}, {0, 0}, OverlayKit::Cream);
    // Asks the mediation to end the ad instead of calling Close here, so the ad's state and the
    // overlay don't drift apart. Tying the subscription to the root ends it with the overlay.
    button.OnClickAsObservable().Subscribe([] { AdsMediation::CloseAd(); }).AddTo(root);

    auto& view = root.AddComponent<AdOverlayView>();
    view.countdown = countdown;
    view.status = status;
    view.countdownDone = done;
    view.closeButton = close.gameObject();
    view.texts = texts;
    // The countdown and status were created empty, so they are filled now and don't wait for the
    // first Update.
    view.Refresh();
    Current() = root;
}

void AdOverlay::Close() {
    if (GameObject* root = Root()) {
        World::Destroy(*root);
    }
    // Cleared at once although the object lives until the end of the frame. Root therefore returns
    // null straight away, and a new ad can open its overlay in the same frame.
    Current() = nullptr;
}

GameObject* AdOverlay::Root() {
    return Current().Get();
}

void AdOverlay::Reset() {
    // Drops the reference and destroys nothing, unlike Close.
    Current() = nullptr;
}

} // namespace Engine
