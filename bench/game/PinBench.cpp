// The pin puzzle's hardest stage (the finale: a gunman, a knife enemy, spikes and three floors)
// played headless, one fixed 1/60 s frame per iteration: scene logic, characters, physics, the
// battle rules and the interface. Pins are pulled at the solution's moments; when the level
// ends it is opened again outside the timing. A second run loses it, for the loose fall.

#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkProfile.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/LevelMasterPack.h"
#include "game/flow/StartUp.h"
#include "game/minigames/pin/PinScene.h"
#include "game/persistence/SaveData.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using Velmora::Game::Pin::PinScene;

constexpr int FinaleStage = 12;

void Boot() {
    Engine::FrameLoop::ResetAll();
    const auto dir = std::filesystem::temp_directory_path() / "velmora-pin-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Engine::Application::SetPersistentDataPath(dir);
    Engine::Resources::SetDataRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "data");
    Engine::Sdk::SetProfile(Engine::SdkProfile::FromJson({{"interstitial_ready", false}}));
    Velmora::Game::LevelMasterPack pack;
    pack.masters.emplace_back().dates.push_back(Velmora::Game::DateData{{{"Pin", FinaleStage}}});
    Velmora::Game::LevelMasterPack::SetInstance(std::move(pack));
    Velmora::Content::RegisterAll();
    Velmora::Game::RunStartUpHooks();
}

PinScene* Open() {
    Velmora::SaveData::SetLevel(1);
    Velmora::Game::GameManager::StartLevel();
    for (int i = 0; i < 4; ++i) {
        Engine::FrameLoop::Step();
    }
    PinScene* scene = Engine::World::FindObjectOfType<PinScene>();
    if (scene != nullptr) {
        scene->StartGameWithBonusState(false);
    }
    return scene;
}

void Pull(PinScene& scene, const char* name) {
    if (Engine::GameObject* pin = Engine::World::Find(name)) {
        scene.OnPinClick(*pin->GetComponent<Velmora::Game::Pin::Pin>());
    }
}

void BM_PinFinaleFrame(benchmark::State& state) {
    Boot();
    PinScene* scene = Open();
    int frame = 0;
    for (auto _ : state) {
        if (scene == nullptr || scene->state != PinScene::State::Game || frame > 60 * 14) {
            state.PauseTiming();
            scene = Open();
            frame = 0;
            state.ResumeTiming();
        }
        // The gunman's floor, then the bodyguard's pin, then the trapdoor once the knife is down.
        if (frame == 30) {
            Pull(*scene, "Pin2");
        } else if (frame == 120) {
            Pull(*scene, "Pin1");
        } else if (frame == 480) {
            Pull(*scene, "Pin3");
        }
        Engine::FrameLoop::Step();
        ++frame;
    }
    state.SetLabel("one 1/60 s frame of stage 12");
}
BENCHMARK(BM_PinFinaleFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The same stage lost: his pin first, so the gunman shoots him and he goes loose; six seconds of
// his limbs falling and settling (and the game-over screen) per opening.
void BM_PinFinaleFallFrame(benchmark::State& state) {
    Boot();
    PinScene* scene = Open();
    int frame = 0;
    for (auto _ : state) {
        if (scene == nullptr || frame > 60 * 6) {
            state.PauseTiming();
            scene = Open();
            frame = 0;
            state.ResumeTiming();
        }
        if (frame == 30) {
            Pull(*scene, "Pin1");
        }
        Engine::FrameLoop::Step();
        ++frame;
    }
    state.SetLabel("one 1/60 s frame of stage 12 lost, the ragdoll falling");
}
BENCHMARK(BM_PinFinaleFallFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace
