/*
 * Builds the bonus choice on a given canvas and returns pointers to the parts a scene has to wire.
 * The backdrop and the card's root are siblings, created in that order so the card draws on top,
 * and each has to be hidden on its own. The title's shine and the button's pulse are endless
 * tweens started during the build. No tap handler is attached here, so the caller connects the
 * reward button and the decline label.
 */
#include "BonusOffer.h"

#include "content/scenes/Props.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/minigames/bonus/LocalizeBonusLevelText.h"

namespace Velmora::Content::Ui {

using namespace Engine;

namespace {

// The title's letters mask a soft white band that sweeps across them and waits between sweeps.
Label& ShiningTitle(GameObject& card) {
    Label& title = Props::Text(card, "BonusTitle", {0.5f, 1}, {0, -150}, {760, 140}, 96, Props::Rose, true);
    // Clips the band to the letter shapes while the letters stay drawn; with the flag off, only
    // the band would show inside them.
    title.gameObject().AddComponent<Mask>().showMaskGraphic = true;
    Image& shine = Props::Picture(title.gameObject(), "Shine", "RoundedRect", {0.5f, 0.5f}, {-520, 0},
                                  {90, 220}, Color::White.WithAlpha(0.85f), true);
    shine.transform().SetLocalEulerAngles({0, 0, -20});
    // Tilted by 20 degrees, the band reaches about 80 units either side of its centre. At -520 and
    // 520 its near edge is therefore about 440 from the middle, past the title's half width of
    // 380, which hides the jump back at each restart.
    Tweens::LocalMoveX(shine.transform(), 520, 1.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Restart);
    auto& text = title.gameObject().AddComponent<Bonus::Scripts::LocalizeBonusLevelText>();
    text.key = "BONUS_OFFER_TITLE";
    text.slashEffect = shine;
    return title;
}

} // namespace

BonusOfferUi BuildBonusOffer(GameObject& canvas) {
    BonusOfferUi ui;
    // The 10 by 10 size is a placeholder that Stretch replaces.
    Image& base = Props::Picture(canvas, "BonusBase", "RoundedRect", {0.5f, 0.5f}, {0, 0}, {10, 10},
                                 Color::Hex(0x2E2440).WithAlpha(0.55f), true);
    base.GetComponent<RectTransform>()->Stretch();
    base.raycastTarget = true; // the level underneath waits for the choice
    ui.base = &base.gameObject();

    GameObject& root = Engine::Ui::CreateElement("BonusRoot", canvas);
    root.GetComponent<RectTransform>()->Stretch();
    ui.root = &root;
    Image& card = Props::Picture(root, "BonusCard", "RoundedRect", {0.5f, 0.5f}, {0, 60}, {900, 900},
                                 Color::White.WithAlpha(0.96f), true);
    Props::Picture(card.gameObject(), "Heart", "Heart", {0.5f, 1}, {0, -10}, {150, 150}, Props::Rose);
    ShiningTitle(card.gameObject());
    // Two lines at a readable size rather than one tiny line in the longer languages.
    Props::LocalizedText(card.gameObject(), "BonusText", "BONUS_OFFER_TEXT", {0.5f, 1}, {0, -335}, {780, 130},
                         50, Props::Ink)
        .minFontSize = 40;
    Props::Picture(card.gameObject(), "Coins", "Coin", {0.5f, 0.5f}, {0, -40}, {120, 120}, Color::White);

    Image& button = Props::Picture(card.gameObject(), "BonusRewardButton", "RoundedRect", {0.5f, 0}, {0, 230},
                                   {700, 170}, Props::Rose, true);
    button.raycastTarget = true;
    Props::Picture(button.gameObject(), "VideoIcon", "IconVideo", {0, 0.5f}, {95, 0}, {90, 90}, Color::White);
    Props::FitOneLine(Props::LocalizedText(button.gameObject(), "Label", "BONUS_OFFER_PLAY", {0.5f, 0.5f},
                                           {50, 0}, {500, 150}, 66, Color::White, true));
    // One pulse lasts 1.2 s, 0.6 s each way, and widens the button from 700 to 735, still inside
    // the 900-wide card.
    Tweens::Scale(button.transform(), 1.05f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    ui.rewardButton = &button.gameObject().AddComponent<Button>();

    Label& noThanks = Props::LocalizedText(card.gameObject(), "BonusNoThanks", "RESULT_NO_THANKS", {0.5f, 0},
                                           {0, 90}, {520, 110}, 52, Props::Ink.WithAlpha(0.75f));
    noThanks.font = Fonts::Regular();
    noThanks.raycastTarget = true;
    ui.noThanks = &noThanks;
    return ui;
}

} // namespace Velmora::Content::Ui
