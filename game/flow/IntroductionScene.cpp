/*
 * Polls the director every frame and hands over to the level flow a single time.
 */
#include "IntroductionScene.h"

#include "engine/audio/Audio.h"
#include "game/flow/GameManager.h"

namespace Velmora::Introduction {

void IntroductionScene::Start() {
    Engine::Audio::PlayMusic("home");
}

void IntroductionScene::Update() {
    if (started_ || !director || director->Time() < director->Duration()) {
        return;
    }
    // Raised before the call, so frames that pass before the new scene takes over cannot start the
    // level again.
    started_ = true;
    Game::GameManager::StartLevel();
}

} // namespace Velmora::Introduction
