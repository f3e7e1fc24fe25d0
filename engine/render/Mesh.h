#pragma once
// A triangle mesh in the object's local space, as mesh renderers draw it.
//
//   auto mesh = Meshes::Sphere(0.5f);           // shared procedural shapes (Meshes.h)
//   auto custom = std::make_shared<Mesh>();
//   custom->vertices = {...}; custom->indices = {...}; custom->RecalculateBounds();
//
// Triangles wind clockwise seen from the side their normal points to (left-handed, like the
// rest of the engine). The render backends upload a mesh the first time they draw it and again
// whenever Version() changes, so code that edits a mesh after sharing it calls MarkChanged.

#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal; // unit length
    Vector2 uv;     // v = 0 at the bottom
};

class Mesh {
public:
    Mesh();

    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle

    [[nodiscard]] std::size_t TriangleCount() const { return indices.size() / 3; }
    // The local-space box around every vertex, as of the last RecalculateBounds.
    [[nodiscard]] const Bounds& LocalBounds() const { return bounds_; }
    void RecalculateBounds();

    // Unique for the life of the process; backends key their uploads on it.
    [[nodiscard]] std::uint64_t Id() const { return id_; }
    [[nodiscard]] std::uint64_t Version() const { return version_; }
    void MarkChanged() {
        ++version_;
        RecalculateBounds();
    }

    // Gives every triangle vertices of its own with the face normal, so lighting shows each
    // facet: the flat-shaded low-poly look. Keeps uvs.
    void Flatten();
    // Gives vertices that share a position the average normal of the faces around them, except
    // across edges sharper than `creaseDegrees` (a cylinder's rim stays crisp), and marks the
    // mesh smooth shaded. Keeps uvs and triangle order.
    void SmoothNormals(float creaseDegrees = 60.0f);

    // Lit with the vertex normals rather than the facets' own: set by SmoothNormals, cleared by
    // Flatten.
    bool smoothShading = false;

private:
    Bounds bounds_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace Engine
