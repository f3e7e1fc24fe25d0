// The bonus levels' hardest stages, played headless by the autoplay bot's players: one
// benchmark iteration is one frame at 60 fps (logic, physics, animation and the null
// renderer's frame build). When a ride or a search ends the stage starts again, outside the
// timing.
//
//   build/release/velmora_game_bench --benchmark_filter=BonusLevel

#include "app/autoplay/ScenePlayer.h"
#include "content/scenes/Find.h"
#include "content/scenes/Taxi.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/time/FrameLoop.h"
#include "game/flow/StartUp.h"
#include "game/minigames/find/FindScene.h"
#include "game/minigames/taxi/TaxiScene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

using namespace Velmora;

// Taps and holds straight into the next frame's input, as the bot's finger does.
class BenchFinger : public App::Autoplay::Finger {
public:
    [[nodiscard]] bool Busy() const override { return tapPhase_ != 0; }
    void Tap(Engine::Vector2 p) override {
        Engine::Input::InjectPointer(p, true);
        at_ = p;
        tapPhase_ = 1;
    }
    void TapObject(Engine::GameObject&) override {}
    void Press(Engine::Vector2 p) override {
        Engine::Input::InjectPointer(p, true);
        at_ = p;
        held_ = true;
    }
    void MoveTo(Engine::Vector2 p) override { Press(p); }
    void Release() override {
        Engine::Input::InjectPointer(at_, false);
        held_ = false;
    }
    [[nodiscard]] bool Held() const override { return held_; }
    [[nodiscard]] Engine::Vector2 Position() const override { return at_; }
    void Tick() {
        if (tapPhase_ == 2) {
            Engine::Input::InjectPointer(at_, false);
            tapPhase_ = 0;
        } else if (tapPhase_ == 1) {
            tapPhase_ = 2;
        }
    }

private:
    Engine::Vector2 at_{0, 0};
    bool held_ = false;
    int tapPhase_ = 0;
};

void FreshGame() {
    Engine::FrameLoop::ResetAll();
    Engine::Resources::SetDataRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "data");
    const auto dir = std::filesystem::temp_directory_path() / "velmora-bonus-bench";
    std::filesystem::create_directories(dir);
    Engine::Application::SetPersistentDataPath(dir);
    Game::RunStartUpHooks();
}

// Plays `start()`'s level frame by frame with `player`; `over()` says when to start again.
void PlayFrames(benchmark::State& state, const std::function<void()>& start,
                const std::function<bool()>& over, std::unique_ptr<App::Autoplay::ScenePlayer> player,
                App::Autoplay::Intent intent) {
    FreshGame();
    start();
    BenchFinger finger;
    for (auto _ : state) {
        player->Update(finger, intent);
        finger.Tick();
        Engine::FrameLoop::Step(Engine::FrameLoop::HeadlessFrameTime);
        if (over()) {
            state.PauseTiming();
            finger.Release();
            FreshGame();
            start();
            state.ResumeTiming();
        }
    }
    Engine::FrameLoop::ResetAll();
}

// The last stage of a driving level in a normal ride (traffic can crash it, so every rule runs).
void DriveHardest(benchmark::State& state, void (*build)(), int stages, bool vip) {
    auto start = [build, stages, vip] {
        build();
        Engine::FrameLoop::Step(Engine::FrameLoop::HeadlessFrameTime);
        auto* scene = Engine::World::FindObjectOfType<Game::Taxi::TaxiScene>();
        scene->Init(stages);
        scene->_isVip = vip;
        scene->StartGameWithBonusState(vip);
    };
    auto over = [] {
        auto* scene = Engine::World::FindObjectOfType<Game::Taxi::TaxiScene>();
        return scene == nullptr || !scene->playerCarCtrl || scene->playerCarCtrl->Crashed() ||
               scene->playerCarCtrl->Progress() >= 1.0f;
    };
    PlayFrames(state, start, over, App::Autoplay::MakeTaxiPlayer(), App::Autoplay::Intent::Clear);
}

void BM_BonusLevel_TaxiHardestStage(benchmark::State& state) {
    DriveHardest(state, Content::Scenes::BuildTaxi, Content::Scenes::LoadTaxiStageMaster().Max(), false);
}
void BM_BonusLevel_TaxiHardestStageVip(benchmark::State& state) {
    DriveHardest(state, Content::Scenes::BuildTaxi, Content::Scenes::LoadTaxiStageMaster().Max(), true);
}
void BM_BonusLevel_TaxiToParkHardestStage(benchmark::State& state) {
    DriveHardest(state, Content::Scenes::BuildTaxiToPark, Content::Scenes::LoadTaxiToParkStageMaster().Max(),
                 false);
}

// The largest crowd of the shipped table, strolling while the player looks; the search ends
// after the bot's look and starts again.
void BM_BonusLevel_FindHardestStage(benchmark::State& state) {
    auto start = [] {
        Content::Scenes::BuildFind();
        Engine::FrameLoop::Step(Engine::FrameLoop::HeadlessFrameTime);
        auto* scene = Engine::World::FindObjectOfType<Game::Find::FindScene>();
        const auto& table = scene->stageMasters[static_cast<std::size_t>(
            Game::Find::FindScene::StageTableIndex(scene->findTest))];
        scene->Init(table.Max());
        scene->StartGameWithBonusState(false);
    };
    auto over = [] {
        auto* scene = Engine::World::FindObjectOfType<Game::Find::FindScene>();
        return scene == nullptr || scene->Found();
    };
    PlayFrames(state, start, over, App::Autoplay::MakeFindPlayer(), App::Autoplay::Intent::Clear);
}

} // namespace

BENCHMARK(BM_BonusLevel_TaxiHardestStage)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_BonusLevel_TaxiHardestStageVip)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_BonusLevel_TaxiToParkHardestStage)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_BonusLevel_FindHardestStage)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
