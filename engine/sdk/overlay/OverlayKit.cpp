/*
 * Builds overlay interfaces out of a few shared shapes. CreateRoot makes the canvas and its
 * backdrop, and the other builders hang elements below whatever parent they are given, each going
 * through Place for size and position. PillButton is itself composed of a Panel and a Text. The
 * kit keeps no list of what it built; only the two rounded sprites are held here, for the life of
 * the process.
 */
#include "OverlayKit.h"

#include "engine/core/World.h"
#include "engine/render/sprites/ProceduralSprites.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

#include <utility>

namespace Engine {
namespace {

// Drawn once per process: generated pictures never change, so they outlive world resets.
const SpritePtr& CardSprite() {
    static const SpritePtr sprite = ProceduralSprites::RoundedRect(192, 192, 56.0f, "OverlayCard");
    return sprite;
}

const SpritePtr& PillSprite() {
    static const SpritePtr sprite = ProceduralSprites::RoundedRect(160, 160, 64.0f, "OverlayPill");
    return sprite;
}

// Creates the element and hands back its RectTransform, from which the builders reach the object
// to add their component. The component is used without a check, so this relies on
// Ui::CreateElement supplying one.
RectTransform& Place(GameObject& parent, std::string name, Vector2 size, Vector2 position) {
    GameObject& go = Ui::CreateElement(std::move(name), parent);
    auto& rect = *go.GetComponent<RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

} // namespace

GameObject& OverlayKit::CreateRoot(std::string name) {
    GameObject& root = Ui::CreateCanvas(std::move(name));
    auto* canvas = root.GetComponent<Canvas>();
    canvas->sortingOrder = SortingOrder;
    // Full-screen overlays dim the whole screen, banner and notch included.
    canvas->keepClearOfSafeArea = false;
    canvas->keepClearOfBanner = false;
    World::DontDestroyOnLoad(root);
    // Created before the caller can add anything, so cards and panels come after the backdrop
    // among the root's children.
    GameObject& backdrop = Ui::CreateElement("Backdrop", root);
    backdrop.GetComponent<RectTransform>()->Stretch();
    auto& image = backdrop.AddComponent<Image>();
    image.color = Backdrop;
    image.raycastTarget = true;
    return root;
}

Image& OverlayKit::Panel(GameObject& parent, std::string name, Vector2 size, Vector2 position, Color color,
                         bool large) {
    auto& image = Place(parent, std::move(name), size, position).gameObject().AddComponent<Image>();
    image.sprite = large ? CardSprite() : PillSprite();
    // Slicing keeps the rounded corners at their own size while the middle stretches, so one
    // sprite serves panels of many sizes.
    image.type = Image::Type::Sliced;
    image.color = color;
    return image;
}

Label& OverlayKit::Text(GameObject& parent, std::string name, Vector2 size, Vector2 position,
                        std::string text, float fontSize, Color color, bool bold) {
    auto& label = Place(parent, std::move(name), size, position).gameObject().AddComponent<Label>();
    label.font = bold ? Fonts::Bold() : Fonts::Regular();
    // A size above MinTextSize may shrink down to it, such as 64 to 24. A size of 24 or less gets
    // a minimum of 0, so the minimum never exceeds the size itself.
    label.fontSize = fontSize;
    // Localized texts run longer than the English ones the cards were laid out for.
    label.minFontSize = fontSize > MinTextSize ? MinTextSize : 0.0f;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = color;
    label.raycastTarget = false;
    label.SetText(std::move(text));
    return label;
}

Button& OverlayKit::PillButton(GameObject& parent, std::string name, Vector2 size, Vector2 position,
                               std::string caption, Color color) {
    // The name goes to the background object, which also carries the Button, so a lookup by name
    // finds the object that is clicked. The caption is a child with its raycast off, so it does
    // not take the tap from the background. Its font follows the height: 130 high gives 46.8.
    Image& background = Panel(parent, std::move(name), size, position, color, false);
    GameObject& go = background.gameObject();
    auto& button = go.AddComponent<Button>();
    button.targetGraphic = background;
    (void)Text(go, "Caption", size, {0, 0}, std::move(caption), size.y * 0.36f, Ink, true);
    return button;
}

Image& OverlayKit::Icon(GameObject& parent, std::string name, const char* sprite, Vector2 size,
                        Vector2 position, Color color) {
    auto& image = Place(parent, std::move(name), size, position).gameObject().AddComponent<Image>();
    image.sprite = Sprites::Get(sprite);
    image.preserveAspect = true;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

} // namespace Engine
