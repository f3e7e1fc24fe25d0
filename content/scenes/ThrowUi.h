#pragma once
// The play controls of the throwing mini-games (bee, can): a full-screen tap-to-start layer with
// a bobbing card, and the drag hint (a finger sliding between two arrows) shown at the first
// throw of stage 1. Both are built inactive-ready on the scene's play layer.
//
//   ThrowUi::Controls ui = ThrowUi::Build(*gameUi.playLayer, "SWIPE_HINT_FORK", accent);
//   scene.tapToStartUI = *ui.tapToStart; scene.swipeUI = *ui.swipeHint;
//
// Object names: "TapToStart" (takes the tap anywhere), "SwipeHint".

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Velmora::Content::Scenes::ThrowUi {

struct Controls {
    Engine::Graphic* tapToStart = nullptr; // inactive until the scene shows it
    Engine::GameObject* swipeHint = nullptr;
};

// The hint's finger, registered at start-up so the loading scene paints it.
void RegisterPictures();

Controls Build(Engine::GameObject& layer, const std::string& hintKey, const Engine::Color& accent);

} // namespace Velmora::Content::Scenes::ThrowUi
