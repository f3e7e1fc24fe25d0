#pragma once
// The glass of the pouring view: where the target line is, and how far the liquid is from it.
//
//   glass.Init(0.6f, lineColor);                  // the line at 60 % of the fluid area
//   float diff = glass.CalcWaterLevelDiff(y);     // fill ratio reached minus the target
//
// The line is drawn by the glass renderer's line shader from its property block ("_LineY",
// "_LineYMin", "_LineYMax", "_LineWidth", "_LineColor"): uvMin and uvMax are the heights, in the
// glass mesh's own space, of the fluid area's bottom and top.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/pourdrinks/PourStageMaster.h"

namespace Velmora::Game::PourDrinks {

class GlassController : public Engine::Component {
public:
    // Content.
    GlassData glassData;
    Engine::Ref<Engine::MeshRenderer> glassRenderer;

    // Run time.
    float targetWaterLevelRate = 0.0f;

    void Init(float waterLevel, const Engine::Color& lineColor);
    [[nodiscard]] float CalcWaterLevelDiff(float waterPosY) const;
    [[nodiscard]] bool CheckGameClear(float waterPosY, float clearDiff) const;
    [[nodiscard]] bool CheckGameOver(float waterPosY, float clearDiff) const;
    // World height of a fill ratio (0 the bottom of the fluid area, 1 its top).
    [[nodiscard]] float HeightOf(float rate) const;
};

} // namespace Velmora::Game::PourDrinks
