#pragma once
// Plays the introduction once (first launch), then starts the current level: on the first frame
// where the director's playback time has reached its duration, GameManager::StartLevel runs once.
// The room's gentle "home" music fades in with it, and the first level cross-fades to its own.

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Velmora::Introduction {

class IntroductionScene : public Engine::Component {
public:
    // The timeline player of the introduction sequence; set by the scene's content. It should
    // hold at its end (the default), so its time stays at the duration.
    Engine::Ref<Engine::TimelinePlayer> director;

    void Start() override;
    void Update() override;

private:
    bool started_ = false;
};

} // namespace Velmora::Introduction
