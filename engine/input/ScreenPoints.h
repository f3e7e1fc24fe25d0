#pragma once
// Where an object appears on the screen, for the `tap_object` scenario step (and anything else
// that taps by name, such as a bot). The modules that know positions (UI rectangles, cameras and
// colliders) register a resolver when they are wired up; the first resolver in registration
// order that answers wins.
//
//   int id = ScreenPoints::Register([](GameObject& go) -> std::optional<Vector2> {
//       if (auto* rect = go.GetComponent<RectTransform>()) return rect->ScreenCenter();
//       return std::nullopt;
//   });
//
// Points are screen pixels, origin bottom-left.

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <functional>
#include <optional>

namespace Engine {

class ScreenPoints {
public:
    using Resolver = std::function<std::optional<Vector2>(GameObject&)>;

    // The id removes the resolver again.
    static int Register(Resolver resolver);
    static void Unregister(int id);
    // nullopt when no resolver knows where the object is.
    [[nodiscard]] static std::optional<Vector2> Resolve(GameObject& object);

    static void Reset();
};

} // namespace Engine
