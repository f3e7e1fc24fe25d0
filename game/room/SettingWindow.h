#pragma once
// The settings panel the room opens over its view: haptics, sound and music on or off, the privacy choices
// (the consent dialog) and links to the publisher's pages. It closes with its close button or a tap on the
// dimmed background around the panel.
//
//   window.gameObject().SetActive(true);                      // the room's settings button
//   window.OnCloseAsObservable().Subscribe([] { AdManager::ShowCrossPromo(); }).AddTo(room);
//
// The controls are wired the first time the window is shown (its Start); later openings reuse
// them. The haptic row shows only where haptics are supported; the privacy button's object
// carries EnableGDPR, so it shows only for players to whom consent rules apply. Each link opens
// its address (SettingLinks) through Engine::Application::OpenURL, which traces `url_opened`.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/room/SettingLinks.h"

namespace Velmora::Room {

class SettingWindow : public Engine::Component {
public:
    // Content.
    Engine::Ref<Engine::Graphic> background; // full screen behind the panel; a tap closes
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> hapticButton; // its parent object is the haptic row
    Engine::Ref<Engine::GameObject> hapticOffIcon;
    // Sound and music switches (SoundManager); each off icon shows while its switch is off.
    Engine::Ref<Engine::Button> soundButton;
    Engine::Ref<Engine::GameObject> soundOffIcon;
    Engine::Ref<Engine::Button> musicButton;
    Engine::Ref<Engine::GameObject> musicOffIcon;
    Engine::Ref<Engine::Button> privacyButton;
    Engine::Ref<Engine::Button> twitterButton;
    Engine::Ref<Engine::Button> instagramButton;
    Engine::Ref<Engine::Button> socialPageButton;
    Engine::Ref<Engine::Button> youtubeButton;
    Engine::Ref<Engine::Button> websiteButton;
    SettingLinks links; // the addresses the five link buttons open

    void Start() override;

    // Every tap of the close button and every tap on the background. Usable before the window
    // was ever shown.
    [[nodiscard]] Engine::Observable<Engine::Unit> OnCloseAsObservable() const {
        return closed_.AsObservable();
    }

private:
    void RefreshHapticIcon();
    void RefreshSoundIcons();

    Engine::Subject<Engine::Unit> closed_;
};

} // namespace Velmora::Room
