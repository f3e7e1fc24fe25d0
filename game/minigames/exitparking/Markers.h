#pragma once
// Markers the exit-parking probe and the date car look for on the objects they touch. They have
// no behaviour.

#include "engine/core/Component.h"

namespace Velmora::Game::ExitParking {

// The exit: the date car's trigger entering it clears the level.
class GoalObject : public Engine::Component {};
// A wall no car passes.
class Wall : public Engine::Component {};
// A wall the second tutorial counts touches of (it carries a Wall too, so it blocks).
class SideWall : public Engine::Component {};

} // namespace Velmora::Game::ExitParking
