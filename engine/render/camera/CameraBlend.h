#pragma once
// How the brain moves from one virtual camera to the next: a cut, or an eased blend of
// position, rotation and field of view over a duration in seconds.
//
//   brain.defaultBlend = CameraBlend::Eased(Ease::InOutQuad, 1.0f);
//   brain.customBlends.push_back({"Overview", "CloseUp", CameraBlend::Cut()});
//   brain.customBlends.push_back({"", "Arrival", CameraBlend::Eased(Ease::Linear, 0.5f)}); // from any

#include "engine/tween/Ease.h"

#include <string>

namespace Engine {

struct CameraBlend {
    Ease ease = Ease::InOutSine;
    float duration = 2.0f; // seconds; 0 or less is a cut

    [[nodiscard]] static CameraBlend Cut() { return {Ease::Linear, 0.0f}; }
    [[nodiscard]] static CameraBlend Eased(Ease ease, float seconds) { return {ease, seconds}; }
    [[nodiscard]] bool IsCut() const { return duration <= 0.0f; }
};

// A blend for one pair of cameras, by object name; an empty name matches any camera. The most
// specific rule wins: both names, then the destination, then the source.
struct CameraBlendRule {
    std::string from;
    std::string to;
    CameraBlend blend;
};

} // namespace Engine
