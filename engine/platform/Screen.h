#pragma once
// The screen as the game sees it: size in pixels and the safe area (the part not covered by
// notches or system bars). Screen coordinates have their origin at the bottom-left corner.
// Backends set the values when the window opens or resizes; headless runs keep the portrait
// reference size 1080 x 1920 with the whole screen safe.
//
//   float top = Screen::SafeArea().y + Screen::SafeArea().height;

namespace Engine {

// A rectangle in screen pixels; (x, y) is its bottom-left corner.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Distances in pixels from each screen edge that notches and system bars cover.
struct ScreenInsets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

class Screen {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    [[nodiscard]] static int Width();
    [[nodiscard]] static int Height();
    // Until a backend sets one explicitly, the safe area is the whole screen less the safe insets
    // (none by default) and follows SetSize.
    [[nodiscard]] static ScreenRect SafeArea();

    // Sizes must be positive; throws std::invalid_argument otherwise.
    static void SetSize(int width, int height);
    static void SetSafeArea(ScreenRect area);
    // Insets that follow the size (a simulated notched phone); negative ones throw
    // std::invalid_argument. An explicit SetSafeArea wins over them.
    static void SetSafeInsets(ScreenInsets insets);

    static void Reset();
};

} // namespace Engine
