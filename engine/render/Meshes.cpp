/*
 * Builds the triangle data of the primitive shapes. Box, Plane and Quad go through FlatGrid, the
 * round shapes describe a profile that Revolve sweeps around Y, and RoundedBox lays out its own
 * grids; all of them feed quads to a local MeshBuilder, which splits them, drops collapsed
 * triangles and flattens the result. Corner order decides which way a face looks, because
 * flattening recomputes the normals from the winding. Smooth works on a copy of a finished mesh,
 * and Get keeps one default mesh per type until the process ends.
 */
#include "Meshes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {

// Collects triangles, dropping degenerate ones (pole caps of revolved shapes), then flattens.
class MeshBuilder {
public:
    explicit MeshBuilder(const char* name) { mesh_->name = name; }

    void Triangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
        const Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
        // The squared length of the cross product is the square of twice the area, so this drops
        // triangles whose doubled area is under 1e-7. That is far above the limit in
        // Mesh::Flatten, so each triangle kept here gets a true face normal there.
        if (glm::dot(n, n) < 1e-14f) {
            return;
        }
        const auto base = static_cast<std::uint32_t>(mesh_->vertices.size());
        mesh_->vertices.push_back(a);
        mesh_->vertices.push_back(b);
        mesh_->vertices.push_back(c);
        mesh_->indices.insert(mesh_->indices.end(), {base, base + 1, base + 2});
    }
    // Corners in order a (0, 0), b (0, 1), c (1, 1), d (1, 0) of the quad's (u, v) grid, which
    // faces the side from which b is above a and d is to the right of a.
    void Quad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d) {
        // Both halves share the a-c diagonal. Where a revolved profile touches the axis, one edge
        // of the quad shrinks to a point: at a bottom pole a equals d and only the first triangle
        // survives, at a top pole b equals c and only the second does.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Flatten also refreshes the bounds through MarkChanged, so the mesh is ready to draw. Call it
    // last: the caller receives a pointer to const, while the builder still holds the same mesh.
    MeshPtr Finish() {
        mesh_->Flatten();
        return mesh_;
    }

private:
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

MeshVertex V(const Vector3& p, const Vector3& n, const Vector2& uv) {
    return {p, n, uv};
}

// A grid on a flat face: `u` right and `v` up as seen from the side `normal` points to.
void FlatGrid(MeshBuilder& b, const Vector3& origin, const Vector3& u, const Vector3& v, int cells) {
    // v x u, in that order, matches the winding Quad produces. For Plane, u is +X and v is +Z,
    // which gives +Y.
    const Vector3 normal = Math::Normalized(glm::cross(v, u));
    const float step = 1.0f / static_cast<float>(cells);
    auto at = [&](int i, int j) {
        const float s = static_cast<float>(i) * step;
        const float t = static_cast<float>(j) * step;
        return V(origin + u * s + v * t, normal, {s, t});
    };
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            b.Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
        }
    }
}

// Sweeps a profile of (radius, y) points around the Y axis. The outside is on the right of the
// profile's direction in the (radius, y) plane, so a profile running from the bottom pole up
// the outside faces outwards.
MeshPtr Revolve(const char* name, const std::vector<Vector2>& profile, int segments) {
    // The profile needs at least two points, since the v coordinate divides by the number of steps
    // between them. v follows the point's index and not the distance along the profile: Cylinder's
    // four points get 0, 1/3, 2/3 and 1, so its wall takes the middle third of the texture.
    MeshBuilder b(name);
    const auto count = static_cast<float>(profile.size() - 1);
    auto at = [&](std::size_t k, int j) {
        // j runs up to and including `segments`, so the last column lies on the first again but
        // has u = 1 instead of 0. Wrapping j to 0 would squeeze the whole texture backwards into
        // the last strip.
        const float angle = 2.0f * Math::Pi * static_cast<float>(j) / static_cast<float>(segments);
        const Vector2 p = profile[k];
        const Vector3 pos{p.x * std::cos(angle), p.y, p.x * std::sin(angle)};
        return V(pos, Math::Normalized(Vector3{pos.x, 0, pos.z}),
                 {static_cast<float>(j) / static_cast<float>(segments), static_cast<float>(k) / count});
    };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        for (int j = 0; j < segments; ++j) {
            b.Quad(at(k, j), at(k + 1, j), at(k + 1, j + 1), at(k, j + 1));
        }
    }
    return b.Finish();
}

} // namespace

