#pragma once
// The girl hidden in the find level's crowd: a girl in her saved skin who waits in one place,
// looking around (the animator's bool "look_around") when lookAround is set.

#include "game/toolkit/CharacterControllers.h"

namespace Velmora::Game::Find {

class FindGirlController : public GirlController {
public:
    bool lookAround = false; // content

    void Start() override;
    void StopLookAround();
};

} // namespace Velmora::Game::Find
