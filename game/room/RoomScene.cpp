/*
 * Runs the room screen: it wires the buttons and tap areas, and switches between the room, the
 * skin shop, the furniture shop and the settings window. Opening a shop hides the room panel,
 * moves the camera and hides the cross promotion; SkinClose undoes this for both shops. Object
 * references are tested before use, so an unassigned one is skipped. Leaving for a level goes
 * through TapToNext, which hands over to GameManager.
 */
#include "RoomScene.h"

#include "engine/audio/Audio.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/ui/PointerTrigger.h"
#include "game/flow/GameManager.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"

#include <functional>

namespace Velmora::Room {
namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) {
        o->SetActive(active);
    }
}

void OnClick(const Engine::Ref<Engine::Button>& button, Engine::Component& owner,
             std::function<void()> action) {
    if (Engine::Button* b = button.Get()) {
        b->OnClickAsObservable().Subscribe([action = std::move(action)] { action(); }).AddTo(owner);
    }
}

// A plain graphic has no click event of its own here, so the tap comes from a PointerTrigger,
// which is added when the object lacks one and reused when it is there.
void OnTap(const Engine::Ref<Engine::Graphic>& graphic, Engine::Component& owner,
           std::function<void()> action) {
    Engine::Graphic* g = graphic.Get();
    if (g == nullptr) {
        return;
    }
    auto* trigger = g->GetComponent<Engine::PointerTrigger>();
    if (trigger == nullptr) {
        trigger = &g->gameObject().AddComponent<Engine::PointerTrigger>();
    }
    trigger->OnPointerClickAsObservable()
        .Subscribe([action = std::move(action)](const Engine::PointerEventData&) { action(); })
        .AddTo(owner);
}

void Medium() {
    HapticManager::Feedback(HapticManager::FeedbackType::ImpactMedium);
}

} // namespace

void RoomScene::OnEnable() {
    consentOpened_ = Engine::ConsentDialog::OnOpened().Subscribe([this] {
        // The state must be read before the promotion is hidden. The close handler then brings it
        // back only if it was showing when the dialog opened.
        isCrossPromoActive = AdManager::IsCrossPromoActive();
        AdManager::HideCrossPromo();
    });
    consentClosed_ = Engine::ConsentDialog::OnClosed().Subscribe([this] {
        if (isCrossPromoActive) {
            AdManager::ShowCrossPromo();
        }
    });
}

// Empties the handles filled by OnEnable, which subscribes again on the next enable.
void RoomScene::OnDisable() {
    consentOpened_ = {};
    consentClosed_ = {};
}

void RoomScene::Start() {
    Engine::Audio::PlayMusic("home");
    // All three panels are active while the controls are wired; the two shops are switched off
    // again below, which leaves the room as the opening view.
    SetActive(skinObject, true);
    SetActive(roomObject, true);
    SetActive(furnitureObject, true);

    OnClick(skinButton, *this, [this] { OpenSkin(); });
    OnClick(furnitureButton, *this, [this] { OpenFurniture(); });
    OnClick(skinCloseButton, *this, [this] { SkinClose(); });
    OnTap(skinTapCloseArea, *this, [this] { SkinClose(); });
    OnClick(furnitureCloseButton, *this, [this] { SkinClose(); });
    OnTap(furnitureTapCloseArea, *this, [this] { SkinClose(); });
    OnClick(settingButton, *this, [this] { OpenSetting(); });
    if (SettingWindow* window = settingWindow.Get()) {
        window->OnCloseAsObservable().Subscribe([] { AdManager::ShowCrossPromo(); }).AddTo(*this);
    }
    OnTap(tapToNext, *this, [this] { TapToNext(); });

    SetActive(skinObject, false);
    SetActive(furnitureObject, false);
    SetActive(bonusObject, Game::GameManager::IsBonusLevelNext());
    AdManager::ShowCrossPromo();
}

void RoomScene::ShowPersons(bool shown) {
    for (const auto& person : persons) {
        SetActive(person, shown);
    }
}

void RoomScene::OpenSkin() {
    if (Game::VirtualCameraManager* cameras = cameraManager.Get()) {
        cameras->Switch(4);
    }
    Medium();
    SetActive(skinObject, true);
    SetActive(roomObject, false);
    if (SkinShopController* shop = skinShopController.Get()) {
        shop->SetButtonState(false);
    }
    AdManager::HideCrossPromo();
}

// Unlike the skin shop, this one also hides the persons.
void RoomScene::OpenFurniture() {
    ShowPersons(false);
    if (Game::VirtualCameraManager* cameras = cameraManager.Get()) {
        cameras->Switch(2);
    }
    Medium();
    SetActive(furnitureObject, true);
    SetActive(roomObject, false);
    AdManager::HideCrossPromo();
}

// Closes whichever shop is open by hiding both. Showing the persons again changes nothing after
// the skin shop, which leaves them visible.
void RoomScene::SkinClose() {
    ShowPersons(true);
    if (Game::VirtualCameraManager* cameras = cameraManager.Get()) {
        cameras->Switch(1);
    }
    SetActive(skinObject, false);
    SetActive(furnitureObject, false);
    SetActive(roomObject, true);
    AdManager::ShowCrossPromo();
}

// The room panel stays active behind the window. The promotion hidden here returns through the
// window's close event, subscribed in Start.
void RoomScene::OpenSetting() {
    Medium();
    if (SettingWindow* window = settingWindow.Get()) {
        window->gameObject().SetActive(true);
    }
    AdManager::HideCrossPromo();
}

void RoomScene::TapToNext() {
    // One level load per visit: a second tap before the scene changes would load it again.
    if (starting_) {
        return;
    }
    // Set before the level starts and not cleared in this class's methods here, so further taps
    // are ignored.
    starting_ = true;
    Medium();
    AdManager::HideCrossPromo();
    Game::GameManager::StartLevel();
}

} // namespace Velmora::Room
