#pragma once
// Where content sits inside a rectangle: text in a label, children in a layout group.

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0, 0.5 or 1 along an axis: horizontally from the left, vertically from the top.
[[nodiscard]] inline float AnchorFraction(TextAnchor anchor, int axis) {
    static constexpr float Steps[3] = {0.0f, 0.5f, 1.0f};
    const int i = static_cast<int>(anchor);
    return Steps[axis == 0 ? i % 3 : i / 3];
}

} // namespace Engine
