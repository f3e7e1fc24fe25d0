/*
 * Places the target line on the glass and converts between world heights and fill ratios. Init
 * stores the target that the comparisons subtract, so it has to run before they mean anything.
 */
#include "GlassController.h"

#include "engine/core/GameObject.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <cmath>

namespace Velmora::Game::PourDrinks {

void GlassController::Init(float waterLevel, const Engine::Color& lineColor) {
    targetWaterLevelRate = waterLevel;
    if (glassRenderer) {
        Engine::MaterialPropertyBlock block;
        // Reading the current block first keeps any other property already set on the renderer.
        glassRenderer->GetPropertyBlock(block);
        block.SetFloat("_LineYMin", glassData.uvMin);
        block.SetFloat("_LineYMax", glassData.uvMax);
        block.SetFloat("_LineWidth", glassData.lineWidth);
        block.SetFloat("_LineY", waterLevel);
        block.SetColor("_LineColor", lineColor);
        glassRenderer->SetPropertyBlock(block);
    }
}

float GlassController::HeightOf(float rate) const {
    const float scale = transform().LossyScale().y;
    const float bottom = transform().Position().y + glassData.fluidMin * scale;
    return bottom + rate * (glassData.fluidMax - glassData.fluidMin) * scale;
}

// Inverse of HeightOf, less the target. With the glass at y 1, scale 2, fluidMin 0.1 and fluidMax
// 0.5, height 1.6 is ratio 0.4 / 0.8 = 0.5; a target of 0.6 gives -0.1.
float GlassController::CalcWaterLevelDiff(float waterPosY) const {
    const float scale = transform().LossyScale().y;
    return (waterPosY - transform().Position().y - glassData.fluidMin * scale) /
               ((glassData.fluidMax - glassData.fluidMin) * scale) -
           targetWaterLevelRate;
}

bool GlassController::CheckGameClear(float waterPosY, float clearDiff) const {
    return std::fabs(CalcWaterLevelDiff(waterPosY)) <= clearDiff;
}

bool GlassController::CheckGameOver(float waterPosY, float clearDiff) const {
    return CalcWaterLevelDiff(waterPosY) > clearDiff;
}

} // namespace Velmora::Game::PourDrinks
