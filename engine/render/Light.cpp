#include "Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {
// Lights between OnEnable and OnDisable, in the order they were enabled.
std::vector<Light*>& EnabledLights() {
    static std::vector<Light*> lights;
    return lights;
}

Light* FirstByScan() {
    for (Light* light : World::FindObjectsOfType<Light>()) {
        if (light->IsActiveAndEnabled()) {
            return light;
        }
    }
    return nullptr;
}
} // namespace

Light::~Light() {
    std::erase(EnabledLights(), this);
}

void Light::OnEnable() {
    auto& lights = EnabledLights();
    if (std::find(lights.begin(), lights.end(), this) == lights.end()) {
        lights.push_back(this);
    }
}

void Light::OnDisable() {
    std::erase(EnabledLights(), this);
}

Light* Light::First() {
    if (World::IsBuilding()) {
        return FirstByScan(); // enabling waits for the scope's end
    }
    Light* found = nullptr;
    for (Light* light : EnabledLights()) {
        if (!light->IsDestroying() && light->IsActiveAndEnabled()) {
            if (found != nullptr) {
                return FirstByScan(); // several: the first in the world's order wins
            }
            found = light;
        }
    }
    return found;
}

} // namespace Engine
