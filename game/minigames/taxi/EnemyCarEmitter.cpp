/*
 * Produces traffic from an endless routine that waits a random time and then calls Emit.
 * `onPlayStart` is used up by the first car that really appears.
 */
#include "EnemyCarEmitter.h"

#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/Random.h"
#include "game/minigames/taxi/EnemyCarController.h"
#include "game/toolkit/LinqExtensions.h"

namespace Velmora::Game::Taxi {
namespace {

Engine::Routine Traffic(EnemyCarEmitter& emitter) {
    if (emitter.onPlayStart) {
        emitter.Emit();
    }
    for (;;) {
        const float wait = Engine::Random::Range(emitter.intervalRange.x, emitter.intervalRange.y);
        co_await Engine::WaitForSeconds(wait);
        // Checked after the wait, so a switched-off emitter loses this turn instead of postponing
        // it.
        if (emitter.IsActiveAndEnabled()) {
            emitter.Emit();
        }
    }
}

} // namespace

void EnemyCarEmitter::Start() {
    Engine::StartRoutine(*this, Traffic(*this));
}

EnemyCarController* EnemyCarEmitter::Emit() {
    const float speed = Engine::Random::Range(speedRange.x, speedRange.y);
    const auto name = LinqExtensions::RandomAt(enemyTemplates);
    // Leaving here keeps `onPlayStart` set, so the head start passes to the next successful car.
    if (!name || !Engine::Prefabs::Has(*name)) {
        return nullptr;
    }
    Engine::GameObject& car = Engine::Instantiate(Engine::Prefabs::Get(*name), &transform(), false);
    if (onPlayStart) {
        // The shift is made in world space along the emitter's forward axis, on top of the
        // template's own placement.
        car.transform().SetPosition(car.transform().Position() + transform().Forward() * PlayStartAhead);
    }
    auto* controller = car.GetComponent<EnemyCarController>();
    if (controller != nullptr) {
        controller->Init(speed);
    }
    onPlayStart = false;
    return controller;
}

} // namespace Velmora::Game::Taxi