MeshPtr Meshes::Box(const Vector3& size) {
    MeshBuilder b("Box");
    const Vector3 h = size * 0.5f;
    // Each face: its normal, and the two edge vectors (right, up) as seen from outside.
    struct Face {
        Vector3 n, u;
    };
    const std::array<Face, 6> faces{{{Math::Right, Math::Forward},
                                     {Math::Left, Math::Back},
                                     {Math::Up, Math::Right},
                                     {Math::Down, Math::Right},
                                     {Math::Forward, Math::Left},
                                     {Math::Back, Math::Right}}};
    for (const Face& f : faces) {
        // The up edge follows from the other two: u x n here makes FlatGrid's v x u come out as n
        // again.
        const Vector3 v = glm::cross(f.u, f.n);
        // The absolute value keeps the edge pointing along f.u when that axis is negative; a
        // signed length would turn it round and flip the face.
        const Vector3 uSize = f.u * glm::abs(glm::dot(f.u, size));
        const Vector3 vSize = v * glm::abs(glm::dot(v, size));
        const Vector3 origin = f.n * glm::abs(glm::dot(f.n, h)) - uSize * 0.5f - vSize * 0.5f;
        FlatGrid(b, origin, uSize, vSize, 1);
    }
    return b.Finish();
}

MeshPtr Meshes::RoundedBox(const Vector3& size, float radius, int segments) {
    segments = std::max(segments, 1);
    const Vector3 h = size * 0.5f;
    // A radius of half the smallest side leaves the inner box with no thickness on that axis; a
    // cube then becomes a sphere.
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    const Vector3 inner = h - Vector3(r);
    // Grid lines along each axis: through the rounded band at one end, the flat middle, and the
    // band at the other end. A point of the plain box surface is pushed onto the rounded surface
    // through the nearest point of the inner box.
    auto lines = [&](float half) {
        // With half = 0.5, r = 0.2 and two segments the lines are -0.5, -0.4, -0.3, 0.3, 0.4, 0.5.
        // At r = 0 or r = half some lines coincide, and the builder drops the empty cells between
        // them.
        std::vector<float> out;
        for (int k = 0; k <= segments; ++k) {
            out.push_back(-half + r * static_cast<float>(k) / static_cast<float>(segments));
        }
        for (int k = 0; k <= segments; ++k) {
            out.push_back(half - r + r * static_cast<float>(k) / static_cast<float>(segments));
        }
        return out;
    };
    auto round = [&](const Vector3& p, const Vector3& faceNormal, const Vector2& uv) {
        // In the flat middle the offset is r along the face normal, so the point stays put. A
        // corner at (0.5, 0.5, 0.5) with r = 0.2 has its core at 0.3 on each axis and moves in to
        // about 0.415. Neighbouring faces round the same edge points, so they meet without gaps.
        const Vector3 core = glm::clamp(p, -inner, inner);
        const Vector3 offset = p - core;
        // With r = 0 the offset is zero and cannot be normalized.
        const Vector3 n = glm::dot(offset, offset) > 1e-12f ? glm::normalize(offset) : faceNormal;
        return V(core + n * r, n, uv);
    };
    MeshBuilder b("RoundedBox");
    const std::array<std::array<int, 3>, 3> axes{{{0, 1, 2}, {1, 2, 0}, {2, 0, 1}}};
    for (const auto& axis : axes) {
        for (float sign : {-1.0f, 1.0f}) {
            // The face normal lies on axis[0]; u and v run along the other two, oriented so the
            // quads face outwards.
            const int n = axis[0];
            // For +X this gives u = Z and v = Y, and Y x Z = +X; the negative side swaps the two
            // to turn the winding round.
            const int ua = sign > 0 ? axis[2] : axis[1];
            const int va = sign > 0 ? axis[1] : axis[2];
            Vector3 normal(0);
            normal[n] = sign;
            const std::vector<float> us = lines(h[ua]);
            const std::vector<float> vs = lines(h[va]);
            auto at = [&](std::size_t i, std::size_t j) {
                Vector3 p(0);
                p[n] = sign * h[n];
                p[ua] = us[i];
                p[va] = vs[j];
                // Taken from the grid lines before rounding, so u and v run from 0 to 1 across the
                // whole face.
                const Vector2 uv{(us[i] + h[ua]) / size[ua], (vs[j] + h[va]) / size[va]};
                return round(p, normal, uv);
            };
            for (std::size_t i = 0; i + 1 < us.size(); ++i) {
                for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
                    b.Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
                }
            }
        }
    }
    return b.Finish();
}

