/*
 * Merges mesh vertices whose stored values are identical and rewrites the indices to match, using
 * a hash map from a vertex's eight floats to its output position.
 */
#include "GlWeld.h"

#include <array>
#include <cstring>
#include <unordered_map>

namespace Engine::Gl {
namespace {

struct WeldKey {
    // Floats are compared as bits, so 0.0 and -0.0 stay apart.
    std::array<std::uint32_t, 8> bits;
    bool operator==(const WeldKey&) const = default;
};
struct WeldKeyHash {
    std::size_t operator()(const WeldKey& k) const {
        std::size_t h = 1469598103934665603ull;
        for (std::uint32_t b : k.bits) {
            h = (h ^ b) * 1099511628211ull;
        }
        return h;
    }
};

} // namespace

void Weld(const Mesh& mesh, std::vector<WeldedVertex>& vertices, std::vector<std::uint32_t>& indices) {
    std::unordered_map<WeldKey, std::uint32_t, WeldKeyHash> seen;
    std::vector<std::uint32_t> remap(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& v = mesh.vertices[i];
        // Zeroing the normal keeps differing normals from splitting corners that flat shading can
        // share.
        const Vector3 normal = mesh.smoothShading ? v.normal : Vector3(0);
        const float f[8] = {v.position.x, v.position.y, v.position.z, v.uv.x,
                            v.uv.y,       normal.x,     normal.y,     normal.z};
        WeldKey key{};
        std::memcpy(key.bits.data(), f, sizeof f);
        // Only a new key takes the next output index: input vertices A, B, A give remap 0, 1, 0
        // when `vertices` starts empty.
        auto [it, added] = seen.try_emplace(key, static_cast<std::uint32_t>(vertices.size()));
        if (added) {
            vertices.push_back({v.position, v.uv, normal});
        }
        remap[i] = it->second;
    }
    indices.reserve(mesh.indices.size());
    for (std::uint32_t index : mesh.indices) {
        indices.push_back(index < remap.size() ? remap[index] : 0);
    }
}

} // namespace Engine::Gl
