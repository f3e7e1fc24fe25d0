// The room scene's logic per frame, headless, with every piece of furniture placed and the shop
// tiles built: what the per-frame watching of the save data costs. Target: at most 1 ms a frame.

#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/time/FrameLoop.h"
#include "game/flow/StartUp.h"
#include "game/persistence/SaveData.h"
#include "game/room/FurnitureMaster.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace Velmora;

// Unlocks each piece in the master; interior pieces are toggled one by one, while for the other
// types just the piece named "05" is set.
void FurnishEverything() {
    for (const FurnitureData& piece : FurnitureMaster::Instance().All()) {
        SaveData::UnlockFurniture(piece.type, piece.name);
        if (piece.type == FurnitureEnum::Interior) {
            SaveData::ToggleInterior(piece.name);
        } else if (piece.name == "05") {
            SaveData::SetFurniture(piece.type, piece.name);
        }
    }
    SaveData::SetCoin(5000);
    SaveData::SetStartLevel(1);
}

// The benchmark library may call this several times while it settles on an iteration count, so
// each call wipes the save directory and resets the engine before building the room again. The
// data root and save path are set before the start-up hooks and the furnishing, which work on
// them.
void BM_RoomFrameEveryPiecePlaced(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / "velmora-room-bench";
    fs::remove_all(data);
    fs::create_directories(data);
    Engine::FrameLoop::ResetAll();
    Engine::Resources::SetDataRoot(fs::path(VELMORA_SOURCE_DIR) / "data");
    Engine::Application::SetPersistentDataPath(data);
    Content::RegisterAll();
    Game::RunStartUpHooks();
    FurnishEverything();
    Engine::SceneManager::LoadScene("Room");
    // These frames let the scene load and settle, keeping that cost out of the timed loop.
    for (int i = 0; i < 120; ++i) {
        Engine::FrameLoop::Step(Engine::FrameLoop::HeadlessFrameTime);
    }
    // Without this check, a failed load would have the loop time whichever scene is active
    // instead.
    if (Engine::SceneManager::ActiveSceneName() != "Room") {
        state.SkipWithError("the room did not open");
        return;
    }
    for (auto _ : state) {
        Engine::FrameLoop::Step(Engine::FrameLoop::HeadlessFrameTime);
    }
    Engine::FrameLoop::ResetAll();
    fs::remove_all(data);
}
BENCHMARK(BM_RoomFrameEveryPiecePlaced)->Unit(benchmark::kMicrosecond);

} // namespace
