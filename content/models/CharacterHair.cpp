// Hair styles: a cap of hair over the head sphere, a fringe, and what makes the style.

#include "content/models/CharacterBuild.h"
#include "content/models/Parts.h"
#include "engine/render/Mesh.h"
#include "engine/render/Meshes.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace Velmora::Content::Models::Build {

using namespace Engine;

namespace {

// A scrunchie or bow knot: a short ring of the accent colour.
void Scrunchie(const std::string& name, Transform& head, const Palette& p, const Vector3& at,
               const Vector3& euler) {
    Part(name, head, Kit().cylinder, p.accent, at, {0.12f, 0.06f, 0.12f}, euler);
}

// Where the hair ends, as angles from the crown (degrees): over the forehead, at the temples and
// at the nape.
struct Hem {
    float front;
    float side;
    float back;
    bool operator<(const Hem& o) const {
        return std::tie(front, side, back) < std::tie(o.front, o.side, o.back);
    }
};

// The hair over the head: the top of a sphere of diameter 1 down to the hem, whose last ring
// turns in under the surface. Scaled just outside the head, the cap then meets the skin in one
// clean, steep line along the hem: a full ellipsoid of hair nearly tangent to the face drew a
// ragged seam there, like a mask cut into the ball.
MeshPtr HairCap(const Hem& hem) {
    static std::map<Hem, MeshPtr> made;
    if (auto it = made.find(hem); it != made.end()) {
        return it->second;
    }
    constexpr int Segments = 32;
    constexpr int Rings = 14;
    constexpr float Tuck = 0.86f; // the hem's radius against the cap's
    const auto hemAngle = [&hem](float phi) {
        const float c = std::cos(phi);
        const float toward = c >= 0 ? hem.front : hem.back;
        return (hem.side + (toward - hem.side) * std::pow(std::abs(c), 1.5f)) * 0.0174533f;
    };
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "HairCap";
    // Rings 0..Rings on the sphere, then the tucked hem ring.
    for (int i = 0; i <= Rings + 1; ++i) {
        const bool tucked = i == Rings + 1;
        const float t = tucked ? 1.0f : static_cast<float>(i) / static_cast<float>(Rings);
        for (int j = 0; j <= Segments; ++j) {
            const float phi = 6.2831853f * static_cast<float>(j) / static_cast<float>(Segments);
            // The last sphere ring stops a little short of the hem, which the tuck then closes.
            const float theta = hemAngle(phi) * (tucked ? 1.0f : t * 0.97f);
            const float r = 0.5f * (tucked ? Tuck : 1.0f);
            const Vector3 dir{std::sin(theta) * std::sin(phi), std::cos(theta),
                              std::sin(theta) * std::cos(phi)};
            mesh->vertices.push_back({dir * r, dir, {static_cast<float>(j) / Segments, 1.0f - t}});
        }
    }
    const auto at = [](int i, int j) {
        return static_cast<std::uint32_t>(i * (Segments + 1) + j);
    };
    // Wound as the engine's own sphere is, seen from outside.
    const auto outwardSign = [](const Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3& pa = m.vertices[a].position;
        const Vector3& pb = m.vertices[b].position;
        const Vector3& pc = m.vertices[c].position;
        return glm::dot(glm::cross(pb - pa, pc - pa), pa + pb + pc) > 0.0f;
    };
    static const bool sphereSign = [&outwardSign] {
        const MeshPtr sphere = Meshes::Sphere(0.5f, 8, 4);
        const std::size_t mid = sphere->indices.size() / 2 / 3 * 3; // away from the poles
        return outwardSign(*sphere, sphere->indices[mid], sphere->indices[mid + 1], sphere->indices[mid + 2]);
    }();
    const auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (outwardSign(*mesh, a, b, c) != sphereSign) {
            std::swap(b, c);
        }
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    };
    for (int i = 0; i <= Rings; ++i) {
        for (int j = 0; j < Segments; ++j) {
            if (i > 0) {
                triangle(at(i, j), at(i, j + 1), at(i + 1, j));
            }
            triangle(at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
        }
    }
    mesh->SmoothNormals(80.0f);
    mesh->RecalculateBounds();
    made.emplace(hem, mesh);
    return mesh;
}

// The cap over the head, just outside the skin.
void Cap(Transform& head, const Palette& p, const Hem& hem) {
    Part("Hair", head, HairCap(hem), p.hair, {0, 0.004f, -0.004f},
         {HeadRadiusX * 2.07f, HeadRadiusY * 2.07f, HeadRadiusZ * 2.09f});
}

constexpr Hem BoyHem{54, 96, 118};
constexpr Hem GirlHem{56, 104, 126};

} // namespace

