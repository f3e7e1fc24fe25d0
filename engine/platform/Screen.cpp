/*
 * Keeps the screen size and works out the usable area from it. The values sit in one
 * function-local static that the setters change and the getters read afresh, so a new size or new
 * insets count from the next call. SafeArea returns an explicit rectangle if one is stored and
 * otherwise subtracts the insets from the current size.
 */
#include "Screen.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {
struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    std::optional<ScreenRect> safeArea;
    ScreenInsets insets;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
} // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}

ScreenRect Screen::SafeArea() {
    const ScreenState& state = State();
    if (state.safeArea) {
        return *state.safeArea;
    }
    // Insets larger than the screen leave a one-pixel area rather than a negative one.
    const ScreenInsets& in = state.insets;
    const float width = std::max(1.0f, static_cast<float>(state.width) - in.left - in.right);
    const float height = std::max(1.0f, static_cast<float>(state.height) - in.top - in.bottom);
    // The corner stays on the screen too: with a width of 1080 and a left inset of 2000, x is 1079
    // and the width 1.
    return {std::min(in.left, static_cast<float>(state.width) - 1.0f),
            std::min(in.bottom, static_cast<float>(state.height) - 1.0f), width, height};
}

void Screen::SetSafeInsets(ScreenInsets insets) {
    if (insets.left < 0 || insets.top < 0 || insets.right < 0 || insets.bottom < 0) {
        throw std::invalid_argument("Screen::SetSafeInsets: insets must not be negative");
    }
    State().insets = insets;
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("Screen::SetSize: size must be positive, got " + std::to_string(width) +
                                    " x " + std::to_string(height));
    }
    State().width = width;
    State().height = height;
}

void Screen::SetSafeArea(ScreenRect area) {
    // The rectangle is stored as given and outlasts SetSize; only Reset brings the inset
    // calculation back.
    State().safeArea = area;
}

void Screen::Reset() {
    State() = ScreenState{};
}

} // namespace Engine
