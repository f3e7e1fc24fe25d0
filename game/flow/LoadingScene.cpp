/*
 * Spins an icon until the remote configuration has loaded or the time-out has passed, then opens
 * the introduction on a first launch and the room otherwise.
 */
#include "LoadingScene.h"

#include "engine/async/Routines.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/flow/SceneManager.h"
#include "game/persistence/SaveData.h"
#include "game/services/RemoteConfigManager.h"

namespace Velmora::Loading {
namespace {

// Ask once per start: a true answer stores the launch time, which makes later calls return false.
// A save with a started level is not a first launch, even if no launch time was stored.
bool IsFirstLaunch() {
    if (SaveData::StartLevel() != 0) {
        return false;
    }
    if (SaveData::FirstLaunch() != 0) {
        return false;
    }
    SaveData::SetFirstLaunch(SaveData::NowTicks());
    return true;
}

Engine::Routine Run(Engine::Ref<Engine::Transform> icon, bool firstLaunch) {
    Engine::Tween spin;
    if (icon) {
        spin =
            Engine::Tweens::LocalRotate(*icon, {0.0f, 0.0f, -360.0f}, 2.0f, Engine::RotateMode::FastBeyond360)
                .SetEase(Engine::Ease::Linear)
                .SetLoops(-1, Engine::LoopType::Restart);
    }
    const double start = Engine::Time::GameTime();
    auto waiting = [start] {
        // The tiny margin absorbs rounding, so a frame that lands a hair short of the time-out
        // still ends the wait.
        return Engine::Time::GameTime() - start + 1e-6 < LoadingScene::TimeOut &&
               !RemoteConfigManager::IsLoaded();
    };
    co_await Engine::WaitWhile(waiting);
    // The spin loops without end, so it has to be killed here rather than left to finish.
    spin.Kill();
    if (icon) {
        icon->gameObject().SetActive(false);
    }
    SceneManager::LoadScene(firstLaunch ? "Introduction" : "Room");
}

} // namespace

void LoadingScene::Start() {
    // Quiet while the game starts (the tracks are still being rendered); the first scene after
    // fades its music in.
    Engine::Audio::StopMusic();
    Engine::StartRoutine(*this, Run(loadingIcon, IsFirstLaunch()));
}

} // namespace Velmora::Loading
