#pragma once
// Procedural meshes: the primitives characters, props and rooms are built from. Every mesh is
// made flat shaded (each triangle has its own three vertices and the face normal), centred on the
// origin unless noted, with uvs for a main texture.
//
//   renderer.mesh = Meshes::RoundedBox({1.0f, 1.4f, 0.8f}, 0.3f);
//   renderer.mesh = Meshes::Get(PrimitiveType::Sphere); // shared default shape, made once
//
// Sizes are in world units. Segment counts are clamped to a sensible minimum, so a bad count
// never yields an empty mesh. Each call makes a new mesh; share the result between renderers.

#include "engine/render/Mesh.h"

namespace Engine {

enum class PrimitiveType { Box, RoundedBox, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Torus };

class Meshes {
public:
    // An axis-aligned box of the given size.
    [[nodiscard]] static MeshPtr Box(const Vector3& size = Math::One);
    // A box whose edges and corners are rounded with `radius` (clamped to half the smallest side),
    // `segments` facets per rounded edge.
    [[nodiscard]] static MeshPtr RoundedBox(const Vector3& size = Math::One, float radius = 0.2f,
                                            int segments = 2);
    // `segments` around the Y axis, `rings` from pole to pole.
    [[nodiscard]] static MeshPtr Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
    // Along Y; `height` is the whole length including both caps (at least 2 * radius);
    // `rings` per cap.
    [[nodiscard]] static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12,
                                         int rings = 3);
    // Along Y with both ends capped.
    [[nodiscard]] static MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 12);
    // Base at y = -height / 2, tip at +height / 2, base capped.
    [[nodiscard]] static MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 12);
    // Lying in XZ facing +Y, `subdivisions` squares per side.
    [[nodiscard]] static MeshPtr Plane(const Vector2& size = {10.0f, 10.0f}, int subdivisions = 1);
    // Standing in XY facing -Z (towards a camera that looks along +Z).
    [[nodiscard]] static MeshPtr Quad(const Vector2& size = {1.0f, 1.0f});
    // A ring around the Y axis: `radius` to the tube's centre, `tubeRadius` of the tube.
    [[nodiscard]] static MeshPtr Torus(float radius = 0.5f, float tubeRadius = 0.2f, int segments = 16,
                                       int sides = 8);

    // A copy of `mesh` lit smoothly (Mesh::SmoothNormals): round shapes read as round at any
    // size with far fewer triangles than facets would need.
    //   kit.head = Meshes::Smooth(Meshes::Sphere(0.5f, 24, 16));
    [[nodiscard]] static MeshPtr Smooth(const MeshPtr& mesh, float creaseDegrees = 60.0f);

    // The default shape of each type (the parameters above), made on first use and shared.
    [[nodiscard]] static MeshPtr Get(PrimitiveType type);
};

} // namespace Engine
