/*
 * Awake writes the colours once, into the main camera, the shared render settings and the lights
 * found then; a light created later keeps its own, and without a main camera only the sky is
 * skipped.
 */
#include "SettingMood.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace Velmora::Content::Scenes {

void SettingMood::Awake() {
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        camera->backgroundColor = sky;
    }
    Engine::RenderSettings::ambientLight = ambient;
    if (rim) {
        Engine::RenderSettings::rimColor = *rim;
    }
    for (Engine::Light* light : Engine::World::FindObjectsOfType<Engine::Light>()) {
        light->color = sun;
    }
}

} // namespace Velmora::Content::Scenes
