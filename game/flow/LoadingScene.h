#pragma once
// The first scene: spins the loading icon until the remote tuning has loaded (the ads layer's
// initialised notice) or TimeOut seconds of game time have passed, then loads "Introduction" on
// the first launch, else "Room". The first launch is stamped (SaveData::FirstLaunch) as the scene
// starts; a player whose start level is not 0 is never treated as new. No music plays here.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Velmora::Loading {

class LoadingScene : public Engine::Component {
public:
    static constexpr float TimeOut = 5.0f;

    // The spinning icon; set by the scene's content.
    Engine::Ref<Engine::Transform> loadingIcon;

    void Start() override;
};

} // namespace Velmora::Loading
