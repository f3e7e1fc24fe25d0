#pragma once
// The result screen: both variants under one ResultUIController (index 0 the gift-first screen,
// index 1 the relationship-first screen the game uses), on the given canvas, inactive.
//
// Object names (tests and the autoplay bot find them by name): "ResultUI" (the root),
// "ClaimButton", "NoThanksText", "RelationRewardButton", "RelationNextLabel", "GaugeArrow",
// "CoinCounter"; each name is unique among the active objects of the shown variant.

#include "engine/core/GameObject.h"
#include "game/result/ResultUIController.h"

namespace Velmora::Content::Ui {

Result::ResultUIController& BuildResultScreen(Engine::GameObject& canvas);

} // namespace Velmora::Content::Ui
