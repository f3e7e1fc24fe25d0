#pragma once
// One piece of the furniture shop: its picture and its state (in the room, owned, unlocked by a
// video, not for sale, or its price). A tap emits the piece; the shop controller decides what
// it does.
//
//   tile->SetFurnitureImageUI(piece);
//   tile->OnFurnitureSelectedAsObservable().Subscribe([](const FurnitureData& f) { ... });
//
// The tile follows the save data by itself: an interior piece renders again whenever the placed
// pieces change, any other piece whenever its slot's saved value changes, and every tile when
// the coins change (all watched every frame once the first data arrived).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/room/FurnitureMaster.h"
#include "game/room/ShopTileParts.h"

#include <optional>
#include <string>

namespace Velmora::Room {

class FurnitureImageUI : public Engine::Component, public ShopTileParts {
public:
    // Content.
    Engine::Ref<Engine::Image> furnitureImage;
    Engine::Ref<Engine::Label> emptyText; // shown for the empty piece (a picture named "...Empty...")

    // The piece shown: taken from the first SetFurnitureImageUI only.
    std::optional<FurnitureData> _currentData;
    // The two state texts, localized once the first data arrived.
    std::string currentWord = "Current";
    std::string selectWord = "Select";

    void Awake() override;
    void SetFurnitureImageUI(const FurnitureData& data);
    [[nodiscard]] Engine::Observable<FurnitureData> OnFurnitureSelectedAsObservable() const {
        return _furnitureSelectedSubject.AsObservable();
    }

    // The slot of the piece shown (Table before any data).
    [[nodiscard]] FurnitureEnum type() const {
        return _currentData ? _currentData->type : FurnitureEnum::Table;
    }
    // The look of the last render.
    [[nodiscard]] TileLook Look() const { return look_; }

private:
    void Watch();

    Engine::Subject<FurnitureData> _furnitureSelectedSubject;
    TileLook look_ = TileLook::NotForSale;
};

} // namespace Velmora::Room
