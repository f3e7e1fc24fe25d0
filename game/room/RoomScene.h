#pragma once
// The home screen ("Room"): the couple in their furnished room, buttons to the skin screen, the
// furniture screen and the settings window, badges for what the coins can buy, a mark when the
// next level is a bonus level, and a tap anywhere that starts the next level.
//
//   auto& room = root.AddComponent<Room::RoomScene>();
//   room.cameraManager = cameras; room.skinButton = ...;    // content sets every field
//
// Virtual cameras: 1 the room, 2 the furniture, 3 the boy's skins, 4 the girl's skins.
// The cross-promotion block shows on the room view: it is hidden while a shop screen, the
// settings window or the consent dialog is up, and after the consent dialog it comes back only
// if it was showing when the dialog opened. Each tap that opens something, and the tap to play,
// gives a medium haptic.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/ScopedSubscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/room/SettingWindow.h"
#include "game/room/SkinShopController.h"
#include "game/toolkit/VirtualCameraManager.h"

#include <vector>

namespace Velmora::Room {

class RoomScene : public Engine::Component {
public:
    // Content.
    Engine::Ref<Game::VirtualCameraManager> cameraManager;
    Engine::Ref<Engine::Button> skinButton;
    Engine::Ref<Engine::Button> furnitureButton;
    Engine::Ref<Engine::Button> skinCloseButton;
    Engine::Ref<Engine::Button> furnitureCloseButton;
    Engine::Ref<Engine::Button> settingButton;
    Engine::Ref<SettingWindow> settingWindow;
    Engine::Ref<Engine::GameObject> bonusObject;
    Engine::Ref<SkinShopController> skinShopController;
    std::vector<Engine::Ref<Engine::GameObject>> persons;
    Engine::Ref<Engine::GameObject> skinObject;
    Engine::Ref<Engine::GameObject> furnitureObject;
    Engine::Ref<Engine::GameObject> roomObject;
    Engine::Ref<Engine::Graphic> tapToNext;
    Engine::Ref<Engine::Graphic> skinTapCloseArea;
    Engine::Ref<Engine::Graphic> furnitureTapCloseArea;

    // Run time: whether the block was showing when the consent dialog opened.
    bool isCrossPromoActive = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OpenSkin();
    void OpenFurniture();
    void SkinClose();
    void OpenSetting();
    void TapToNext();

private:
    void ShowPersons(bool shown);

    Engine::ScopedSubscription consentOpened_;
    Engine::ScopedSubscription consentClosed_;
    bool starting_ = false;
};

} // namespace Velmora::Room
