#pragma once
// The base of every mini-game scene component: turns the result screen, the game-over screen and
// the player's last tap into the four IGameScene streams, and carries the room and skip buttons.
//
//   class KissScene : public GameSceneBase {
//       void Init(int stage) override { ... OnClearRewardAsObservable().Subscribe(...).AddTo(*this); }
//       ... on a hit:  ShowGameClearUI(1.7f);   on a miss: ShowGameOverUI();
//   };
//
// Clear sequence: HideInGameUI, wait, an interstitial first when interstitial_before_result is 1,
// then the result screen (that emits the clear) and the confetti in the same frame.
// Game-over sequence: the interstitial likewise, then gameOverUI (emits the game over), then
// HideInGameUI. A tap anywhere on gameOverUI finishes with false; the result screen's next-level
// event finishes with true; whichever comes first.
//
// The clear and game-over streams watch their screens from the moment they are subscribed (the
// flow subscribes as the scene loads, while both screens are still hidden); only a later first
// appearance counts. The start stream also reaches a subscriber that comes after the first enable.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "game/flow/IGameScene.h"

namespace Velmora::Result {
class ResultUIController;
}

namespace Velmora::Game {

class RoomButton;
class SkipButton;

class GameSceneBase : public Engine::Component, public IGameScene {
public:
    // Content; any but resultUIController may be empty.
    Engine::Ref<RoomButton> roomButton;
    Engine::Ref<SkipButton> skipButton;
    Engine::Ref<Engine::GameObject> purposeUI;
    Engine::Ref<Engine::GameObject> gameOverUI; // a full-screen graphic; empty: cannot be lost
    Engine::Ref<Result::ResultUIController> resultUIController;
    Engine::Ref<Engine::GameObject> confetti;

    void Init(int stage) override = 0;
    [[nodiscard]] Engine::Observable<Engine::Unit> OnGameStartAsObservable() override;
    [[nodiscard]] Engine::Observable<Engine::Unit> OnGameClearAsObservable() override;
    [[nodiscard]] Engine::Observable<Engine::Unit> OnGameOverAsObservable() override;
    [[nodiscard]] Engine::Observable<bool> OnGameFinishAsObservable() override;
    // Hides the room button, the skip button and purposeUI (those present).
    virtual void HideInGameUI();

    // Every click on the skip button, unfiltered.
    [[nodiscard]] Engine::Observable<Engine::Unit> OnSkipButtonClickAsObservable() const;
    // One value per finished skip video: true when the reward was earned.
    [[nodiscard]] Engine::Observable<bool> OnClearRewardAsObservable() const;
    // Start the sequences and return at once.
    void ShowGameClearUI(float waitTime);
    void ShowGameOverUI();
    void HideResultUI();
    void ShowConfetti();
    void HideConfetti();

    // Emits the start stream on the first enable: a subclass that overrides it calls the base.
    void OnEnable() override;

private:
    Engine::Subject<Engine::Unit> started_;
    bool startedOnce_ = false;
};

} // namespace Velmora::Game
