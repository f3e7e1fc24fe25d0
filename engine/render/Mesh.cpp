#include "Mesh.h"

#include <limits>

namespace Engine {

namespace {
std::uint64_t NextMeshId() {
    static std::uint64_t next = 0;
    return ++next;
}
} // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo(std::numeric_limits<float>::max());
    Vector3 hi(std::numeric_limits<float>::lowest());
    for (const MeshVertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::Flatten() {
    std::vector<MeshVertex> flat;
    flat.reserve(indices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        MeshVertex a = vertices[indices[i]];
        MeshVertex b = vertices[indices[i + 1]];
        MeshVertex c = vertices[indices[i + 2]];
        // Clockwise winding in a left-handed frame: the face normal is (b - a) x (c - a).
        const Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
        const float length = glm::length(n);
        // A degenerate triangle (pole caps) keeps the average of its vertex normals.
        const Vector3 normal =
            length > 1e-12f ? n / length : Math::Normalized(a.normal + b.normal + c.normal);
        a.normal = b.normal = c.normal = normal;
        flat.push_back(a);
        flat.push_back(b);
        flat.push_back(c);
    }
    vertices = std::move(flat);
    indices.resize(vertices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<std::uint32_t>(i);
    }
    MarkChanged();
}

} // namespace Engine
