/*
 * Runs one skin tile: it works out the look from the skin's flags and the save data, and hands the
 * drawing to ApplyTileLook. The first SetSkinImageUI stores the skin; after that, taps emit the
 * stored skin and changes in the save data redraw it. Until then both do nothing.
 */
#include "SkinImageUI.h"

#include "engine/render/sprites/Sprites.h"
#include "engine/rx/FrameSources.h"
#include "game/persistence/SaveData.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <string>
#include <tuple>

namespace Velmora::Room {

void SkinImageUI::Awake() {
    if (Engine::Button* button = uiButton.Get()) {
        button->OnClickAsObservable()
            .Subscribe([this] {
                if (_currentData) {
                    _skinSelectedSubject.OnNext(*_currentData);
                }
            })
            .AddTo(*this);
    }
}

void SkinImageUI::Start() {
    Engine::EveryValueChanged(
        *this,
        [] {
            // The worn names decide between selected and selectable, and the coins decide the
            // price colour.
            return std::tuple{SaveData::BoySkin(), SaveData::GirlSkin(), SaveData::Coin()};
        })
        .Subscribe([this](const std::tuple<std::string, std::string, int>&) {
            if (_currentData) {
                SetSkinImageUI(*_currentData);
            }
        })
        .AddTo(*this);
}

void SkinImageUI::SetSkinImageUI(const SkinData& data) {
    if (!_currentData) {
        _currentData = data;
    }
    // Without a registered sprite of that name the picture stays as it was.
    if (Engine::Image* picture = skinImage.Get();
        picture != nullptr && Engine::Sprites::Has(data.gaugeFill)) {
        picture->sprite = Engine::Sprites::Get(data.gaugeFill);
    }
    std::string state;
    // Ownership is tested first, so a reward or gift skin the player already has shows as owned.
    if (data.IsUnlocked()) {
        const bool worn = data.IsCurrentSkin();
        look_ = worn ? TileLook::Selected : TileLook::Selectable;
        state = LocalizeTextMaster::Get(worn ? "SKIN_CURRENT" : "SKIN_SELECT");
    } else if (data.reward) {
        look_ = TileLook::Reward;
    } else if (data.shopping || data.IsGift()) {
        look_ = TileLook::NotForSale;
    } else {
        look_ = TileLook::ForCoins;
    }
    ApplyTileLook(*this, look_, state, data.price, SaveData::Coin());
}

} // namespace Velmora::Room
