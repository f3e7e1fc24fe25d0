#include "Screen.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {
struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    std::optional<ScreenRect> safeArea;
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
    return {0, 0, static_cast<float>(state.width), static_cast<float>(state.height)};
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
    State().safeArea = area;
}

void Screen::Reset() {
    State() = ScreenState{};
}

} // namespace Engine
