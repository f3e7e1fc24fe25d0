/*
 * Wires up the skip button, the room button and the level label as their objects awake. The two
 * buttons resolve their clickable through one shared helper and tie their click subscriptions to
 * the component's lifetime. A skip click travels through a throttle to a rewarded video, and the
 * video's result goes out through a subject that the running scene listens to.
 */
#include "SceneButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/flow/SceneManager.h"
#include "game/persistence/SaveData.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <string>
#include <string_view>

namespace Velmora::Game {
namespace {

// The button set by content wins; otherwise the one on the owner's own object is taken, which may
// be null.
Engine::Button* ButtonOf(const Engine::Component& owner, const Engine::Ref<Engine::Button>& field) {
    if (auto* button = field.Get()) {
        return button;
    }
    return owner.GetComponent<Engine::Button>();
}

// The search resumes behind the inserted value, so a value that contains the slot is not replaced
// again. "Level {0}" with "12": found at 6, replaced, resumed at 8, giving "Level 12". The slot
// must not be empty, since that matches everywhere and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view slot, const std::string& value) {
    for (auto at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size())) {
        text.replace(at, slot.size(), value);
    }
    return text;
}

} // namespace

void SkipButton::Awake() {
    Engine::Button* clickable = ButtonOf(*this, button);
    if (clickable == nullptr) {
        return;
    }
    button = clickable;
    // The video can end after this component is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    Engine::Ref<SkipButton> self = this;
    // A burst of taps settles into one request, one frame after the last tap.
    clickable->OnClickAsObservable()
        .ThrottleFrame(1)
        .Subscribe([self] {
            AdManager::ShowRewardedAd_GameClearReward([self](bool rewarded) {
                SkipButton* skip = self.Get();
                if (skip == nullptr) {
                    return;
                }
                // A failed video is reported too: BeeScene, for one, needs the false to let its
                // fork fly on.
                skip->onRewardedAdFinish.OnNext(rewarded);
                if (rewarded) {
                    skip->gameObject().SetActive(false);
                }
            });
        })
        .AddTo(*this);
}

// These are the raw clicks, not the throttled ones, so a listener hears a tap before the video is
// asked for.
Engine::Observable<Engine::Unit> SkipButton::OnClickAsObservable() const {
    Engine::Button* clickable = ButtonOf(*this, button);
    return clickable != nullptr ? clickable->OnClickAsObservable() : Engine::Observable<Engine::Unit>();
}

void RoomButton::Awake() {
    Engine::Button* clickable = ButtonOf(*this, roomButton);
    if (clickable == nullptr) {
        return;
    }
    roomButton = clickable;
    clickable->OnClickAsObservable()
        .Subscribe([] {
            HapticManager::ImpactMedium();
            SceneManager::LoadScene("Room");
        })
        .AddTo(*this);
}

void ClearLevelUI::Awake() {
    auto* label = GetComponent<Engine::Label>();
    if (label == nullptr) {
        return;
    }
    // Read once on waking; a level change afterwards does not reach the label.
    label->SetText(
        ReplaceAll(LocalizeTextMaster::Get("COMMON_LEVEL"), "{0}", std::to_string(SaveData::Level())));
}

} // namespace Velmora::Game
