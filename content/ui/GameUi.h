#pragma once
// The interface every mini-game scene shares, built on its own canvas and wired into the scene
// component: room button (top left), skip button with a video icon (top right), the objective
// text, the game-over screen, the result screen and the confetti.
//
//   auto& kiss = root.AddComponent<Game::Kiss::KissScene>();
//   Ui::GameSceneUi ui = Ui::BuildGameSceneUi(kiss, {.purposeKey = "KISS_PURPOSE"});
//   // ui.playLayer is where the scene adds its own controls (tap to start, hints).
//
// Object names (tests and the autoplay bot find them by name): "RoomButton", "SkipButton",
// "PurposeUI", "GameOverUI" (a tap anywhere on it leaves), "ResultUI", "Confetti".

#include "engine/core/GameObject.h"
#include "game/flow/GameSceneBase.h"

#include <string>

namespace Velmora::Content::Ui {

struct GameSceneUiOptions {
    std::string purposeKey;  // localization key of the objective; empty: no objective text
    bool canBeLost = true;   // false: no game-over screen
    bool showSkip = true;
    bool showRoom = true;
};

struct GameSceneUi {
    Engine::GameObject* canvas = nullptr;       // the scene's interface canvas
    // A full-screen layer under the buttons and screens: a scene's own play controls (tap to
    // start, hints, icons) go here so the room and skip buttons stay on top and tappable.
    Engine::GameObject* playLayer = nullptr;
    Engine::GameObject* gameOver = nullptr;     // null when the level cannot be lost
    Engine::GameObject* resultScreen = nullptr; // the ResultUIController's object (inactive)
    Engine::GameObject* confetti = nullptr;     // inactive
};

// Sets scene.roomButton, skipButton, purposeUI, gameOverUI, resultUIController and confetti.
GameSceneUi BuildGameSceneUi(Game::GameSceneBase& scene, const GameSceneUiOptions& options);

} // namespace Velmora::Content::Ui
