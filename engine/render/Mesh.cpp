#include "Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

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
    smoothShading = false;
    indices.resize(vertices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<std::uint32_t>(i);
    }
    MarkChanged();
}

void Mesh::SmoothNormals(float creaseDegrees) {
    // Area-weighted face normals (the cross product's length is twice the area), so slivers at
    // the poles do not tip the average.
    const std::size_t triangles = indices.size() / 3;
    std::vector<Vector3> faces(triangles, Vector3(0));
    std::vector<std::vector<std::size_t>> around(vertices.size());
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byPosition;
    auto key = [](const Vector3& p) {
        // Positions are rounded so the same corner built twice (seams, pole rings) matches.
        auto q = [](float f) {
            return static_cast<std::uint64_t>(std::llround(f * 8192.0f)) & 0x1FFFFFu;
        };
        return q(p.x) | (q(p.y) << 21) | (q(p.z) << 42);
    };
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        byPosition[key(vertices[v].position)].push_back(v);
    }
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t ia = indices[t * 3], ib = indices[t * 3 + 1], ic = indices[t * 3 + 2];
        if (ia >= vertices.size() || ib >= vertices.size() || ic >= vertices.size()) {
            continue;
        }
        const Vector3& a = vertices[ia].position;
        faces[t] = glm::cross(vertices[ib].position - a, vertices[ic].position - a);
        for (std::uint32_t i : {ia, ib, ic}) {
            around[i].push_back(t);
        }
    }
    const float cosCrease = std::cos(glm::radians(std::clamp(creaseDegrees, 0.0f, 180.0f)));
    std::vector<Vector3> normals(vertices.size());
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        // The vertex's own faces set the direction the crease is measured from.
        Vector3 own(0);
        for (std::size_t t : around[v]) {
            own += faces[t];
        }
        if (glm::dot(own, own) < 1e-20f) {
            normals[v] = vertices[v].normal;
            continue;
        }
        own = glm::normalize(own);
        Vector3 sum(0);
        for (std::size_t other : byPosition[key(vertices[v].position)]) {
            for (std::size_t t : around[other]) {
                const float len = glm::length(faces[t]);
                if (len > 1e-20f && glm::dot(faces[t] / len, own) >= cosCrease) {
                    sum += faces[t];
                }
            }
        }
        normals[v] = glm::dot(sum, sum) > 1e-20f ? glm::normalize(sum) : own;
    }
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        vertices[v].normal = normals[v];
    }
    smoothShading = true;
    MarkChanged();
}

} // namespace Engine
