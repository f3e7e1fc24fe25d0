/*
 * Draws one shop tile from its piece and the save data. The first SetFurnitureImageUI call stores
 * the piece, fetches the two state words and starts Watch; from then on, saved changes render the
 * stored piece through the same method. Taps emit that stored piece and do nothing before it
 * arrives.
 */
#include "FurnitureImageUI.h"

#include "engine/render/sprites/Sprites.h"
#include "engine/rx/FrameSources.h"
#include "game/persistence/SaveData.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <utility>
#include <vector>

namespace Velmora::Room {

void FurnitureImageUI::Awake() {
    if (Engine::Button* button = uiButton.Get()) {
        button->OnClickAsObservable()
            .Subscribe([this] {
                if (_currentData) {
                    _furnitureSelectedSubject.OnNext(*_currentData);
                }
            })
            .AddTo(*this);
    }
}

void FurnitureImageUI::Watch() {
    auto render = [this] {
        if (_currentData) {
            SetFurnitureImageUI(*_currentData);
        }
    };
    if (_currentData->type == FurnitureEnum::Interior) {
        Engine::EveryValueChanged(*this, [] {
            return SaveData::GetInteriorPutData();
        }).Subscribe([render](const std::vector<std::string>&) {
              render();
          }).AddTo(*this);
    } else {
        const FurnitureEnum slot = _currentData->type;
        Engine::EveryValueChanged(*this, [slot] {
            return SaveData::GetFurniture(slot);
        }).Subscribe([render](const std::string&) {
              render();
          }).AddTo(*this);
    }
    Engine::EveryValueChanged(*this, [] {
        return SaveData::Coin();
    }).Subscribe([render](int) {
          render();
      }).AddTo(*this);
}

void FurnitureImageUI::SetFurnitureImageUI(const FurnitureData& data) {
    // The piece must be stored before Watch runs, because Watch reads its type to choose what to
    // follow. Renders from the watchers skip this block, so they do not subscribe again.
    if (!_currentData) {
        _currentData = data;
        const bool interior = data.type == FurnitureEnum::Interior;
        currentWord = LocalizeTextMaster::Get(interior ? "SKIN_PLACED" : "SKIN_CURRENT");
        selectWord = LocalizeTextMaster::Get(interior ? "SKIN_PLACE" : "SKIN_SELECT");
        Watch();
    }
    // When the named sprite does not exist, the image keeps the picture it had.
    if (Engine::Image* picture = furnitureImage.Get();
        picture != nullptr && Engine::Sprites::Has(data.gaugeFill)) {
        picture->sprite = Engine::Sprites::Get(data.gaugeFill);
    }
    if (Engine::Label* empty = emptyText.Get()) {
        empty->gameObject().SetActive(data.gaugeFill.find("Empty") != std::string::npos);
    }
    std::string state;
    // Ownership is tested first, so an unlocked reward or gift piece shows as owned. The state
    // text stays empty for the three locked looks.
    if (data.IsUnlocked()) {
        const bool current = data.IsCurrentSelectedFurniture();
        look_ = current ? TileLook::Selected : TileLook::Selectable;
        state = current ? currentWord : selectWord;
    } else if (data.reward) {
        look_ = TileLook::Reward;
    } else if (data.IsGift()) {
        look_ = TileLook::NotForSale;
    } else {
        look_ = TileLook::ForCoins;
    }
    // The look is applied with the coin balance, which is why Watch follows the coins as well.
    ApplyTileLook(*this, look_, state, data.price, SaveData::Coin());
}

} // namespace Velmora::Room
