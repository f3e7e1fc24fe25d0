#pragma once
// Draws a mesh with the object's transform.
//
//   auto& body = World::CreateGameObject("Spine", &root.transform()).AddComponent<MeshRenderer>();
//   body.mesh = Meshes::RoundedBox({0.8f, 1.0f, 0.5f}, 0.25f);
//   body.SetSharedMaterial(shirt);

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    MeshPtr mesh;

    // The mesh's local box carried through the transform; a point at the object's position when
    // there is no mesh.
    [[nodiscard]] Bounds WorldBounds() const override;
};

} // namespace Engine
