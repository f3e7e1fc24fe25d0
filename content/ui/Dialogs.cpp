/*
 * Assembles the rating prompt and the toast about a missing video on one canvas that survives
 * scene loads. BuildPersistentDialogs is the entry point: it returns early if the canvas exists,
 * otherwise creates it and hands it to the two builders. The rating prompt is built at once, and
 * its button clicks are forwarded to RatingDialogController. The toast is only described here: the
 * util on a holder object receives a builder function and a parent for the copies. Each copy
 * carries its own Animator, whose shared clip fades it through ToastFade and scales its card.
 */
#include "Dialogs.h"

#include "content/scenes/Props.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/services/NoRewardVideoMessage.h"
#include "game/services/RatingDialogController.h"

#include <memory>
#include <string>

namespace Velmora::Content::Ui {

using namespace Engine;

namespace {

// Above every scene's interface, below the ads layer's overlay.
constexpr int DialogSortingOrder = 1000;
constexpr Color Gold = Color::Hex(0xFFC94D);
constexpr Color Blush = Color::Hex(0xFFE3EE);

// Lets a clip fade the toast: "alpha" drives the CanvasGroup on the same object.
class ToastFade : public Component, public IAnimatedProperties {
public:
    // Called with the value of an animated property; names other than "alpha" are ignored, and so
    // is the call when the object has no CanvasGroup. The group is looked up on each call, so no
    // reference to it is kept.
    void SetAnimatedFloat(std::string_view property, float value) override {
        if (property == "alpha") {
            if (auto* group = GetComponent<CanvasGroup>()) {
                group->alpha = value;
            }
        }
    }
    // The toast's clip has no colour keys, so there is nothing to apply.
    void SetAnimatedColor(std::string_view, const Color&) override {}
};

// The object must already have a RectTransform, because the result of GetComponent is used without
// a null check.
void Stretch(GameObject& object) {
    object.GetComponent<RectTransform>()->Stretch();
}

// The image has to be a raycast target, or taps would not reach the button added to the same
// object.
Button& MakeButton(Image& image) {
    image.raycastTarget = true;
    return image.gameObject().AddComponent<Button>();
}

// A soft pink heart with gold stars around it: the dialog's picture.
void BuildHeartBadge(GameObject& card) {
    // The glow, shadow and heart are created from back to front, as later siblings are drawn over
    // earlier ones.
    Props::Picture(card, "HeartGlow", "Circle", {0.5f, 1}, {0, -170}, {250, 250}, Blush);
    Props::Picture(card, "HeartShadow", "Heart", {0.5f, 1}, {0, -182}, {170, 170},
                   Color::Hex(0xC95A86, 0.25f));
    Props::Picture(card, "Heart", "Heart", {0.5f, 1}, {0, -170}, {170, 170}, Props::Rose);
    struct Spark {
        Vector2 position;
        float size;
    };
    // Offsets are from the card's top centre, like the heart's. The heart is centred at y -170, so
    // the stars at -95 and -110 sit above its middle and those at -250 and -265 below it.
    const Spark sparks[] = {{{-150, -95}, 64}, {{155, -110}, 52}, {{-120, -265}, 40}, {{140, -250}, 46}};
    int index = 0;
    for (const Spark& s : sparks) {
        Props::Picture(card, "Spark" + std::to_string(index++), "Star", {0.5f, 1}, s.position,
                       {s.size, s.size}, Gold);
    }
}

void BuildRatingDialog(GameObject& canvas) {
    GameObject& dialog = Engine::Ui::CreateElement("RatingDialog", canvas);
    Stretch(dialog);
    // The dim backdrop takes every tap, so nothing below reacts while the dialog is up.
    Image& dim = dialog.AddComponent<Image>();
    dim.color = Color::Hex(0x2B1F3A, 0.55f);

    // Children anchored at y 1 are measured down from the card's top edge, those at y 0 up from
    // its bottom edge. Changing the height of 1060 therefore moves the picture, texts and stars
    // relative to the buttons.
    Image& card =
        Props::Picture(dialog, "Card", "RoundedRect", {0.5f, 0.5f}, {0, 40}, {900, 1060}, Color::White, true);
    GameObject& cardObject = card.gameObject();
    Props::Picture(cardObject, "Ribbon", "RoundedRect", {0.5f, 1}, {0, -172}, {844, 296},
                   Blush.WithAlpha(0.6f), true);
    BuildHeartBadge(cardObject);

    Label& title = Props::LocalizedText(cardObject, "Title", "REVIEW_TITLE", {0.5f, 1}, {0, -400}, {820, 110},
                                        66, Props::Ink, true);
    title.wrap = false;
    Props::LocalizedText(cardObject, "Message", "REVIEW_MESSAGE", {0.5f, 1}, {0, -510}, {780, 130}, 44,
                         Props::Ink.WithAlpha(0.8f));
    // Subtracting 2 centres the row of five: x runs -224, -112, 0, 112, 224. With stars 96 wide
    // and 112 apart, a gap of 16 stays between neighbours.
    for (int i = 0; i < 5; ++i) {
        Props::Picture(cardObject, "Star" + std::to_string(i), "Star", {0.5f, 1},
                       {static_cast<float>(i - 2) * 112.0f, -640}, {96, 96}, Gold);
    }

    // Spans 175 to 325 above the card's bottom. The stars are centred 640 below the top, which is
    // 420 above the bottom, so they end at 372 and clear the button by 47 or so.
    Image& yes = Props::Picture(cardObject, "RatingYesButton", "RoundedRect", {0.5f, 0}, {0, 250}, {680, 150},
                                Props::Rose, true);
    Button& yesButton = MakeButton(yes);
    Props::LocalizedText(yes.gameObject(), "Label", "REVIEW_YES", {0.5f, 0.5f}, {0, 0}, {620, 130}, 58,
                         Color::White, true)
        .wrap = false;

    // Spans 45 to 145 above the card's bottom, leaving 30 units to the larger button over it.
    Image& no = Props::Picture(cardObject, "RatingNoButton", "RoundedRect", {0.5f, 0}, {0, 95}, {460, 100},
                               Color::Hex(0xF3EEF9), true);
    Button& noButton = MakeButton(no);
    Props::LocalizedText(no.gameObject(), "Label", "REVIEW_NO", {0.5f, 0.5f}, {0, 0}, {420, 90}, 44,
                         Props::Ink.WithAlpha(0.75f))
        .wrap = false;

    auto& controller = dialog.AddComponent<RatingDialogController>();
    controller.yesButton = yes.gameObject();
    controller.noButton = no.gameObject();
    // The click handlers capture this Ref by value and test it before use, so a click that arrives
    // after the controller is gone does nothing.
    Ref<RatingDialogController> ref = controller;
    // AddTo ties the subscription to the dialog's lifetime, so it ends when the dialog is
    // destroyed.
    yesButton.OnClickAsObservable()
        .Subscribe([ref] {
            if (ref) {
                ref->OnYes();
            }
        })
        .AddTo(dialog);
    noButton.OnClickAsObservable()
        .Subscribe([ref] {
            if (ref) {
                ref->OnNo();
            }
        })
        .AddTo(dialog);
}

// Fades in, holds, fades out over 1.8 s while popping up a little.
std::shared_ptr<const AnimatorController> ToastController() {
    // Built on the first call and then shared by every toast; the pointer is to const, so one
    // toast cannot alter the clip of another.
    static const auto controller = [] {
        auto clip = std::make_shared<AnimationClip>("NoRewardVideoShow");
        // The alpha keys reach ToastFade: in by 0.25 s, held for 1.15 s, out during the last 0.4
        // s. The scale keys find their target by the name "Card", so renaming that picture in
        // BuildToast would stop the pop.
        clip->AddFloatKey("", "alpha", 0.0f, 0.0f)
            .AddFloatKey("", "alpha", 0.25f, 1.0f)
            .AddFloatKey("", "alpha", 1.4f, 1.0f)
            .AddFloatKey("", "alpha", 1.8f, 0.0f)
            .AddScaleKey("Card", 0.0f, Vector3{0.85f})
            .AddScaleKey("Card", 0.25f, Vector3{1.0f})
            .AddScaleKey("Card", 1.8f, Vector3{1.0f});
        auto ctrl = std::make_shared<AnimatorController>("NoRewardVideo");
        ctrl->AddState("Show", clip);
        return std::shared_ptr<const AnimatorController>(ctrl);
    }();
    return controller;
}

// With a parent the toast becomes an element under it; with null it gets a canvas of its own, so
// it can still be displayed.
GameObject& BuildToast(Transform* parent) {
    GameObject& toast = parent != nullptr
                            ? Engine::Ui::CreateElement("NoRewardVideoToast", parent->gameObject())
                            : Engine::Ui::CreateCanvas("NoRewardVideoToast");
    Stretch(toast);
    auto& group = toast.AddComponent<CanvasGroup>();
    // Matches the clip's first alpha key, so the toast does not flash at full strength before the
    // animator writes its first value.
    group.alpha = 0.0f;
    // The toast covers the whole parent, so without this it could swallow taps meant for what lies
    // beneath.
    group.blocksRaycasts = false;
    toast.AddComponent<ToastFade>();

    // Below the middle, above the tap-to-start cards and bottom controls even on short canvases.
    Image& card = Props::Picture(toast, "Card", "RoundedRect", {0.5f, 0.5f}, {0, -240}, {880, 150},
                                 Props::Ink.WithAlpha(0.92f), true);
    Props::Picture(card.gameObject(), "Icon", "IconVideo", {0, 0.5f}, {86, 0}, {80, 80}, Color::White);
    // Spans x 97 to 139, over the right part of the icon, which ends at 126.
    Props::Picture(card.gameObject(), "NoIcon", "Cross", {0, 0.5f}, {118, -26}, {42, 42}, Props::Rose);
    // Its box starts right of the crossed video icon (which ends 139 units in).
    Props::LocalizedText(card.gameObject(), "Label", "NO_REWARD_VIDEO", {0.5f, 0.5f}, {80, 0}, {680, 130}, 46,
                         Color::White, true)
        .wrap = false;

    auto& animator = toast.AddComponent<Animator>();
    animator.applyRootMotion = false;
    animator.SetController(ToastController());
    toast.AddComponent<NoRewardVideoMessage>();
    return toast;
}

void BuildNoRewardVideoMessage(GameObject& canvas) {
    GameObject& holder = Engine::Ui::CreateElement("NoRewardVideoMessage", canvas);
    Stretch(holder);
    auto& util = holder.AddComponent<NoRewardVideoMessageUtil>();
    // Hands over a function that builds a toast, not a finished one, so each copy starts with
    // fresh components and alpha 0.
    util.messageTemplate = {"NoRewardVideoToast", [](Transform* parent) -> GameObject& {
                                return BuildToast(parent);
                            }};
    util.messageParent = holder.transform();
}

} // namespace

void BuildPersistentDialogs() {
    // Inactive objects count too, so a canvas that was switched off is not built a second time.
    if (World::FindIncludingInactive(PersistentDialogsName) != nullptr) {
        return;
    }
    // Stays open until the function returns, so it covers the canvas and both dialogs.
    World::BuildScope scope;
    GameObject& canvas = Engine::Ui::CreateCanvas(PersistentDialogsName);
    canvas.GetComponent<Canvas>()->sortingOrder = DialogSortingOrder;
    // Applied to the canvas before its children exist; they are created under it and so persist
    // with it.
    World::DontDestroyOnLoad(canvas);
    BuildRatingDialog(canvas);
    BuildNoRewardVideoMessage(canvas);
}

} // namespace Velmora::Content::Ui
