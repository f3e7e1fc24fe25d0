#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress.
//
// Every curve returns exactly 0 at t = 0 and exactly 1 at t = 1, so a finished tween lands on
// its end value. Back and Elastic curves overshoot (values outside [0, 1] in between).
//
//   float k = Eases::Evaluate(Ease::OutBack, 0.5f);

#include <cstdint>

namespace Engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad, // the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Eases {
public:
    // t is clamped to [0, 1].
    [[nodiscard]] static float Evaluate(Ease ease, float t);
};

} // namespace Engine
