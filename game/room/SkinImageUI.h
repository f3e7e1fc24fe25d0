#pragma once
// One skin of the skin shop: its picture and its state (worn, owned, unlocked by a video, not for
// sale, or its price). A tap emits the skin; the shop controller decides what it does.
//
//   auto& tile = Instantiate(Prefabs::Get(tileTemplate), root).GetComponent<Room::SkinImageUI>();
//   tile->SetSkinImageUI(skin);
//   tile->OnSkinSelectedAsObservable().Subscribe([](const SkinData& s) { ... });
//
// The tile follows the save data by itself: it renders again whenever the boy's or the girl's
// worn skin or the coins change (watched every frame from its start).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Image.h"
#include "game/room/ShopTileParts.h"
#include "game/room/SkinMaster.h"

#include <optional>

namespace Velmora::Room {

class SkinImageUI : public Engine::Component, public ShopTileParts {
public:
    // Content.
    Engine::Ref<Engine::Image> skinImage;

    // The skin shown: taken from the first SetSkinImageUI only.
    std::optional<SkinData> _currentData;

    void Awake() override;
    void Start() override;
    void SetSkinImageUI(const SkinData& data);
    [[nodiscard]] Engine::Observable<SkinData> OnSkinSelectedAsObservable() const {
        return _skinSelectedSubject.AsObservable();
    }

    // The look of the last render.
    [[nodiscard]] TileLook Look() const { return look_; }

private:
    Engine::Subject<SkinData> _skinSelectedSubject;
    TileLook look_ = TileLook::NotForSale;
};

} // namespace Velmora::Room
