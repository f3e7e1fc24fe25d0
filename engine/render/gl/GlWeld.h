#pragma once
// What the GPU keeps of a mesh vertex. The mesh shader takes normals from the facets
// (screen-space derivatives), so the corners that flat-shaded triangles repeat collapse into
// one vertex: the vertex shader, which a software renderer runs on the main thread, sees far
// fewer of them. A smooth-shaded mesh keeps its normals, and only corners that agree on them
// collapse.

#include "engine/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace Engine::Gl {

struct WeldedVertex {
    Vector3 position;
    Vector2 uv;
    Vector3 normal; // zero for flat-shaded meshes: the shader takes the facet's
};

// Vertices with the same position and uv (and normal, when smooth) become one; indices are remapped (an index
// outside the mesh's vertices becomes 0).
void Weld(const Mesh& mesh, std::vector<WeldedVertex>& vertices, std::vector<std::uint32_t>& indices);

} // namespace Engine::Gl
