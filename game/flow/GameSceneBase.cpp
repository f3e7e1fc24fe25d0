/*
 * Turns the appearance of two screens into the streams of a mini-game scene. Showing a screen is
 * itself the signal: the sequences behind ShowGameClearUI and ShowGameOverUI activate an object, a
 * relay component on it passes on its OnEnable, and the flow hears a clear or a game over. Both
 * sequences go through the same interstitial step first, so the signal comes after the ad has
 * closed. A finish comes later, from the player's tap on whichever screen is up.
 */
#include "GameSceneBase.h"

#include "engine/audio/Audio.h"
#include "engine/async/Routines.h"
#include "engine/rx/Rx.h"
#include "engine/ui/PointerTrigger.h"
#include "game/flow/SceneButtons.h"
#include "game/result/ResultUIController.h"
#include "game/services/AdManager.h"
#include "game/services/RemoteConfigManager.h"

#include <memory>
#include <utility>
#include <vector>

namespace Velmora::Game {
namespace {

// Tells when its object becomes active: the scene's screens are plain objects, so the streams
// put one of these on them when first asked.
class EnableRelay : public Engine::Component {
public:
    Engine::Subject<Engine::Unit> enabled;

    void OnEnable() override { enabled.OnNext(); }

    // Reuses a relay already on the object, so several subscribers share one subject and repeated
    // subscriptions do not pile up components.
    static EnableRelay& On(Engine::GameObject& object) {
        if (auto* relay = object.GetComponent<EnableRelay>()) {
            return *relay;
        }
        return object.AddComponent<EnableRelay>();
    }
};

// The first time `object` becomes active after subscribing; never anything for an empty Ref.
Engine::Observable<Engine::Unit> FirstEnable(Engine::Ref<Engine::GameObject> object) {
    // The object is looked up on subscription, not when the stream is made, so a relay is added
    // only once somebody listens.
    return Engine::Observable<Engine::Unit>(
        [object](Engine::Observer<Engine::Unit> observer) -> Engine::Subscription {
            Engine::GameObject* target = object.Get();
            if (target == nullptr) {
                return {};
            }
            // First also completes the stream right after its value, and GameManager records the
            // clear on that completion. The relay is in place before the subscription, so an
            // enable caused by adding it to an already active object would go unheard.
            return EnableRelay::On(*target).enabled.AsObservable().First().Subscribe(std::move(observer));
        });
}

// Clicks anywhere on `object` (and its children without handlers of their own).
Engine::Observable<Engine::Unit> Clicks(Engine::Ref<Engine::GameObject> object) {
    return Engine::Observable<Engine::Unit>(
        [object](Engine::Observer<Engine::Unit> observer) -> Engine::Subscription {
            Engine::GameObject* target = object.Get();
            if (target == nullptr) {
                return {};
            }
            // A trigger that is already on the object is shared; one is added only where there is
            // none.
            auto* trigger = target->GetComponent<Engine::PointerTrigger>();
            if (trigger == nullptr) {
                trigger = &target->AddComponent<Engine::PointerTrigger>();
            }
            return trigger->OnPointerClickAsObservable()
                .Select([](const Engine::PointerEventData&) { return Engine::Unit{}; })
                .Subscribe(std::move(observer));
        });
}

// Offers the interstitial first when the tuning puts it before the result screens, and waits
// for it to close (at once when none is shown).
Engine::Routine WaitForInterstitial() {
    // Shared with the ad callback, which may still run after the scene and this routine are gone;
    // a plain local would no longer exist then.
    auto showing = std::make_shared<bool>(false);
    if (RemoteConfigManager::interstitial_before_result() == 1) {
        *showing = true;
        // The flag is raised before this call because the callback may run inside it. Raised
        // afterwards, it would stay true and the wait below would never end.
        AdManager::ShowInterstitial([showing] { *showing = false; });
    }
    auto closed = [showing] {
        return !*showing;
    };
    co_await Engine::WaitUntil(closed);
}

// Both run on the scene component, so they stop with it and `self` stays valid.
Engine::Routine ClearSequence(GameSceneBase* self, float waitTime) {
    // Done before the wait, so the room and skip buttons cannot be tapped while the result screen
    // is still pending.
    self->HideInGameUI();
    co_await Engine::WaitForSeconds(waitTime);
    Engine::Routine interstitial = WaitForInterstitial();
    co_await std::move(interstitial);
    if (auto* result = self->resultUIController.Get()) {
        // Activation fires the relay, so the clear is emitted before InitResultUI runs. The flow
        // puts off AchieveLevel to the next frame, which is why SaveData::Level still names the
        // cleared level during InitResultUI.
        result->gameObject().SetActive(true);
        result->InitResultUI();
    }
    self->ShowConfetti();
    Engine::Audio::Play("clear");
}

Engine::Routine GameOverSequence(GameSceneBase* self) {
    Engine::Routine interstitial = WaitForInterstitial();
    co_await std::move(interstitial);
    // Looked up after the ad rather than before it, so the check reflects the screen as it is when
    // it is about to be shown.
    if (auto* gameOver = self->gameOverUI.Get()) {
        gameOver->SetActive(true);
        Engine::Audio::Play("fail");
    }
    self->HideInGameUI();
}

} // namespace

Engine::Observable<Engine::Unit> GameSceneBase::OnGameStartAsObservable() {
    // The stream keeps a Ref instead of a bare pointer because it may be subscribed after the
    // scene is gone; the subscriber then gets an empty subscription.
    Engine::Ref<GameSceneBase> self = this;
    return Engine::Observable<Engine::Unit>(
        [self](Engine::Observer<Engine::Unit> observer) -> Engine::Subscription {
            GameSceneBase* scene = self.Get();
            if (scene == nullptr) {
                return {};
            }
            // The flow asks after the scene's first enable: a late subscriber still hears it.
            if (scene->startedOnce_) {
                // The subject has already completed by now, so value and completion are sent by
                // hand, in the order an early subscriber gets them. Either callback may be unset.
                if (observer.onNext) {
                    observer.onNext(Engine::Unit{});
                }
                if (observer.onCompleted) {
                    observer.onCompleted();
                }
                return {};
            }
            return scene->started_.AsObservable().Subscribe(std::move(observer));
        });
}

Engine::Observable<Engine::Unit> GameSceneBase::OnGameClearAsObservable() {
    Engine::Ref<Engine::GameObject> result;
    // Without a result controller the Ref stays empty and the stream never emits.
    if (auto* controller = resultUIController.Get()) {
        result = controller->gameObject();
    }
    return FirstEnable(result);
}

Engine::Observable<Engine::Unit> GameSceneBase::OnGameOverAsObservable() {
    // Without a game-over screen: a stream that never emits and never ends.
    return FirstEnable(gameOverUI);
}

// Each source is turned into its outcome before the merge, so the listener need not know which
// screen was left. First then ends the merged stream: after a next-level event has given true, a
// tap on the game-over screen adds nothing.
Engine::Observable<bool> GameSceneBase::OnGameFinishAsObservable() {
    std::vector<Engine::Observable<bool>> sources;
    if (auto* result = resultUIController.Get()) {
        sources.push_back(result->OnNextLevelAsObservable().Select([](const Engine::Unit&) { return true; }));
    }
    if (gameOverUI) {
        sources.push_back(Clicks(gameOverUI).Select([](const Engine::Unit&) { return false; }));
    }
    if (sources.empty()) {
        return {};
    }
    return Engine::Merge(std::move(sources)).First();
}

// Both sequences call this through the scene pointer, so a subclass override takes effect in them
// too and has to call this version if the three standard parts should still disappear.
void GameSceneBase::HideInGameUI() {
    if (auto* room = roomButton.Get()) {
        room->gameObject().SetActive(false);
    }
    if (auto* skip = skipButton.Get()) {
        skip->gameObject().SetActive(false);
    }
    if (auto* purpose = purposeUI.Get()) {
        purpose->SetActive(false);
    }
}

Engine::Observable<Engine::Unit> GameSceneBase::OnSkipButtonClickAsObservable() const {
    // The button is read when the stream is requested, not on subscription, so skipButton has to
    // be set by then.
    auto* skip = skipButton.Get();
    return skip != nullptr ? skip->OnClickAsObservable() : Engine::Observable<Engine::Unit>();
}

Engine::Observable<bool> GameSceneBase::OnClearRewardAsObservable() const {
    auto* skip = skipButton.Get();
    return skip != nullptr ? skip->OnRewardedAdFinishAsObservable() : Engine::Observable<bool>();
}

void GameSceneBase::ShowGameClearUI(float waitTime) {
    Engine::StartRoutine(*this, ClearSequence(this, waitTime));
}

void GameSceneBase::ShowGameOverUI() {
    // With no screen to show, nothing is started: no ad is offered and the in-game buttons stay,
    // so play simply goes on.
    if (!gameOverUI) {
        return;
    }
    Engine::StartRoutine(*this, GameOverSequence(this));
}

// Does not rearm the clear stream: an existing subscriber was served by the first appearance, and
// showing the screen again sends it nothing more.
void GameSceneBase::HideResultUI() {
    if (auto* result = resultUIController.Get()) {
        result->gameObject().SetActive(false);
    }
}

void GameSceneBase::ShowConfetti() {
    if (auto* effect = confetti.Get()) {
        effect->SetActive(true);
    }
}

void GameSceneBase::HideConfetti() {
    if (auto* effect = confetti.Get()) {
        effect->SetActive(false);
    }
}

void GameSceneBase::OnEnable() {
    // A component can be enabled many times; without this check, hiding and showing the scene
    // object would request the music again.
    if (startedOnce_) {
        return;
    }
    // Set before the subject emits, so a handler that subscribes to the start stream during the
    // emission takes the late path and is answered at once.
    startedOnce_ = true;
    Engine::Audio::PlayMusic("play"); // every mini-game, without wiring of its own
    started_.OnNext();
    started_.OnCompleted();
}

} // namespace Velmora::Game
