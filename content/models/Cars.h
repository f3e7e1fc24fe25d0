#pragma once
// Low-poly cars of the driving levels, facing +Z with their pivot on the ground under the middle.
// Every kind has its own silhouette as well as its colour, so they read apart at phone size.
//
//   Models::BuildTrafficCar("van", &lane);    // a traffic car's body (no physics)
//   Models::BuildTaxiCab(&car);               // the normal ride's open-top cab, seats at Seats()

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace Velmora::Content::Models {

// "sedan", "van", "bus", "mini", "truck".
[[nodiscard]] const std::vector<std::string>& TrafficCarKinds();
// Half the footprint (x, z) and the height of a kind's body, for its trigger.
[[nodiscard]] Engine::Vector3 TrafficCarSize(const std::string& kind);
// Throws std::invalid_argument for a kind not in TrafficCarKinds().
Engine::GameObject& BuildTrafficCar(const std::string& kind, Engine::Transform* parent);

// The two rides, about 1.8 wide and 3.4 long, open on top so the couple shows from above.
// The driver's seat is on the left (x < 0), hers on the right.
Engine::GameObject& BuildTaxiCab(Engine::Transform* parent);
Engine::GameObject& BuildBonusLimo(Engine::Transform* parent);
inline constexpr Engine::Vector3 DriverSeat{-0.4f, 0.42f, -0.15f};
inline constexpr Engine::Vector3 PassengerSeat{0.4f, 0.42f, -0.15f};

} // namespace Velmora::Content::Models
