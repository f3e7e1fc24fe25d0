#pragma once
// The girl of the gift scene: once her model has loaded she stands idle and the gift box moves
// into her left hand ("Hand_L"), keeping its local placement, so the "GiftPose" holds it out.

#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/toolkit/CharacterControllers.h"

namespace Velmora {

class GiftGirlController : public GirlController {
public:
    // Content: the box, an object of the scene until her model has loaded.
    Engine::Ref<Engine::GameObject> giftBox;

    void Start() override;

private:
    Engine::Routine HoldGiftBox();
};

} // namespace Velmora
