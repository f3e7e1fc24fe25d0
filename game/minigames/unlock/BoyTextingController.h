#pragma once
// The boy of the unlock mini-game, busy texting. A BoyController in every respect.

#include "game/toolkit/CharacterControllers.h"

namespace Velmora::UnLock {

class BoyTextingController : public BoyController {};

} // namespace Velmora::UnLock
