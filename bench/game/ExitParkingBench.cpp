// Exit parking's hardest lot (the last row of the table, the most moves), played through by
// planned drags: press on a car's roof, drag along its axis, hold until it stops, lift, plan
// again. One iteration is a frame; the lot restarts once the date car is out.

#include "bench/game/SceneBench.h"

#include "content/scenes/ExitParking.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "game/minigames/exitparking/Car.h"
#include "game/minigames/exitparking/LotReader.h"

#include <benchmark/benchmark.h>

namespace {

using Engine::Vector2;
using Engine::Vector3;

Vector2 Screen(const Vector3& world) {
    const Vector3 p = Engine::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void BM_ExitParkingHardestStage(benchmark::State& state) {
    const int stage = static_cast<int>(Engine::Resources::Json("ExitParkingStageMaster").at("stages").size());
    Velmora::Bench::SceneBench bench(
        "ExitParking", [] { Velmora::Content::Scenes::BuildExitParking(); }, stage);
    Engine::Ref<Velmora::Game::ExitParking::Car> dragging;
    Vector2 from{0, 0};
    Vector2 to{0, 0};
    int frame = 0;
    for (auto _ : state) {
        bench.Frame();
        if (bench.Seconds() < 2.6) {
            continue;
        }
        if (dragging) {
            ++frame;
            if (frame <= 12) {
                bench.Press(from + (to - from) * (static_cast<float>(frame) / 12.0f));
            } else if (!dragging->IsMoving()) {
                bench.Release();
                dragging = {};
            }
            continue;
        }
        state.PauseTiming();
        const auto view = Velmora::Game::ExitParking::ReadLot();
        const auto plan = view ? view->lot.Solve() : std::nullopt;
        if (!plan || plan->path.empty() || bench.Seconds() > 60) {
            bench.Restart();
        } else {
            const auto move = plan->path.front();
            auto* car = view->cars[static_cast<std::size_t>(move.car)];
            const Vector3 roof = car->transform().Position() + Vector3{0, 1.0f, 0};
            from = Screen(roof);
            to = Screen(roof + car->transform().Forward() * (5.0f * static_cast<float>(move.direction)));
            dragging = *car;
            frame = 0;
            bench.Press(from);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExitParkingHardestStage)->Unit(benchmark::kMicrosecond);

} // namespace
