/*
 * Checks the link addresses read from content and wires the settings panel's controls when it
 * starts. A switch changes its setting through SaveData or SoundManager first and redraws its off
 * icon from there, so the window holds no copy of the setting. Both ways to close push into one
 * subject; the window listens to it to deactivate its own object, and outside listeners get the
 * same event. Refs and `links` must be filled before Start; an empty ref leaves its control
 * unwired.
 */
#include "SettingWindow.h"

#include "engine/audio/Audio.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/ui/PointerTrigger.h"
#include "game/persistence/SaveData.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"

#include <functional>
#include <string>

namespace Velmora::Room {
namespace {

std::string Address(const nlohmann::json& root, const char* key, const std::string& file) {
    // The order matters: `root` is const, and reading a key it lacks through [] is not allowed, so
    // contains has to pass first.
    if (!root.is_object() || !root.contains(key) || !root[key].is_string()) {
        throw Engine::ContentError(file, 0, std::string("needs the address \"") + key + "\" as text");
    }
    std::string url = root[key].get<std::string>();
    if (!url.starts_with("https://") || url.size() <= 8) {
        throw Engine::ContentError(
            file, 0, std::string("\"") + key + "\" must be an https address, got \"" + url + "\"");
    }
    return url;
}

// An empty button is skipped. The subscription is tied to `owner`, because the actions passed in
// may capture it.
void OnTap(Engine::Button* button, Engine::Component& owner, std::function<void()> action) {
    if (button != nullptr) {
        button->OnClickAsObservable().Subscribe([action = std::move(action)] { action(); }).AddTo(owner);
    }
}

} // namespace

// The values are matched to the struct's fields by position. All five are strings, so a swapped
// pair would still compile and open the wrong page.
SettingLinks SettingLinks::Load() {
    const std::string file = Engine::Resources::PathOf("SettingLinks", "json").string();
    const nlohmann::json& root = Engine::Resources::Json("SettingLinks");
    return {Address(root, "twitter", file), Address(root, "instagram", file),
            Address(root, "socialPage", file), Address(root, "youtube", file),
            Address(root, "website", file)};
}

void SettingWindow::Start() {
    if (Engine::Button* haptic = hapticButton.Get()) {
        // Hides the whole row, not just the button inside it.
        if (Engine::Transform* row = haptic->transform().Parent()) {
            row->gameObject().SetActive(HapticManager::IsSupported());
        }
    }
    RefreshHapticIcon();
    RefreshSoundIcons();

    closed_.AsObservable().Subscribe([this] { gameObject().SetActive(false); }).AddTo(*this);
    OnTap(closeButton.Get(), *this, [this] { closed_.OnNext({}); });
    if (Engine::Graphic* back = background.Get()) {
        // Reuses a trigger the background already carries and adds one only when there is none.
        auto* trigger = back->GetComponent<Engine::PointerTrigger>();
        if (trigger == nullptr) {
            trigger = &back->gameObject().AddComponent<Engine::PointerTrigger>();
        }
        trigger->OnPointerClickAsObservable()
            .Subscribe([this](const Engine::PointerEventData&) { closed_.OnNext({}); })
            .AddTo(*this);
    }

    OnTap(hapticButton.Get(), *this, [this] {
        SaveData::SetEnableHaptic(!SaveData::EnableHaptic());
        RefreshHapticIcon();
        // Read after the flip, so the sample plays on switching on and not on switching off.
        if (SaveData::EnableHaptic()) {
            HapticManager::Feedback(
                HapticManager::FeedbackType::ImpactMedium); // a sample of what it feels like
        }
    });
    // Sound switched on gives a sample, as haptics do; music on again resumes at once.
    OnTap(soundButton.Get(), *this, [this] {
        SoundManager::SetSoundEnabled(!SoundManager::IsSoundEnabled());
        RefreshSoundIcons();
        if (SoundManager::IsSoundEnabled()) {
            Engine::Audio::PlayButtonCue();
        }
    });
    OnTap(musicButton.Get(), *this, [this] {
        SoundManager::SetMusicEnabled(!SoundManager::IsMusicEnabled());
        RefreshSoundIcons();
    });
    OnTap(privacyButton.Get(), *this, [] { Engine::ConsentDialog::Open(); });
    // The handlers hold copies, so changing `links` after Start does not alter what the buttons
    // open.
    const SettingLinks to = links;
    OnTap(twitterButton.Get(), *this, [to] { Engine::Application::OpenURL(to.twitter); });
    OnTap(instagramButton.Get(), *this, [to] { Engine::Application::OpenURL(to.instagram); });
    OnTap(socialPageButton.Get(), *this, [to] { Engine::Application::OpenURL(to.socialPage); });
    OnTap(youtubeButton.Get(), *this, [to] { Engine::Application::OpenURL(to.youtube); });
    OnTap(websiteButton.Get(), *this, [to] { Engine::Application::OpenURL(to.website); });
}

void SettingWindow::RefreshSoundIcons() {
    if (Engine::GameObject* icon = soundOffIcon.Get()) {
        icon->SetActive(!SoundManager::IsSoundEnabled());
    }
    if (Engine::GameObject* icon = musicOffIcon.Get()) {
        icon->SetActive(!SoundManager::IsMusicEnabled());
    }
}

void SettingWindow::RefreshHapticIcon() {
    if (Engine::GameObject* icon = hapticOffIcon.Get()) {
        icon->SetActive(!SaveData::EnableHaptic());
    }
}

} // namespace Velmora::Room
