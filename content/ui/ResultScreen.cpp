#include "ResultScreen.h"

#include "content/scenes/Props.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/flow/SceneButtons.h"
#include "game/result/MoneyCounter.h"
#include "game/result/MoneyGetEffectController.h"
#include "game/result/ResultObjectController.h"
#include "game/result/ResultObjectController_Relation.h"
#include "game/result/ResultTexts.h"
#include "game/result/ScoreMultiplyText.h"

#include <array>
#include <memory>
#include <string>

namespace Velmora::Content::Ui {

using namespace Engine;
using Props::Ink;
using Props::Rose;

namespace {

// Nearly opaque: the level underneath (a placeholder's card, a busy set) must not read through.
constexpr Color Veil = Color::Hex(0xFCE4EF, 0.98f);
constexpr Color Card = Color::Hex(0xFFFBFD);
constexpr Color Lilac = Color::Hex(0xB9A6F0);
constexpr Color Sky = Color::Hex(0x8FD3F4);
constexpr Color Mint = Color::Hex(0x8EE3B5);
constexpr Color Gold = Color::Hex(0xFFCF5C);
constexpr Color Leaf = Color::Hex(0x4DC488);
constexpr Color Plum = Color::Hex(0x9B7BE6);
constexpr Color Shade = Color::Hex(0x5B4A78, 0.12f);

constexpr float PageWidth = 1000.0f; // how far the pages slide on "next_page"
constexpr float GaugeWidth = 660.0f;
constexpr Vector2 ClaimPosition{0, -610};
constexpr float GaugeY = -420.0f;

RectTransform& Rect(GameObject& go) {
    return *go.GetComponent<RectTransform>();
}

GameObject& Element(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& go = Engine::Ui::CreateElement(name, parent);
    RectTransform& rt = Rect(go);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return go;
}

GameObject& Stretched(GameObject& parent, const std::string& name) {
    GameObject& go = Engine::Ui::CreateElement(name, parent);
    Rect(go).Stretch();
    return go;
}

// A rounded panel with a soft drop shadow under it.
Image& Panel(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
             const Color& color) {
    Props::Picture(parent, name + "Shadow", "RoundedRect", {0.5f, 0.5f}, position + Vector2{0, -12}, size,
                   Shade, true);
    return Props::Picture(parent, name, "RoundedRect", {0.5f, 0.5f}, position, size, color, true);
}

Label& Bold(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, float fontSize,
            const Color& color) {
    Label& label = Props::Text(parent, name, {0.5f, 0.5f}, position, size, fontSize, color, true);
    label.wrap = false;
    return label;
}

Label& Localized(GameObject& parent, const std::string& name, const std::string& key, Vector2 position,
                 Vector2 size, float fontSize, const Color& color) {
    Label& label =
        Props::LocalizedText(parent, name, key, {0.5f, 0.5f}, position, size, fontSize, color, true);
    label.wrap = false;
    return label;
}

// The page slide: the first page leaves to the left while the second comes in from the right.
std::shared_ptr<const AnimatorController> PageTransition() {
    auto slide = std::make_shared<AnimationClip>("NextPage");
    slide->SetInterpolation(Interpolation::Smooth);
    slide->AddPositionKey("FirstPage", 0.0f, {0, 0, 0})
        .AddPositionKey("FirstPage", 0.45f, {-PageWidth, 0, 0})
        .AddPositionKey("SecondPage", 0.0f, {PageWidth, 0, 0})
        .AddPositionKey("SecondPage", 0.45f, {0, 0, 0})
        .AddScaleKey("SecondPage", 0.0f, {0.85f, 0.85f, 1})
        .AddScaleKey("SecondPage", 0.35f, {1.04f, 1.04f, 1})
        .AddScaleKey("SecondPage", 0.5f, {1, 1, 1});
    auto controller = std::make_shared<AnimatorController>("ResultPages");
    controller->AddTrigger("next_page");
    controller->AddState("First", nullptr);
    controller->AddState("Second", slide);
    controller->AddTransition("First", "Second").When("next_page").SetDuration(0.0f);
    return controller;
}

Velmora::MoneyCounter& BuildCoinCounter(GameObject& root) {
    Image& pill = Props::Picture(root, "CoinCounter", "RoundedRect", {1, 1}, {-200, -172}, {330, 116},
                                 Color::White.WithAlpha(0.96f), true);
    Image& coin =
        Props::Picture(pill.gameObject(), "CoinIcon", "Coin", {0, 0.5f}, {62, 0}, {96, 96}, Color::White);
    Label& label =
        Props::Text(pill.gameObject(), "CoinLabel", {0.5f, 0.5f}, {40, 0}, {210, 100}, 60, Ink, true);
    label.alignment = TextAnchor::MiddleRight;
    label.wrap = false;
    auto& counter = pill.gameObject().AddComponent<Velmora::MoneyCounter>();
    counter.coinLabel = label;
    counter.locater = coin.transform();
    return counter;
}

// The banner shared by both variants: the cleared level and a ribbon.
void BuildHeader(GameObject& root) {
    Props::Picture(root, "Glow", "SoftParticle", {0.5f, 0.5f}, {0, 560}, {1100, 600},
                   Color::White.WithAlpha(0.85f));
    for (int side : {-1, 1}) {
        const auto s = static_cast<float>(side);
        Image& big = Props::Picture(root, side < 0 ? "StarLeft" : "StarRight", "Star", {0.5f, 0.5f},
                                    {s * 400, 620}, {120, 120}, Gold);
        big.transform().SetLocalEulerAngles({0, 0, s * -14});
        Props::Picture(root, side < 0 ? "HeartLeft" : "HeartRight", "Heart", {0.5f, 0.5f}, {s * 320, 500},
                       {70, 70}, Rose.WithAlpha(0.8f));
    }
    // Narrow enough to stay clear of the coin counter at the top right on shorter canvases (wider
    // screens, notched phones).
    Label& level = Bold(root, "ClearLevel", {0, 615}, {340, 150}, 120, Rose);
    level.gameObject().AddComponent<Game::ClearLevelUI>();
    Image& ribbon =
        Props::Picture(root, "Ribbon", "RoundedRect", {0.5f, 0.5f}, {0, 495}, {520, 104}, Rose, true);
    Localized(ribbon.gameObject(), "Cleared", "RESULT_CLEARED", {0, 0}, {500, 100}, 62, Color::White);
}

// The coin reward chip ("10") and the VIP mark beside it.
void BuildRewardChip(GameObject& variant, Result::ResultObjectController& ctrl) {
    Image& chip = Props::Picture(variant, "RewardChip", "RoundedRect", {0.5f, 0.5f}, {0, 390}, {250, 92},
                                 Color::White, true);
    Props::Picture(chip.gameObject(), "Coin", "Coin", {0, 0.5f}, {52, 0}, {70, 70}, Color::White);
    Label& coins = Bold(chip.gameObject(), "CoinText", {30, 0}, {150, 84}, 54, Ink);
    coins.SetText("10");
    ctrl.coinText = coins;

    Image& bonus =
        Props::Picture(variant, "BonusText", "RoundedRect", {0.5f, 0.5f}, {235, 410}, {220, 80}, Gold, true);
    bonus.transform().SetLocalEulerAngles({0, 0, -12});
    Localized(bonus.gameObject(), "Label", "RESULT_BONUS", {0, 0}, {210, 76}, 44, Color::White);
    bonus.gameObject().SetActive(false);
    ctrl.bonusText = bonus.gameObject();
}

// The gift gauge: the gift skin's picture filling up from the bottom, and its percentage.
void BuildGiftPage(GameObject& page, Result::ResultObjectController& ctrl) {
    Localized(page, "GiftTitle", "RESULT_NEXT_GIFT", {0, 210}, {800, 90}, 60, Ink);
    Props::Picture(page, "GiftHalo", "Circle", {0.5f, 0.5f}, {0, 0}, {330, 330}, Color::Hex(0xFFE7F0));
    // The gift skin's own gauge picture replaces this when the screen opens.
    const char* gauge = "GiftBox";
    Image& base = Props::Picture(page, "SkinBase", gauge, {0.5f, 0.5f}, {0, 0}, {280, 280},
                                 Color::Hex(0x5B4A78, 0.22f));
    base.preserveAspect = true;
    Image& fill = Props::Picture(page, "SkinFill", gauge, {0.5f, 0.5f}, {0, 0}, {280, 280}, Color::White);
    fill.preserveAspect = true;
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Vertical;
    fill.fillOrigin = Image::Bottom;
    fill.fillAmount = 0.0f;
    Image& pill =
        Props::Picture(page, "PercentPill", "RoundedRect", {0.5f, 0.5f}, {0, -200}, {250, 92}, Rose, true);
    Label& percent = Bold(pill.gameObject(), "Percent", {0, 0}, {240, 88}, 56, Color::White);
    percent.SetText("0 %");
    ctrl.skinBaseImage = base;
    ctrl.skinFillImage = fill;
    ctrl.currentGiftPercentText = percent;
}

// The relationship: stage number and name, the couple's icons around the slider, and the video
// button that adds one step.
void BuildRelationPage(GameObject& page, Result::ResultObjectController& ctrl) {
    Image& heart = Props::Picture(page, "StageHeart", "Heart", {0.5f, 0.5f}, {0, 180}, {150, 150}, Rose);
    Label& stage = Bold(heart.gameObject(), "RelationLevel", {0, 4}, {140, 110}, 64, Color::White);
    stage.SetText("1");
    Label& name = Bold(page, "RelationName", {0, 68}, {520, 90}, 58, Ink); // between the couple's icons
    ctrl.relationLevelText = stage;
    ctrl.relationNameText = name;

    GameObject& sliderGo = Element(page, "RelationGauge", {0, -30}, {500, 64});
    auto& frame = sliderGo.AddComponent<Image>();
    frame.sprite = Sprites::Get("GaugeFrame");
    frame.type = Image::Type::Sliced;
    frame.color = Color::Hex(0xF1E4F6);
    frame.raycastTarget = false;
    GameObject& area = Stretched(sliderGo, "FillArea");
    Rect(area).SetOffsetMin({8, 8});
    Rect(area).SetOffsetMax({-8, -8});
    GameObject& fillGo = Stretched(area, "Fill");
    auto& fill = fillGo.AddComponent<Image>();
    fill.sprite = Sprites::Get("GaugeFill");
    fill.type = Image::Type::Sliced;
    fill.color = Rose;
    fill.raycastTarget = false;
    auto& slider = sliderGo.AddComponent<Slider>();
    slider.fillRect = Rect(fillGo);
    slider.interactable = false;
    slider.SetValueWithoutNotify(0.0f);
    ctrl.relationGauge = slider;

    // The portraits are drawn in their own colours: a tint would turn the skin grey, so the
    // boy's blue and the girl's pink are badges behind them.
    Props::Picture(page, "BoyBadge", "Circle", {0.5f, 0.5f}, {-330, -30}, {142, 142}, Color::Hex(0x9CC7F2));
    Props::Picture(page, "GirlBadge", "Circle", {0.5f, 0.5f}, {330, -30}, {142, 142}, Color::Hex(0xF7A8C4));
    Image& boy =
        Props::Picture(page, "BoyIcon", "Circle", {0.5f, 0.5f}, {-330, -30}, {130, 130}, Color::White);
    Image& girl =
        Props::Picture(page, "GirlIcon", "Circle", {0.5f, 0.5f}, {330, -30}, {130, 130}, Color::White);
    boy.preserveAspect = true;
    girl.preserveAspect = true;
    ctrl.boyIcon = boy;
    ctrl.girlIcon = girl;

    // A secondary choice beside the claim: an outlined pill in the page's colours, not a second
    // filled button competing with it.
    Image& button = Props::Picture(page, "RelationRewardButton", "RoundedRect", {0.5f, 0.5f}, {0, -145},
                                   {420, 104}, Color::Hex(0xF6F0FF), true);
    button.raycastTarget = true;
    Props::Picture(button.gameObject(), "Outline", "GaugeFrame", {0.5f, 0.5f}, {0, 0}, {420, 104},
                   Plum.WithAlpha(0.85f), true);
    // The icon and the label centred together with a gap between them, so the text never runs
    // onto the icon nor hugs the outline, however long the word is in the language.
    GameObject& content = Stretched(button.gameObject(), "Content");
    auto& row = content.AddComponent<HorizontalLayoutGroup>();
    row.childAlignment = TextAnchor::MiddleCenter;
    row.spacing = 22;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    Image& video = Props::Picture(content, "Video", "IconVideo", {0.5f, 0.5f}, {0, 0}, {56, 56}, Plum);
    video.gameObject().AddComponent<LayoutElement>().preferredWidth = 56;
    Localized(content, "Label", "RESULT_RELATION_BOOST", {0, 0}, {300, 96}, 48, Plum);
    ctrl.relationRewardButton = button.gameObject().AddComponent<Button>();
}

// The card with the two pages side by side behind a rounded mask, and the slide between them.
// relationFirst puts the relationship on the first page (and the tap-to-continue label on it).
void BuildPages(GameObject& variant, Result::ResultObjectController& ctrl, bool relationFirst) {
    Image& card = Panel(variant, "Card", {0, 30}, {920, 600}, Card);
    GameObject& pages = Stretched(card.gameObject(), "Pages");
    Rect(pages).SetOffsetMin({10, 10});
    Rect(pages).SetOffsetMax({-10, -10});
    auto& clip = pages.AddComponent<Image>();
    clip.sprite = Sprites::Get("RoundedRect");
    clip.type = Image::Type::Sliced;
    clip.raycastTarget = false;
    pages.AddComponent<Mask>().showMaskGraphic = false;

    GameObject& first = Stretched(pages, "FirstPage");
    GameObject& second = Stretched(pages, "SecondPage");
    Rect(second).SetAnchoredPosition({PageWidth, 0});
    if (relationFirst) {
        BuildRelationPage(first, ctrl);
        GameObject& giftRoot = Stretched(second, "GiftGaugeRoot");
        BuildGiftPage(giftRoot, ctrl);
        if (auto* relation = dynamic_cast<Result::ResultObjectController_Relation*>(&ctrl)) {
            relation->giftGaugeRoot = giftRoot;
        }
    } else {
        BuildGiftPage(first, ctrl);
        BuildRelationPage(second, ctrl);
    }
    ctrl.firstPageRoot = first;
    ctrl.secondPageRoot = second;

    auto& animator = pages.AddComponent<Animator>();
    animator.applyRootMotion = false;
    animator.SetController(PageTransition());
    ctrl.transitionAnimator = animator;
}

// The multiplier gauge: seven bands x3 x4 x5 x6 x5 x4 x3 whose edges sit at the zone limits,
// with the arrow swinging above them.
void BuildGauge(GameObject& variant, Result::ResultObjectController& ctrl) {
    Panel(variant, "GaugeFrame", {0, GaugeY}, {GaugeWidth + 28, 128}, Color::White);
    GameObject& gauge = Element(variant, "Gauge", {0, GaugeY}, {GaugeWidth, 100});
    auto& shape = gauge.AddComponent<Image>();
    shape.sprite = Sprites::Get("RoundedRect");
    shape.type = Image::Type::Sliced;
    shape.raycastTarget = false;
    gauge.AddComponent<Mask>().showMaskGraphic = false;

    const auto& limits = Result::ResultObjectController::GaugePositions;
    const float half = GaugeWidth * 0.5f;
    const std::array<float, 5> edges{0, static_cast<float>(limits[0]), static_cast<float>(limits[1]),
                                     static_cast<float>(limits[2]), half};
    const std::array<Color, 4> colours{Gold, Mint, Sky, Lilac};
    for (int zone = 0; zone < 4; ++zone) {
        const float inner = edges[static_cast<std::size_t>(zone)];
        const float outer = edges[static_cast<std::size_t>(zone) + 1];
        for (int side : {-1, 1}) {
            if (zone == 0 && side > 0) {
                continue; // the centre band spans both sides
            }
            const float width = zone == 0 ? 2 * outer : outer - inner;
            const float x = zone == 0 ? 0 : static_cast<float>(side) * (inner + outer) * 0.5f;
            const std::string name = "Zone" + std::to_string(zone) + (side < 0 ? "L" : "R");
            Image& band = Props::Picture(gauge, name, "RoundedRect", {0.5f, 0.5f}, {x, 0}, {width + 1, 100},
                                         colours[static_cast<std::size_t>(zone)]);
            band.sprite = nullptr; // plain colour: the gauge's mask rounds the ends
            Label& label =
                Bold(band.gameObject(), "Multiplier", {0, 0}, {width, 90}, zone == 0 ? 58 : 42, Color::White);
            label.gameObject().AddComponent<ScoreMultiplyText>().reduceNum = zone;
        }
    }

    // The arrow hangs above the bar, pointing down at it, outside the bar's mask. It shares the
    // gauge's parent and centre x, so its local x is measured from the gauge centre.
    GameObject& arrowGo = Element(variant, "GaugeArrow", {0, GaugeY + 84}, {86, 86});
    auto& arrowImage = arrowGo.AddComponent<Image>();
    arrowImage.sprite = Sprites::Get("Arrow");
    arrowImage.color = Ink;
    arrowImage.raycastTarget = false;
    arrowGo.transform().SetLocalEulerAngles({0, 0, -90});
    ctrl.gaugeImageRect = Rect(gauge);
    ctrl.gaugeArrowImage = Rect(arrowGo);
}

void BuildChoices(GameObject& variant, Result::ResultObjectController& ctrl) {
    // A pressable slab: the darker base carries the button, its lighter face the content.
    Image& claim = Props::Picture(variant, "ClaimButton", "RoundedRect", {0.5f, 0.5f}, ClaimPosition,
                                  {620, 178}, Color::Hex(0x35A66A), true);
    claim.raycastTarget = true;
    Image& face = Props::Picture(claim.gameObject(), "Face", "RoundedRect", {0.5f, 0.5f}, {0, 6}, {620, 166},
                                 Leaf, true);
    // The icon and the amount stay centred together whether or not the icon shows.
    auto& row = face.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.childAlignment = TextAnchor::MiddleCenter;
    row.spacing = 22;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    Image& icon = Props::Picture(face.gameObject(), "ClaimMovieIcon", "IconVideo", {0.5f, 0.5f}, {0, 0},
                                 {88, 88}, Color::White);
    icon.gameObject().AddComponent<LayoutElement>().preferredWidth = 88;
    Label& text = Bold(face.gameObject(), "ClaimText", {0, 0}, {460, 150}, 76, Color::White);
    auto& button = claim.gameObject().AddComponent<Button>();
    button.targetGraphic = face;
    ctrl.claimButton = button;
    ctrl.claimMovieIcon = icon.gameObject();
    ctrl.claimText = text;

    // A plain text link under the claim, coming in a moment after the screen offers it, so the
    // claim is read first.
    Label& noThanks = Localized(variant, "NoThanksText", std::string(Result::NoThanksKey), {0, -790},
                                {520, 110}, 46, Ink.WithAlpha(0.6f));
    noThanks.font = Fonts::Regular();
    noThanks.raycastTarget = true;
    Props::FadeInWhenShown(noThanks, 1.0f, 0.5f);
    ctrl.noThanksText = noThanks;
}

Prefab BillPrefab() {
    return Prefab{"ResultBill", [](Transform* parent) -> GameObject& {
                      GameObject& go = parent != nullptr
                                           ? Engine::Ui::CreateElement("Bill", parent->gameObject())
                                           : World::CreateGameObject("Bill");
                      if (go.GetComponent<RectTransform>() == nullptr) {
                          go.AddComponent<RectTransform>();
                      }
                      Rect(go).sizeDelta = {84, 84};
                      auto& image = go.AddComponent<Image>();
                      image.sprite = Sprites::Get("Coin");
                      image.raycastTarget = false;
                      return go;
                  }};
}

void BuildMoneyEffect(GameObject& variant, Result::ResultObjectController& ctrl,
                      Velmora::MoneyCounter& counter) {
    GameObject& effectGo = Element(variant, "MoneyGetEffect", ClaimPosition, {10, 10});
    auto& effect = effectGo.AddComponent<MoneyGetEffectController>();
    Prefab prefab = BillPrefab();
    GameObject& bill = prefab.build(&effectGo.transform());
    bill.SetActive(false);
    effect.billPrefab = std::move(prefab);
    effect.billTemplate = bill.transform();
    effect.moneyCounter = counter;
    effect.billNum = 12;
    effect.radius = 230.0f;
    effect.explodeDuration = 0.45f;
    effect.adsorbDuration = 0.55f;
    ctrl.moneyGetEffect = effect;
}

template <class Controller>
Controller& BuildVariant(GameObject& root, const std::string& name, bool relationFirst,
                         Velmora::MoneyCounter& counter) {
    GameObject& variant = Stretched(root, name);
    variant.SetActive(false); // the controller wakes only the variant in use
    auto& ctrl = variant.AddComponent<Controller>();
    BuildRewardChip(variant, ctrl);
    BuildPages(variant, ctrl, relationFirst);
    BuildGauge(variant, ctrl);
    BuildChoices(variant, ctrl);
    BuildMoneyEffect(variant, ctrl, counter);
    return ctrl;
}

} // namespace

Result::ResultUIController& BuildResultScreen(GameObject& canvas) {
    GameObject& root = Engine::Ui::CreateElement("ResultUI", canvas);
    // Built inactive so that nothing under it wakes before the clear shows it.
    root.SetActive(false);
    Rect(root).Stretch();
    auto& veil = root.AddComponent<Image>();
    veil.color = Veil; // also keeps taps from reaching the play underneath
    veil.raycastTarget = true;

    BuildHeader(root);
    Velmora::MoneyCounter& counter = BuildCoinCounter(root);

    auto& giftFirst = BuildVariant<Result::ResultObjectController>(root, "ResultGiftFirst", false, counter);
    auto& relationFirst =
        BuildVariant<Result::ResultObjectController_Relation>(root, "ResultRelationFirst", true, counter);

    // The way on to the second page: a quiet caption with a chevron at the foot of the card, read
    // as turning the page rather than as a third button beside the claim and the video.
    Label& next = Localized(*relationFirst.firstPageRoot, "RelationNextLabel", "RELATION_TAP_TO_CONTINUE",
                            {0, -238}, {700, 64}, 38, Ink.WithAlpha(0.55f));
    next.font = Fonts::Regular();
    next.raycastTarget = true;
    Props::FadeInWhenShown(next, 0.3f, 0.4f);
    for (int i = 0; i < 2; ++i) {
        Props::Picture(next.gameObject(), "PageDot" + std::to_string(i), "Circle", {0.5f, 0},
                       {-14.0f + 28.0f * static_cast<float>(i), -6}, {14, 14},
                       i == 0 ? Rose : Ink.WithAlpha(0.25f));
    }
    relationFirst.relationNextLabel = next;

    auto& controller = root.AddComponent<Result::ResultUIController>();
    controller.objectCtrls = {giftFirst, relationFirst};
    return controller;
}

} // namespace Velmora::Content::Ui
