#pragma once
// One tab of the furniture shop: the slot it shows and the overlay that marks it active or not.
// Its tap is wired by SkinShopController (the button on the same object).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/persistence/FurnitureEnum.h"

namespace Velmora::Room {

class FurnitureSelectButton : public Engine::Component {
public:
    // Content.
    FurnitureEnum type = FurnitureEnum::Table;
    Engine::Ref<Engine::Image> furnitureIconImage;
};

} // namespace Velmora::Room
