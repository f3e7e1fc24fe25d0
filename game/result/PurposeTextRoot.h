#pragma once
// Marks the object that holds a scene's objective text; content and tools find it by type.

#include "engine/core/Component.h"

class PurposeTextRoot : public Engine::Component {};
