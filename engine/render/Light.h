#pragma once
// A directional light: parallel rays along the object's forward axis (+Z), like the sun. The
// scene is lit by the first active, enabled light (in creation order); without one, a soft
// default light from above and in front of the camera keeps scenes readable.
//
//   auto& sun = World::CreateGameObject("Sun").AddComponent<Light>();
//   sun.transform().SetEulerAngles({50, -30, 0});

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

class Light : public Component {
public:
    Color color = Color::White;
    float intensity = 1.0f;

    ~Light() override;

    // The light the scene is lit by: the first active, enabled one in the world's order; null
    // when there is none. Read from the registry of enabled lights, so it costs no walk over
    // the world unless several are on.
    [[nodiscard]] static Light* First();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
