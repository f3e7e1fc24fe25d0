#pragma once
// Scene-wide lighting: ambient light and the soft rim that outlines shapes against the
// backdrop. Scenes set these when they build; Reset restores the pastel defaults.
//
//   RenderSettings::ambientLight = Color::Hex(0xB8B0D8);

#include "engine/math/Math.h"

namespace Engine {

class RenderSettings {
public:
    // Light that reaches every surface from all sides (multiplies the base colour).
    static inline Color ambientLight = Color::Hex(0x9C94B8);
    // Light added at grazing angles (surfaces seen edge-on), times the base colour's brightness.
    static inline Color rimColor = Color::Hex(0xFFF2F6);
    static inline float rimStrength = 0.35f;
    // Higher keeps the rim closer to the silhouette.
    static inline float rimPower = 3.0f;

    static void Reset();
};

} // namespace Engine
