/*
 * Builds the tap-to-start layer and the swipe hint on a layer the caller supplies, and draws the
 * finger picture the hint needs. Build makes sure the picture is registered, creates both elements
 * switched off and returns plain pointers to them; the objects themselves belong to the layer. The
 * card and the finger share one endless back-and-forth movement, tied to the element it moves.
 */
#include "ThrowUi.h"

#include "content/scenes/Props.h"
#include "engine/render/sprites/SpriteCanvas.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

namespace Velmora::Content::Scenes::ThrowUi {
namespace {

using namespace Engine;

constexpr const char* FingerSprite = "ThrowHintFinger";

// Box sizes are half extents in a 128 x 128 canvas with y upwards. The finger covers y 38 to 118
// and the hand 2 to 54, so they overlap and join without a gap; the nail, 94 to 114, is painted
// second to lie on top.
SpritePtr DrawFinger() {
    SpriteCanvas canvas(128, 128);
    // A pointing finger seen from above: the fingertip with a nail and the hand below it.
    canvas.Paint(Color::White, [](Vector2 p) {
        return SdfShapes::Union(SdfShapes::RoundedBox(p, {64, 78}, {17, 40}, 17),
                                SdfShapes::RoundedBox(p, {64, 28}, {34, 26}, 16));
    });
    canvas.Paint(Color::Hex(0xF3C9D4), [](Vector2 p) {
        return SdfShapes::RoundedBox(p, {64, 104}, {9, 10}, 8);
    });
    return Sprite::Make(FingerSprite, canvas.ToTexture(FingerSprite));
}

// Back and forth between two anchored positions for ever.
void Bob(GameObject& element, Vector2 from, Vector2 to, float seconds) {
    Ref<RectTransform> rect = *element.GetComponent<RectTransform>();
    rect->SetAnchoredPosition(from);
    // The tween runs a plain factor from 0 to 1 and back, and the setter turns it into a position:
    // from -200 to 200, a factor of 0.25 gives -100. One way takes the given seconds, a round trip
    // twice that. The link ends the tween with its element, and the check on rect covers a
    // transform that has already gone.
    Tweens::To([] { return 0.0f; },
               [rect, from, to](float t) {
                   if (rect) {
                       rect->SetAnchoredPosition(from + (to - from) * t);
                   }
               },
               1.0f, seconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetLink(element);
}

} // namespace

// Can be called repeatedly: a name already present is left alone. Only the drawing function is
// handed over here, so the painting itself can wait.
void RegisterPictures() {
    if (!Sprites::Has(FingerSprite)) {
        Sprites::RegisterDeferred(FingerSprite, DrawFinger);
    }
}

Controls Build(GameObject& layer, const std::string& hintKey, const Color& accent) {
    // Needed before the finger's Picture call below, which looks the sprite up by name; it costs
    // nothing if start-up has already done it.
    RegisterPictures();
    Controls ui;
    // Full screen and almost clear: it takes the tap anywhere; the card says what to do. The
    // card sits above the bottom banner strip.
    GameObject& tap = Engine::Ui::CreateElement("TapToStart", layer);
    tap.GetComponent<RectTransform>()->Stretch();
    auto& catcher = tap.AddComponent<Image>();
    catcher.color = Color::Hex(0x3A2240, 0.12f);
    // The button on this object gets its taps through this image, so it must stay a raycast target
    // however faint its colour is.
    catcher.raycastTarget = true;
    tap.AddComponent<Button>();
    Image& card = Props::Picture(tap, "Card", "RoundedRect", {0.5f, 0}, {0, 330}, {820, 170},
                                 Color::White.WithAlpha(0.92f), true);
    card.raycastTarget = false;
    Props::Picture(card.gameObject(), "Icon", "IconPlay", {0, 0.5f}, {90, 0}, {84, 84}, accent)
        .raycastTarget = false;
    Props::FitOneLine(Props::LocalizedText(card.gameObject(), "Label", "TAP_TO_START", {0.5f, 0.5f}, {40, 0},
                                           {640, 150}, 62, Props::Ink, true));
    // Starts from the same 330 the card was placed at, so the first step of the movement does not
    // make it jump.
    Bob(card.gameObject(), {0, 330}, {0, 360}, 0.8f);
    tap.SetActive(false);
    ui.tapToStart = &catcher;

    GameObject& hint = Engine::Ui::CreateElement("SwipeHint", layer);
    auto* hintRect = hint.GetComponent<RectTransform>();
    hintRect->anchorMin = hintRect->anchorMax = {0.5f, 0};
    hintRect->sizeDelta = {900, 420};
    hintRect->SetAnchoredPosition({0, 440});
    Image& pill = Props::Picture(hint, "Pill", "RoundedRect", {0.5f, 0}, {0, 70}, {820, 120},
                                 Color::White.WithAlpha(0.9f), true);
    pill.raycastTarget = false;
    Props::FitOneLine(Props::LocalizedText(pill.gameObject(), "Label", hintKey, {0.5f, 0.5f}, {0, 0},
                                           {780, 110}, 50, Props::Ink, true));
    for (int side : {-1, 1}) {
        Image& arrow = Props::Picture(hint, side < 0 ? "ArrowLeft" : "ArrowRight", "Arrow", {0.5f, 0.5f},
                                      {340.0f * static_cast<float>(side), 40}, {110, 110}, accent);
        arrow.raycastTarget = false;
        // The arrow picture points right, so the left one is turned half round.
        if (side < 0) {
            arrow.transform().SetLocalEulerAngles({0, 0, 180});
        }
    }
    Image& finger =
        Props::Picture(hint, "Finger", FingerSprite, {0.5f, 0.5f}, {0, 20}, {150, 150}, Color::White);
    finger.raycastTarget = false;
    // The 150-wide finger reaches 200 + 75 = 275 from the middle, and the arrows begin at 340 - 55
    // = 285, so it stops just short of them. Its tint is white to keep the painted nail colour.
    Bob(finger.gameObject(), {-200, 20}, {200, 20}, 0.9f);
    hint.SetActive(false);
    ui.swipeHint = &hint;
    return ui;
}

} // namespace Velmora::Content::Scenes::ThrowUi
