#pragma once
// Keeps its object visible only for players to whom consent rules apply (decided once the ads
// layer is initialised; until then the object keeps its authored state).

#include "engine/core/Component.h"

namespace Velmora {

class EnableGDPR : public Engine::Component {
public:
    void Awake() override;
};

} // namespace Velmora