MeshPtr Meshes::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Vector2> profile;
    for (int k = 0; k <= rings; ++k) {
        const float a = -Math::Pi / 2 + Math::Pi * static_cast<float>(k) / static_cast<float>(rings);
        // The cosine of a float quarter turn is only close to zero. An exact 0 makes all columns
        // meet in one point at the pole.
        profile.push_back({k == 0 || k == rings ? 0.0f : radius * std::cos(a), radius * std::sin(a)});
    }
    return Revolve("Sphere", profile, segments);
}

MeshPtr Meshes::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // Half the straight part: radius 0.5 and height 2 give 0.5. A height below the diameter gives
    // 0, hence a plain sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Vector2> profile;
    for (int k = 0; k <= rings; ++k) {
        const float a = -Math::Pi / 2 + Math::Pi / 2 * static_cast<float>(k) / static_cast<float>(rings);
        profile.push_back({k == 0 ? 0.0f : radius * std::cos(a), -half + radius * std::sin(a)});
    }
    // The lower cap ended at (radius, -half) and this one starts at (radius, half), so the band
    // between them is the straight wall.
    for (int k = 0; k <= rings; ++k) {
        const float a = Math::Pi / 2 * static_cast<float>(k) / static_cast<float>(rings);
        profile.push_back({k == rings ? 0.0f : radius * std::cos(a), half + radius * std::sin(a)});
    }
    return Revolve("Capsule", profile, segments);
}

MeshPtr Meshes::Cylinder(float radius, float height, int segments) {
    const float h = height * 0.5f;
    return Revolve("Cylinder", {{0, -h}, {radius, -h}, {radius, h}, {0, h}}, std::max(segments, 3));
}

MeshPtr Meshes::Cone(float radius, float height, int segments) {
    const float h = height * 0.5f;
    return Revolve("Cone", {{0, -h}, {radius, -h}, {0, h}}, std::max(segments, 3));
}

MeshPtr Meshes::Plane(const Vector2& size, int subdivisions) {
    MeshBuilder b("Plane");
    FlatGrid(b, {-size.x * 0.5f, 0, -size.y * 0.5f}, {size.x, 0, 0}, {0, 0, size.y},
             std::max(subdivisions, 1));
    return b.Finish();
}

MeshPtr Meshes::Quad(const Vector2& size) {
    MeshBuilder b("Quad");
    FlatGrid(b, {-size.x * 0.5f, -size.y * 0.5f, 0}, {size.x, 0, 0}, {0, size.y, 0}, 1);
    return b.Finish();
}

MeshPtr Meshes::Torus(float radius, float tubeRadius, int segments, int sides) {
    sides = std::max(sides, 3);
    std::vector<Vector2> profile;
    for (int k = 0; k <= sides; ++k) {
        // Runs from the tube's bottom through its outer side, top and inner side; the last point
        // repeats the first to close the tube, with v = 1.
        const float a = -Math::Pi / 2 + 2 * Math::Pi * static_cast<float>(k) / static_cast<float>(sides);
        profile.push_back({radius + tubeRadius * std::cos(a), tubeRadius * std::sin(a)});
    }
    return Revolve("Torus", profile, std::max(segments, 3));
}

MeshPtr Meshes::Smooth(const MeshPtr& mesh, float creaseDegrees) {
    if (!mesh) {
        return nullptr;
    }
    // Filled field by field because copying a Mesh would copy its id too, and backends tell meshes
    // apart by that id.
    auto smooth = std::make_shared<Mesh>();
    smooth->name = mesh->name;
    smooth->vertices = mesh->vertices;
    smooth->indices = mesh->indices;
    smooth->SmoothNormals(creaseDegrees);
    return smooth;
}

MeshPtr Meshes::Get(PrimitiveType type) {
    // Indexed by the enum's value, so a new PrimitiveType needs a larger array as well as a case
    // below.
    static std::array<MeshPtr, 9> cache;
    MeshPtr& slot = cache[static_cast<std::size_t>(type)];
    if (!slot) {
        switch (type) {
        case PrimitiveType::Box:
            slot = Box();
            break;
        case PrimitiveType::RoundedBox:
            slot = RoundedBox();
            break;
        case PrimitiveType::Sphere:
            slot = Sphere();
            break;
        case PrimitiveType::Capsule:
            slot = Capsule();
            break;
        case PrimitiveType::Cylinder:
            slot = Cylinder();
            break;
        case PrimitiveType::Cone:
            slot = Cone();
            break;
        case PrimitiveType::Plane:
            slot = Plane();
            break;
        case PrimitiveType::Quad:
            slot = Quad();
            break;
        case PrimitiveType::Torus:
            slot = Torus();
            break;
        }
    }
    return slot;
}

} // namespace Engine
