/*
 * Draws a shop tile from a single look value. Each call sets the backgrounds and marks both on and
 * off, so a tile can go from one look to another without being reset first; parts a tile lacks are
 * skipped.
 */
#include "ShopTileParts.h"

#include <string>

namespace Velmora::Room {
namespace {

void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

} // namespace

void ApplyTileLook(const ShopTileParts& parts, TileLook look, const std::string& state, int price, int coin) {
    const bool owned = look == TileLook::Selected || look == TileLook::Selectable;
    // The three conditions split the five looks between them, so exactly one background is on.
    Show(parts.imageWhite, owned || look == TileLook::ForCoins);
    Show(parts.imageGrad, look == TileLook::Reward);
    Show(parts.imageGray, look == TileLook::NotForSale);
    Show(parts.selectedImage, look == TileLook::Selected);
    Show(parts.selectableImage, look == TileLook::Selectable);
    Show(parts.buyingImage, look == TileLook::ForCoins);
    if (Engine::Label* text = parts.stateText.Get()) {
        text->gameObject().SetActive(owned);
        if (owned) {
            text->SetText(state);
        }
    }
    if (look == TileLook::Reward) {
        return; // the price tag stays as the tile template has it
    }
    // A tile that has just been bought loses its tag here on its next render.
    Show(parts.billImage, look == TileLook::ForCoins);
    if (look == TileLook::ForCoins) {
        if (Engine::Label* priceLabel = parts.priceText.Get()) {
            priceLabel->SetText(std::to_string(price));
            // Having exactly the price is enough: at price 500, 499 coins give red and 500 the
            // normal colour.
            priceLabel->color = coin < price ? PriceTooDear : PriceAffordable;
        }
    }
}

} // namespace Velmora::Room
