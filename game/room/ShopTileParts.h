#pragma once
// What a shop tile is made of, shared by the skin tile and the furniture tile: the picture, the
// three background layers, the state text, the price tag and the three marks. Internal to the
// shop (SkinImageUI, FurnitureImageUI).

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <string>

namespace Velmora::Room {

// The looks a tile can take.
enum class TileLook { Selected, Selectable, Reward, NotForSale, ForCoins };

struct ShopTileParts {
    Engine::Ref<Engine::GameObject> imageGrad;  // the video-unlock background
    Engine::Ref<Engine::GameObject> imageGray;  // the not-for-sale background
    Engine::Ref<Engine::GameObject> imageWhite; // the normal background
    Engine::Ref<Engine::Label> stateText;
    Engine::Ref<Engine::GameObject> billImage; // the price tag
    Engine::Ref<Engine::Label> priceText;
    Engine::Ref<Engine::GameObject> selectedImage;
    Engine::Ref<Engine::GameObject> selectableImage;
    Engine::Ref<Engine::GameObject> buyingImage;
    Engine::Ref<Engine::Button> uiButton;
};

// Price text colours: white on the tag, red when the coins do not cover the price.
inline constexpr Engine::Color PriceAffordable = Engine::Color::White;
inline constexpr Engine::Color PriceTooDear = Engine::Color::Hex(0xFF3B4A);

// Shows exactly the layers and marks of `look`. The state text shows `state` for the two owned
// looks; the price tag shows `price` for ForCoins (red when `coin` < `price`) and is left as it
// is for Reward.
void ApplyTileLook(const ShopTileParts& parts, TileLook look, const std::string& state, int price, int coin);

} // namespace Velmora::Room
