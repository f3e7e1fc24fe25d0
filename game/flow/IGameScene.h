#pragma once
// What every mini-game scene offers the flow. The flow finds the one component of a loaded scene
// that implements this (alongside Component), hands it the stage and listens:
//
//   class KissScene : public Engine::Component, public IGameScene { ... };
//
// Streams, in the order a level usually goes:
//   start   play has begun
//   clear   the result screen appeared (the level is won); may repeat, only the first counts
//   over    the game-over screen appeared
//   finish  the player left the result (true) or game-over (false) screen; once per play
// The streams belong to the scene and end with it.

#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"

namespace Velmora::Game {

class IGameScene {
public:
    virtual ~IGameScene() = default;

    // Sets up the given stage (1-based) and starts play.
    virtual void Init(int stage) = 0;
    [[nodiscard]] virtual Engine::Observable<Engine::Unit> OnGameStartAsObservable() = 0;
    [[nodiscard]] virtual Engine::Observable<Engine::Unit> OnGameClearAsObservable() = 0;
    [[nodiscard]] virtual Engine::Observable<Engine::Unit> OnGameOverAsObservable() = 0;
    [[nodiscard]] virtual Engine::Observable<bool> OnGameFinishAsObservable() = 0;
};

} // namespace Velmora::Game
