#include "Loading.h"

#include "content/scenes/Props.h"
#include "engine/core/World.h"
#include "engine/render/Meshes.h"
#include "game/flow/LoadingScene.h"

namespace Velmora::Content::Scenes {

void BuildLoading() {
    auto& root = Engine::World::CreateGameObject("Loading");
    Props::Camera(root, {0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    // The spin tween owns the icon's rotation, so the ring's own tilt sits on a child; a bead on
    // the ring shows the turn.
    auto& icon = Engine::World::CreateGameObject("LoadingIcon", &root.transform());
    icon.transform().SetLocalPosition({0.0f, -1.5f, 0.0f});
    auto& ring =
        Props::Shape("Ring", icon, Engine::Meshes::Torus(0.5f, 0.08f), Props::Blush, {0.0f, 0.0f, 0.0f});
    ring.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    Props::Shape("Bead", icon, Engine::Meshes::Sphere(0.14f), Props::Heart, {0.5f, 0.0f, 0.0f});
    root.AddComponent<Loading::LoadingScene>().loadingIcon = icon.transform();
}

} // namespace Velmora::Content::Scenes