void BuildHair(const CharacterLook& look, const Palette& p, Transform& head) {
    const MeshKit& s = Kit();
    switch (look.hairStyle) {
    case HairStyle::Short:
        Cap(head, p, BoyHem);
        Part("Fringe", head, s.rounded, p.hair, {0.05f, 0.2f, 0.14f}, {0.46f, 0.14f, 0.26f}, {0, 0, -8});
        break;
    case HairStyle::Buns: {
        Cap(head, p, GirlHem);
        Part("Fringe", head, s.head, p.hair, {0, 0.2f, 0.12f}, {0.5f, 0.2f, 0.32f});
        for (int side : {-1, 1}) {
            Part(std::string("Bun") + Side(side), head, s.head, p.hair,
                 {0.3f * static_cast<float>(side), 0.16f, -0.06f}, {0.2f, 0.2f, 0.2f});
        }
        Transform& bow = Bone("Bow", head, {0.16f, 0.3f, 0.06f}, {0, 0, -25}).transform();
        for (int side : {-1, 1}) {
            const auto fs = static_cast<float>(side);
            Part(std::string("BowLoop") + Side(side), bow, s.sphere, p.bottom, {0.07f * fs, 0, 0},
                 {0.12f, 0.09f, 0.05f}, {0, 0, 20.0f * fs});
        }
        Part("BowKnot", bow, s.sphere, p.accent, {0, 0, 0.01f}, {0.05f, 0.05f, 0.05f});
        break;
    }
    case HairStyle::Bob:
        Cap(head, p, GirlHem);
        Part("Fringe", head, s.rounded, p.hair, {0, 0.19f, 0.13f}, {0.5f, 0.16f, 0.3f});
        for (int side : {-1, 1}) {
            Part(std::string("Lock") + Side(side), head, s.capsule, p.hair,
                 {0.25f * static_cast<float>(side), -0.08f, 0.02f}, {0.14f, 0.14f, 0.2f});
        }
        break;
    case HairStyle::Spiky: {
        Cap(head, p, BoyHem);
        struct Tuft {
            Vector3 at;
            Vector3 euler;
            float size;
        };
        const Tuft tufts[] = {
            {{0, 0.3f, 0.02f}, {5, 0, 0}, 0.2f},
            {{-0.15f, 0.27f, 0.04f}, {10, 0, 35}, 0.17f},
            {{0.15f, 0.27f, 0.04f}, {10, 0, -35}, 0.17f},
            {{-0.09f, 0.27f, -0.14f}, {-35, 0, 15}, 0.17f},
            {{0.09f, 0.27f, -0.14f}, {-35, 0, -15}, 0.17f},
            {{0, 0.2f, -0.24f}, {-70, 0, 0}, 0.16f},
        };
        int i = 0;
        for (const Tuft& tuft : tufts) {
            Part("Tuft" + std::to_string(i++), head, s.cone, p.hair, tuft.at,
                 {tuft.size, tuft.size * 1.3f, tuft.size}, tuft.euler);
        }
        // A fringe of small points over the forehead.
        for (int k = -1; k <= 1; ++k) {
            const auto fk = static_cast<float>(k);
            Part("FringeTip" + std::to_string(k + 1), head, s.cone, p.hair, {0.09f * fk, 0.17f, 0.2f},
                 {0.13f, 0.14f, 0.1f}, {150, 0, -12.0f * fk});
        }
        break;
    }
    case HairStyle::Swept:
        Cap(head, p, BoyHem);
        Part("Quiff", head, s.head, p.hair, {0.05f, 0.27f, 0.07f}, {0.44f, 0.2f, 0.34f}, {-12, 0, -10});
        Part("QuiffTip", head, s.sphere, p.hair, {-0.1f, 0.3f, 0.14f}, {0.2f, 0.12f, 0.16f}, {0, 0, 20});
        Part("Sweep", head, s.sphere, p.hair, {0.19f, 0.15f, 0.12f}, {0.14f, 0.16f, 0.16f});
        break;
    case HairStyle::Curly: {
        Cap(head, p, BoyHem);
        // Curls in a ring round the crown, higher over the face so they stay off the eyes.
        for (int k = 0; k < 9; ++k) {
            const float a = static_cast<float>(k) * 40.0f * 0.0174533f;
            const float x = 0.25f * std::sin(a);
            const float z = 0.24f * std::cos(a) - 0.03f;
            const float y = std::cos(a) > 0.5f ? 0.24f : 0.17f;
            Part("Curl" + std::to_string(k), head, s.sphere, p.hair, {x, y, z}, {0.17f, 0.17f, 0.17f});
        }
        Part("CurlTop", head, s.head, p.hair, {0, 0.31f, -0.02f}, {0.24f, 0.16f, 0.24f});
        break;
    }
    case HairStyle::Long:
        Cap(head, p, GirlHem);
        for (int side : {-1, 1}) {
            const auto fs = static_cast<float>(side);
            Part(std::string("Fringe") + Side(side), head, s.head, p.hair, {0.1f * fs, 0.19f, 0.13f},
                 {0.3f, 0.16f, 0.24f}, {0, 0, 18.0f * fs});
            Part(std::string("Lock") + Side(side), head, s.capsule, p.hair, {0.26f * fs, -0.18f, 0.02f},
                 {0.13f, 0.22f, 0.15f}, {0, 0, -6.0f * fs});
        }
        Part("Back", head, s.rounded, p.hair, {0, -0.2f, -0.16f}, {0.58f, 0.62f, 0.2f});
        break;
    case HairStyle::Ponytail:
        Cap(head, p, GirlHem);
        Part("Fringe", head, s.head, p.hair, {0.04f, 0.2f, 0.12f}, {0.48f, 0.18f, 0.3f}, {0, 0, -10});
        Scrunchie("Scrunchie", head, p, {0, 0.2f, -0.29f}, {70, 0, 0});
        Part("Tail", head, s.capsule, p.hair, {0, -0.02f, -0.36f}, {0.16f, 0.2f, 0.16f}, {-25, 0, 0});
        Part("TailTip", head, s.sphere, p.hair, {0, -0.2f, -0.38f}, {0.12f, 0.12f, 0.12f});
        break;
    case HairStyle::Twintails:
        Cap(head, p, GirlHem);
        Part("Fringe", head, s.head, p.hair, {0, 0.2f, 0.12f}, {0.5f, 0.2f, 0.32f});
        for (int side : {-1, 1}) {
            const auto fs = static_cast<float>(side);
            Scrunchie(std::string("Scrunchie") + Side(side), head, p, {0.29f * fs, 0.14f, -0.06f},
                      {0, 0, 90.0f * fs});
            Part(std::string("Tail") + Side(side), head, s.capsule, p.hair, {0.36f * fs, -0.05f, -0.07f},
                 {0.15f, 0.2f, 0.15f}, {0, 0, 12.0f * fs});
        }
        break;
    }
}

} // namespace Velmora::Content::Models::Build
