#pragma once
// A character's line of sight: a ray from the searcher's position 30 units to the left, then
// to the right, against the layers of m_LayerMast. Only the first solid collider on each side
// counts, so a character behind a wall, a pin or another character is not seen. Triggers
// (detectors, grab areas, pick-ups) are not in the way.
//
//   Engine::Vector3 at;
//   if (searcher.Search(at, TagName::Vip)) ...     // she is in sight, at that point
//   IPinObject* seen = nullptr;
//   if (searcher.Search(seen, TagName::Enemy)) ...

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "game/minigames/pin/PinObject.h"

#include <string_view>

namespace Velmora::Game::Pin {

class Searcher : public Engine::Component {
public:
    static constexpr float Range = 30.0f;

    int m_LayerMast = Engine::Physics::DefaultRaycastLayers; // content

    [[nodiscard]] bool Search(Engine::Vector3& position, std::string_view tag) const;
    [[nodiscard]] bool Search(IPinObject*& object, std::string_view tag) const;

private:
    [[nodiscard]] bool Find(Engine::RaycastHit& hit, std::string_view tag) const;
};

} // namespace Velmora::Game::Pin
