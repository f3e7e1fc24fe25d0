/*
 * Builds the pieces of a chat scene: a speech balloon that sizes itself to its text, a one-line
 * pill for the scene's purpose, and lettered reply buttons with hidden right and wrong marks. Each
 * builder creates its objects under the given parent and returns the piece. For balloons and
 * replies that is a game component whose references are filled in here, so renaming or reparenting
 * a child does not break them.
 */
#include "Conversation.h"

#include "content/scenes/Props.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

#include <iterator>

namespace Velmora::Content::Ui {

using namespace Engine;

namespace {

constexpr Color GoodGreen = Color::Hex(0x4FBF7A);
constexpr Color BadRed = Color::Hex(0xF0607A);
// Reply badges cycle through these by index.
constexpr Color BadgeColors[] = {Color::Hex(0xFF8FB1), Color::Hex(0x8FB8FF), Color::Hex(0xFFC36B),
                                 Color::Hex(0xA98BEA)};

} // namespace

// Two nested objects split the work: the root holds the position and style.maxWidth, while the
// inner balloon is resized by its fitter.
Game::MessageBalloon& BuildMessageBalloon(GameObject& parent, const std::string& name,
                                          const BalloonStyle& style) {
    GameObject& root = Engine::Ui::CreateElement(name, parent);
    auto* rootRect = root.GetComponent<RectTransform>();
    rootRect->anchorMin = rootRect->anchorMax = style.anchor;
    rootRect->pivot = {style.pivotX, 1.0f};
    rootRect->sizeDelta = {style.maxWidth, 200};
    rootRect->SetAnchoredPosition(style.position);

    GameObject& balloon = Engine::Ui::CreateElement("Balloon", root);
    auto* rect = balloon.GetComponent<RectTransform>();
    // Anchor and pivot share pivotX and the top edge, so the balloon grows downwards and away from
    // a fixed side: 0 keeps its left edge in place, 1 its right, 0.5 its middle.
    rect->anchorMin = rect->anchorMax = {style.pivotX, 1.0f};
    rect->pivot = {style.pivotX, 1.0f};
    // Only a starting size; the fitter replaces it with the preferred size of the text plus
    // padding.
    rect->sizeDelta = {200, 120};
    rect->SetAnchoredPosition({0, 0});
    auto& picture = balloon.AddComponent<Image>();
    picture.sprite = Sprites::Get("RoundedRect");
    picture.type = Image::Type::Sliced;
    picture.color = style.fill;
    picture.raycastTarget = false;
    auto& group = balloon.AddComponent<HorizontalLayoutGroup>();
    group.padding = {46, 46, 30, 34};
    group.childAlignment = TextAnchor::MiddleCenter;
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.childForceExpandWidth = true;
    group.childForceExpandHeight = true;
    auto& fitter = balloon.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    GameObject& text = Engine::Ui::CreateElement("Label", balloon);
    auto& label = text.AddComponent<Label>();
    label.font = Fonts::Bold();
    label.fontSize = style.fontSize;
    label.color = style.ink;
    label.alignment = TextAnchor::MiddleCenter;
    label.wrap = true;
    label.lineSpacing = 1.05f;
    label.raycastTarget = false;

    // A tail of 0 means none, 2 puts it in the middle, a negative value near the left end and
    // other values near the right. Its centre lies 6 below the edge, so its top corner reaches 38
    // - 6 = 32 units up, within the 34 of bottom padding.
    if (style.tail != 0) {
        // A small diamond half tucked under the balloon's lower edge, pointing at the speaker; its
        // top corner (38 units above its centre) stays inside the bottom padding, clear of the text.
        const float x = style.tail == 2 ? 0.5f : style.tail < 0 ? 0.18f : 0.82f;
        Image& tail = Props::Picture(balloon, "Tail", "RoundedRect", {x, 0}, {0, -6}, {54, 54}, style.fill);
        tail.transform().SetLocalEulerAngles({0, 0, 45});
        // Without this the layout group would place the diamond in a row beside the label and
        // count it in the balloon's width.
        tail.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    }

    auto& component = root.AddComponent<Game::MessageBalloon>();
    component.label = label;
    component.balloonSizeFitter = fitter;
    return component;
}

GameObject& BuildPurposePill(GameObject& parent, const std::string& key) {
    Image& pill = Props::Picture(parent, "PurposeUI", "RoundedRect", {0.5f, 1}, {0, -345}, {860, 110},
                                 Color::White.WithAlpha(0.82f), true);
    Label& label = Props::LocalizedText(pill.gameObject(), "Label", key, {0.5f, 0.5f}, {0, 0}, {800, 100}, 56,
                                        Props::Ink, true);
    Props::FitOneLine(label);
    return pill.gameObject();
}

Game::MessageButton& BuildMessageButton(GameObject& parent, const std::string& name, int index,
                                        Vector2 position, Vector2 size) {
    Image& pill = Props::Picture(parent, name, "RoundedRect", {0.5f, 0}, position, size,
                                 Color::White.WithAlpha(0.96f), true);
    pill.raycastTarget = true;
    auto& button = pill.gameObject().AddComponent<Button>();
    // Answered replies stay solid, only a shade greyer, so the marks read over any background.
    button.disabledColor = Color::Hex(0xE9E4EE);

    // Colours repeat after four replies and letters after 26: index 5 gets the second colour and
    // the letter F. The index is expected to start at 0, since a negative one would give a
    // character before 'A'.
    const Color badgeColor = BadgeColors[static_cast<std::size_t>(index) % std::size(BadgeColors)];
    Image& badge =
        Props::Picture(pill.gameObject(), "Badge", "Circle", {0, 0.5f}, {76, 0}, {96, 96}, badgeColor);
    const std::string letter(1, static_cast<char>('A' + index % 26));
    Props::Text(badge.gameObject(), "Letter", {0.5f, 0.5f}, {0, 2}, {96, 96}, 56, Color::White, true)
        .SetText(letter);

    // Reserves 140 units on the left, where the badge ends at 76 + 48 = 124, and 130 on the right,
    // where the wider mark begins 120 from the edge. A 900-wide reply leaves a 630-wide label
    // centred at 455, so size.x must stay well above 270.
    const float labelWidth = size.x - 140.0f - 130.0f;
    Label& label = Props::Text(pill.gameObject(), "Label", {0, 0.5f}, {140.0f + labelWidth * 0.5f, 0},
                               {labelWidth, size.y - 20.0f}, 44, Props::Ink, true);
    label.wrap = true;

    // Right and wrong differ by shape as well as colour: a check in a circle, a cross in a square.
    Image& good =
        Props::Picture(pill.gameObject(), "Good", "Circle", {1, 0.5f}, {-70, 0}, {100, 100}, GoodGreen);
    Props::Picture(good.gameObject(), "Check", "Check", {0.5f, 0.5f}, {0, 0}, {70, 70}, Color::White);
    Image& bad =
        Props::Picture(pill.gameObject(), "Bad", "RoundedRect", {1, 0.5f}, {-70, 0}, {96, 96}, BadRed, true);
    Props::Picture(bad.gameObject(), "Cross", "Cross", {0.5f, 0.5f}, {0, 0}, {64, 64}, Color::White);
    // The check and cross are children of these shapes, so one switch hides or shows a whole mark.
    // Both share the same spot, so at most one should be shown.
    good.gameObject().SetActive(false);
    bad.gameObject().SetActive(false);

    auto& reply = pill.gameObject().AddComponent<Game::MessageButton>();
    reply.button = button;
    reply.label = label;
    reply.good = good.gameObject();
    reply.bad = bad.gameObject();
    // The upper limit matches the size the label was built with, so change the two together.
    reply.maxFontSize = 44.0f;
    reply.minFontSize = 28.0f;
    return reply;
}

} // namespace Velmora::Content::Ui
