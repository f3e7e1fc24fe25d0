#pragma once
// The two shop screens of the room: the skin screen (a boy tab and a girl tab) and the furniture
// screen (one tab per slot), each a grid of tiles built from the catalogue when the controller
// starts. A tile's tap wears, places or selects an owned item, or tries to obtain a locked one
// with coins or a rewarded video. Everything it changes is saved data; the room, the characters
// and the tiles follow the saved values by themselves.
//
//   auto& shop = root.AddComponent<Room::SkinShopController>();
//   shop.skinImageUI = "SkinTile"; shop.skinUIRootTransform = skinGrid; ...   // content
//   shop.SetButtonState(false);                     // the girl tab (camera 4)
//
// Trace: every change a tap makes writes `shop {action, kind, name, price, coins}`: action "buy"
// (coins spent), "unlock" (a rewarded video), "wear" (a skin), "place" (a piece selected or put in
// the room), "remove" (an interior piece taken away); kind "boy", "girl" or the furniture slot
// ("Table", ..., "Interior"); coins as they are after the change.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/room/FurnitureImageUI.h"
#include "game/room/FurnitureSelectButton.h"
#include "game/room/SkinImageUI.h"
#include "game/toolkit/VirtualCameraManager.h"

#include <string>
#include <vector>

namespace Velmora::Room {

class SkinShopController : public Engine::Component {
public:
    // Content.
    Engine::Ref<Game::VirtualCameraManager> cameraManager; // 3: the boy's skins, 4: the girl's
    Engine::Ref<Engine::Button> maleSkinButton;
    Engine::Ref<Engine::Button> femaleSkinButton;
    Engine::Ref<Engine::Image> maleButtonImage;
    Engine::Ref<Engine::Image> femaleButtonImage;
    std::vector<Engine::Ref<FurnitureSelectButton>> furnitureSelectButtons;
    std::string skinImageUI; // prefab of a skin tile (an object with a SkinImageUI)
    Engine::Ref<Engine::Transform> skinUIRootTransform;
    std::string furnitureImageUI; // prefab of a furniture tile (an object with a FurnitureImageUI)
    Engine::Ref<Engine::Transform> furnitureUIRootTransform;

    // Built at start.
    std::vector<Engine::Ref<SkinImageUI>> _maleSkinUIs;
    std::vector<Engine::Ref<SkinImageUI>> _femaleSkinUIs;
    std::vector<Engine::Ref<FurnitureImageUI>> _furnitureUIs;

    // The active tab's overlay is clear, every other tab's a half-transparent grey.
    static constexpr Engine::Color _activeButtonColor =
        Engine::Color(245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 0);
    static constexpr Engine::Color _disableButtonColor =
        Engine::Color(200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f);

    void Start() override;

    // The boy's tab (true, camera 3) or the girl's (false, camera 4).
    void SetButtonState(bool isMaleSelected);
    // The tab of that slot and its tiles.
    void SetFurnitureButtonState(FurnitureEnum furnitureEnum);

    // The tap handlers.
    void SkinBuyingDetector(const SkinData& skinData);
    void FurnitureBuyingDetector(const FurnitureData& furnitureData);

    // The tab shown now.
    [[nodiscard]] bool IsMaleSelected() const { return maleSelected_; }
    [[nodiscard]] FurnitureEnum SelectedFurniture() const { return furnitureSelected_; }

private:
    static void Wear(const SkinData& skin);
    static void ApplyFurniture(const FurnitureData& piece);

    bool maleSelected_ = false;
    FurnitureEnum furnitureSelected_ = FurnitureEnum::Table;
};

} // namespace Velmora::Room
