#include "Parts.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"

namespace Velmora::Content::Models {

using namespace Engine;

const MeshKit& Kit() {
    // Smooth normals do the work facets did: the many small spheres get fewer triangles than
    // before, and the triangles saved go to heads and hair, the silhouettes a close-up shows.
    static const MeshKit kit{
        Meshes::Smooth(Meshes::Sphere(0.5f, 12, 8)),
        Meshes::Smooth(Meshes::Sphere(0.5f, 24, 16)),
        Meshes::Smooth(Meshes::Capsule(0.5f, 2.0f, 14, 3)),
        Meshes::Smooth(Meshes::RoundedBox({1, 1, 1}, 0.3f, 2)),
        Meshes::Box(),
        Meshes::Smooth(Meshes::Cylinder(0.5f, 1.0f, 20)),
        Meshes::Smooth(Meshes::Cone(0.5f, 1.0f, 16)),
        Meshes::Plane({1, 1}, 1),
    };
    return kit;
}

MaterialPtr Lit(std::string name, const Color& color) {
    return Material::Make(std::move(name), color);
}

MaterialPtr Lit(std::string name, unsigned rgb) {
    return Material::Make(std::move(name), Color::Hex(rgb));
}

MaterialPtr Flat(std::string name, const Color& color) {
    auto material = Material::Make(std::move(name), color);
    material->shading = MaterialShading::Unlit;
    if (color.a < 1.0f) {
        material->blend = BlendMode::Transparent;
    }
    return material;
}

GameObject& Part(const std::string& name, Transform& parent, const MeshPtr& mesh, const MaterialPtr& material,
                 const Vector3& position, const Vector3& scale, const Vector3& euler) {
    GameObject& go = World::CreateGameObject(name, &parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalEulerAngles(euler);
    go.transform().SetLocalScale(scale);
    if (mesh) {
        auto& renderer = go.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        renderer.SetSharedMaterial(material);
    }
    return go;
}

GameObject& Bone(const std::string& name, Transform& parent, const Vector3& position, const Vector3& euler) {
    return Part(name, parent, nullptr, nullptr, position, {1, 1, 1}, euler);
}

GameObject& BuildHeart(const std::string& name, Transform* parent, const Color& color) {
    const MeshKit& kit = Kit();
    const MaterialPtr material = Lit(name, color);
    GameObject& heart = World::CreateGameObject(name, parent);
    Transform& t = heart.transform();
    // A square stood on its corner is the point and the inner edges; spheres on its two upper
    // edges are the lobes.
    constexpr float Side = 0.56f;
    constexpr float Half = Side * 0.5f;
    Part("Point", t, kit.rounded, material, {0, -0.04f, 0}, {Side, Side, 0.32f}, {0, 0, 45});
    for (int side : {-1, 1}) {
        const auto fs = static_cast<float>(side);
        Part(side < 0 ? "Lobe_L" : "Lobe_R", t, kit.sphere, material,
             {fs * Half * 0.7071f, -0.04f + Half * 0.7071f, 0}, {Side, Side, 0.36f});
    }
    return heart;
}

} // namespace Velmora::Content::Models
