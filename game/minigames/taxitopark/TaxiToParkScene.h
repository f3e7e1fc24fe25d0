#pragma once
// Taxi to park: the second driving bonus level, the ride to the park. It plays by every rule of
// the taxi level, so it shares that one implementation instead of keeping a second copy that
// would have to stay alike: the scene is its own type (the flow and the tests find it by type),
// the car and traffic are the taxi's classes, and the one difference, the emitter's
// onPlayStart (the first car already on the road when the level starts), is a content field of
// the shared emitter that only this level's stages set.

#include "game/minigames/taxi/EnemyCarController.h"
#include "game/minigames/taxi/EnemyCarEmitter.h"
#include "game/minigames/taxi/PlayerCarController.h"
#include "game/minigames/taxi/TaxiScene.h"

namespace Velmora::Game::TaxiToPark {

class TaxiToParkScene : public Taxi::TaxiScene {};

using PlayerCarController = Taxi::PlayerCarController;
using EnemyCarController = Taxi::EnemyCarController;
using EnemyCarEmitter = Taxi::EnemyCarEmitter;

} // namespace Velmora::Game::TaxiToPark
