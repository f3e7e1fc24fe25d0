#pragma once
// OverlayKit: the building blocks and the look shared by the stand-in SDKs' overlays (the ad
// and the consent dialog). Not for game interfaces: the game's own look lives in content/.
//
//   GameObject& root = OverlayKit::CreateRoot("AdOverlay");   // full-screen, on top, survives loads
//   Image& card = OverlayKit::Panel(root, "Card", {900, 1300}, {0, 0}, OverlayKit::Cream);
//   Label& title = OverlayKit::Text(card.gameObject(), "Title", {800, 90}, {0, 560}, "Test ad", 64);
//   Button& ok = OverlayKit::PillButton(card.gameObject(), "Ok", {360, 130}, {0, -520}, "OK",
//                                       OverlayKit::Mint);
//
// Sizes and positions are canvas units of the 1080 x 1920 reference canvas, positions from the
// parent's centre. A root built here takes every tap on the screen (its dark backdrop is a
// raycast target above every game canvas), so nothing of the game reacts while it is up.

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <string>

namespace Engine {

class Button;
class Image;
class Label;

class OverlayKit {
public:
    // Far above any game canvas (the game's use single or double digits).
    static constexpr int SortingOrder = 30000;
    // Texts shrink to fit their box down to this size (canvas units), then wrap.
    static constexpr float MinTextSize = 24.0f;

    // Pastel palette: cream cards, dark plum text, mint / rose / lavender accents.
    static constexpr Color Backdrop = Color::Hex(0x2A1F3A, 0.74f);
    static constexpr Color Cream = Color::Hex(0xFFF8F1);
    static constexpr Color Ink = Color::Hex(0x3F3350);
    static constexpr Color SoftInk = Color::Hex(0x7A6C8C);
    static constexpr Color Mint = Color::Hex(0x8EDBC0);
    static constexpr Color Rose = Color::Hex(0xF7A8B8);
    static constexpr Color Lavender = Color::Hex(0xCBBDF2);
    static constexpr Color Peach = Color::Hex(0xFFD3B0);

    // A root canvas drawn above the game, moved to the scene that survives loads, with a
    // full-screen backdrop that takes the pointer.
    [[nodiscard]] static GameObject& CreateRoot(std::string name);
    // A rounded panel (nine-sliced, corners `large` or small) of that colour.
    static Image& Panel(GameObject& parent, std::string name, Vector2 size, Vector2 position, Color color,
                        bool large = true);
    // A centred, wrapping label that lets the pointer pass.
    static Label& Text(GameObject& parent, std::string name, Vector2 size, Vector2 position, std::string text,
                       float fontSize, Color color = Ink, bool bold = false);
    // A rounded button with a bold centred caption.
    static Button& PillButton(GameObject& parent, std::string name, Vector2 size, Vector2 position,
                              std::string caption, Color color);
    // A picture (a named sprite, tinted).
    static Image& Icon(GameObject& parent, std::string name, const char* sprite, Vector2 size,
                       Vector2 position, Color color);
};

} // namespace Engine
