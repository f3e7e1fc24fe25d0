#include "Props.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"

namespace Velmora::Content::Props {

Engine::GameObject& Camera(Engine::GameObject& parent, const Engine::Vector3& position,
                           const Engine::Vector3& euler) {
    auto& go = Engine::World::CreateGameObject("Main Camera", &parent.transform());
    go.SetTag(Engine::Camera::MainCameraTag);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalEulerAngles(euler);
    go.AddComponent<Engine::Camera>().fieldOfView = 45.0f;
    return go;
}

Engine::GameObject& Shape(const std::string& name, Engine::GameObject& parent, Engine::MeshPtr mesh,
                          const Engine::Color& color, const Engine::Vector3& position) {
    auto& go = Engine::World::CreateGameObject(name, &parent.transform());
    go.transform().SetLocalPosition(position);
    auto& renderer = go.AddComponent<Engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.SetSharedMaterial(Engine::Material::Make(name, color));
    return go;
}

Engine::GameObject& Figure(const std::string& name, Engine::GameObject& parent, const Engine::Color& clothes,
                           const Engine::Vector3& position) {
    auto& root = Engine::World::CreateGameObject(name, &parent.transform());
    root.transform().SetLocalPosition(position);
    auto& spine = Shape("Spine", root, Engine::Meshes::Capsule(0.3f, 1.1f), clothes, {0.0f, 0.55f, 0.0f});
    Shape("Head", spine, Engine::Meshes::Sphere(0.28f), Skin, {0.0f, 0.8f, 0.0f});
    return root;
}

} // namespace Velmora::Content::Props
