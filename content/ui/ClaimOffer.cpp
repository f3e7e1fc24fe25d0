/*
 * Builds two full-screen panels on a canvas, the claim offer and its confirmation, from one layout
 * struct. Each panel carries its own dimming image, so switching the panel's object on or off
 * takes the backdrop, card and texts with it. Both are left inactive, and the caller shows them in
 * turn through the returned pointers and connects the taps.
 */
#include "ClaimOffer.h"

#include "content/scenes/Props.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

#include <string>

namespace Velmora::Content::Ui {

using namespace Engine;

ClaimOfferUi BuildClaimOffer(GameObject& canvas, const ClaimOfferLayout& layout) {
    // A std::string so that the prefix can be joined with the literals below. layout.name must not
    // be null; an empty name gives unprefixed object names such as "ClaimUI".
    const std::string name = layout.name;
    ClaimOfferUi offer;
    GameObject& screen = Engine::Ui::CreateElement(name + "ClaimUI", canvas);
    screen.GetComponent<RectTransform>()->Stretch();
    auto& dim = screen.AddComponent<Image>();
    dim.color = Color::Hex(0x2B1F3A, layout.offerDim);
    dim.raycastTarget = true;
    Image& card = Props::Picture(screen, "Card", "RoundedRect", layout.anchor, layout.offerCardAt,
                                 layout.offerCardSize, Color::Hex(0xFFF8FB), true);
    Props::LocalizedText(card.gameObject(), "Title", layout.offerKey, {0.5f, 1}, {0, layout.offerTitleY},
                         {820, 200}, layout.offerTitleSize, Props::Ink, true);
    // With the default layout the icon spans -80 to 120 around the card's centre, between the
    // title's lower edge at 150 and the button's top at -175.
    if (layout.icon != nullptr) {
        Props::Picture(card.gameObject(), "Icon", layout.icon, {0.5f, 0.5f}, {0, 20}, {200, 200},
                       Props::Rose);
    }
    Image& claim = Props::Picture(card.gameObject(), name + "ClaimButton", "RoundedRect", {0.5f, 0},
                                  {0, layout.claimY}, {700, 150}, Props::Rose, true);
    claim.raycastTarget = true;
    Props::Picture(claim.gameObject(), "Video", "IconVideo", {0, 0.5f}, {80, 0}, {80, 80}, Color::White);
    Props::FitOneLine(Props::LocalizedText(claim.gameObject(), "Label", layout.claimKey, {0.5f, 0.5f},
                                           {60, 0}, {500, 130}, 54, Color::White, true));
    offer.claim = &claim.gameObject().AddComponent<Button>();
    // A child of the screen, not of the card, so noThanksAt counts from the shared anchor. By
    // default the card ends at 80 - 380 = -300 and this label starts at -420 + 65 = -355, leaving
    // 55 units between them.
    Label& no = Props::LocalizedText(screen, name + "NoThanks", "RESULT_NO_THANKS", layout.anchor,
                                     layout.noThanksAt, {600, layout.noThanksHeight}, 50, Color::White, true);
    no.raycastTarget = true;
    offer.noThanks = &no;
    screen.SetActive(false);
    offer.claimUI = &screen;

    GameObject& done = Engine::Ui::CreateElement(name + "ClaimedUI", canvas);
    done.GetComponent<RectTransform>()->Stretch();
    auto& doneDim = done.AddComponent<Image>();
    doneDim.color = Color::Hex(0x2B1F3A, layout.claimedDim);
    doneDim.raycastTarget = true;
    Image& doneCard = Props::Picture(done, "Card", "RoundedRect", layout.anchor, layout.claimedCardAt,
                                     layout.claimedCardSize, Color::Hex(0xFFF8FB), true);
    Props::LocalizedText(doneCard.gameObject(), "Title", layout.claimedKey, {0.5f, 0.5f},
                         {0, layout.claimedTitleY}, {820, layout.claimedTitleHeight}, layout.claimedTitleSize,
                         Props::Ink, true);
    Props::FitOneLine(Props::LocalizedText(doneCard.gameObject(), "Hint", "GIFT_TAP_TO_NEXT", {0.5f, 0},
                                           {0, layout.hintY}, {760, 100}, 46, Props::Rose, true));
    done.SetActive(false);
    // Points at the backdrop image rather than the panel object. The image sits on the panel
    // itself, so activating its game object reveals the whole confirmation.
    offer.claimed = &doneDim;
    return offer;
}

} // namespace Velmora::Content::Ui
