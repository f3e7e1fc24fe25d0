#include "engine/render/Meshes.h"

#include "engine/render/gl/GlWeld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace Engine {
namespace {

struct ShapeCase {
    std::string name;
    std::function<MeshPtr()> make;
    std::size_t triangles;
    Vector3 size; // of the bounds
    bool closed;  // a solid whose faces all point away from its centre
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, CountsBoundsAndOutwardFlatNormals) {
    const ShapeCase& c = GetParam();
    const MeshPtr mesh = c.make();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->TriangleCount(), c.triangles);
    // Flat shading: three vertices of its own per triangle.
    EXPECT_EQ(mesh->vertices.size(), mesh->indices.size());
    EXPECT_EQ(mesh->vertices.size(), 3 * c.triangles);
    const Bounds& b = mesh->LocalBounds();
    EXPECT_NEAR(glm::length(b.center), 0.0f, 1e-4f);
    EXPECT_NEAR(b.Size().x, c.size.x, 1e-3f);
    EXPECT_NEAR(b.Size().y, c.size.y, 1e-3f);
    EXPECT_NEAR(b.Size().z, c.size.z, 1e-3f);

    for (std::size_t t = 0; t < mesh->TriangleCount(); ++t) {
        const MeshVertex& a = mesh->vertices[mesh->indices[3 * t]];
        const MeshVertex& v1 = mesh->vertices[mesh->indices[3 * t + 1]];
        const MeshVertex& v2 = mesh->vertices[mesh->indices[3 * t + 2]];
        ASSERT_NEAR(glm::length(a.normal), 1.0f, 1e-4f) << c.name << " triangle " << t;
        EXPECT_EQ(a.normal, v1.normal);
        EXPECT_EQ(a.normal, v2.normal);
        // Clockwise seen from the front in a left-handed frame: the winding agrees with the
        // normal, so back-face culling keeps the faces that point at the viewer.
        const Vector3 winding = glm::cross(v1.position - a.position, v2.position - a.position);
        ASSERT_GT(glm::dot(winding, a.normal), 0.0f) << c.name << " triangle " << t;
        if (c.closed) {
            const Vector3 centroid = (a.position + v1.position + v2.position) / 3.0f;
            ASSERT_GT(glm::dot(centroid, a.normal), 0.0f) << c.name << " triangle " << t << " faces inwards";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshShapes,
    ::testing::Values(
        ShapeCase{"Box",
                  [] {
                      return Meshes::Box({1, 2, 3});
                  },
                  12,
                  {1, 2, 3},
                  true},
        // 2 facets per rounded edge: 5 x 5 quads on each of 6 faces.
        ShapeCase{"RoundedBox",
                  [] {
                      return Meshes::RoundedBox({1, 1.4f, 0.8f}, 0.2f, 2);
                  },
                  300,
                  {1, 1.4f, 0.8f},
                  true},
        // No radius: the rounded bands collapse and only the six flat faces remain.
        ShapeCase{"RoundedBoxSharp",
                  [] {
                      return Meshes::RoundedBox({1, 1, 1}, 0.0f, 3);
                  },
                  12,
                  {1, 1, 1},
                  true},
        // Poles are single triangles: 2 * segments * (rings - 1).
        ShapeCase{"Sphere", [] { return Meshes::Sphere(0.5f, 12, 8); }, 168, {1, 1, 1}, true},
        ShapeCase{"Capsule", [] { return Meshes::Capsule(0.5f, 2, 12, 3); }, 144, {1, 2, 1}, true},
        ShapeCase{"Cylinder", [] { return Meshes::Cylinder(0.5f, 1, 12); }, 48, {1, 1, 1}, true},
        ShapeCase{"Cone", [] { return Meshes::Cone(0.5f, 1, 12); }, 24, {1, 1, 1}, true},
        ShapeCase{"Plane",
                  [] {
                      return Meshes::Plane({10, 10}, 2);
                  },
                  8,
                  {10, 0, 10},
                  false},
        ShapeCase{"Quad",
                  [] {
                      return Meshes::Quad({2, 1});
                  },
                  2,
                  {2, 1, 0},
                  false},
        ShapeCase{"Torus", [] { return Meshes::Torus(0.5f, 0.2f, 16, 8); }, 256, {1.4f, 0.4f, 1.4f}, false}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(Meshes, OpenShapesFaceTheirDocumentedSide) {
    const MeshPtr plane = Meshes::Plane();
    const MeshPtr quad = Meshes::Quad();
    for (const MeshVertex& v : plane->vertices) {
        EXPECT_EQ(v.normal, Math::Up);
    }
    for (const MeshVertex& v : quad->vertices) {
        EXPECT_EQ(v.normal, Math::Back);
    }
}

TEST(Meshes, TorusTubeNormalsPointAwayFromTheTubeCentre) {
    const MeshPtr torus = Meshes::Torus(1.0f, 0.25f, 16, 8);
    for (std::size_t t = 0; t < torus->TriangleCount(); ++t) {
        const MeshVertex* v = &torus->vertices[3 * t];
        const Vector3 centroid = (v[0].position + v[1].position + v[2].position) / 3.0f;
        const Vector3 ring = Math::Normalized({centroid.x, 0, centroid.z}) * 1.0f;
        EXPECT_GT(glm::dot(centroid - ring, v[0].normal), 0.0f) << "triangle " << t;
    }
}

TEST(Meshes, SharedDefaultsAreMadeOnce) {
    EXPECT_EQ(Meshes::Get(PrimitiveType::Capsule), Meshes::Get(PrimitiveType::Capsule));
    EXPECT_NE(Meshes::Get(PrimitiveType::Box), Meshes::Get(PrimitiveType::RoundedBox));
    EXPECT_NE(Meshes::Box()->Id(), Meshes::Box()->Id());
}

TEST(Meshes, WeldingForTheGpuKeepsEveryTriangleWithSharedCorners) {
    const MeshPtr sphere = Meshes::Sphere(0.5f, 12, 8);
    std::vector<Gl::WeldedVertex> vertices;
    std::vector<std::uint32_t> indices;
    Gl::Weld(*sphere, vertices, indices);
    ASSERT_EQ(indices.size(), sphere->indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        ASSERT_LT(indices[i], vertices.size());
        EXPECT_EQ(vertices[indices[i]].position, sphere->vertices[sphere->indices[i]].position);
        EXPECT_EQ(vertices[indices[i]].uv, sphere->vertices[sphere->indices[i]].uv);
    }
    // Seven rings of 13 corners (the seam column twice, for its uvs) and 12 pole corners at each
    // end: far fewer than the three per triangle that flat shading stores.
    EXPECT_EQ(vertices.size(), 7u * 13u + 2u * 12u);
}

TEST(Meshes, SmoothNormalsFollowTheSurfaceAndKeepSharpEdges) {
    // A sphere's smoothed normals point away from its centre wherever the facets meet.
    const MeshPtr sphere = Meshes::Smooth(Meshes::Sphere(0.5f, 12, 8));
    ASSERT_TRUE(sphere->smoothShading);
    EXPECT_FALSE(Meshes::Sphere(0.5f, 12, 8)->smoothShading);
    for (const MeshVertex& v : sphere->vertices) {
        EXPECT_GT(glm::dot(v.normal, glm::normalize(v.position)), 0.97f)
            << v.position.x << " " << v.position.y;
    }
    // A cylinder's rim is sharper than the crease: its caps stay flat, its side stays horizontal.
    const MeshPtr cylinder = Meshes::Smooth(Meshes::Cylinder(0.5f, 1.0f, 12));
    for (std::size_t t = 0; t < cylinder->TriangleCount(); ++t) {
        const MeshVertex* corners[] = {&cylinder->vertices[cylinder->indices[t * 3]],
                                       &cylinder->vertices[cylinder->indices[t * 3 + 1]],
                                       &cylinder->vertices[cylinder->indices[t * 3 + 2]]};
        const bool cap = corners[0]->position.y == corners[1]->position.y &&
                         corners[1]->position.y == corners[2]->position.y;
        for (const MeshVertex* v : corners) {
            if (cap) {
                EXPECT_NEAR(std::abs(v->normal.y), 1.0f, 1e-4f);
            } else {
                EXPECT_NEAR(v->normal.y, 0.0f, 1e-4f);
            }
        }
    }
    EXPECT_EQ(Meshes::Smooth(nullptr), nullptr);
}

TEST(Meshes, WeldingASmoothMeshKeepsItsNormalsAndStillSharesCorners) {
    const MeshPtr sphere = Meshes::Smooth(Meshes::Sphere(0.5f, 12, 8));
    std::vector<Gl::WeldedVertex> vertices;
    std::vector<std::uint32_t> indices;
    Gl::Weld(*sphere, vertices, indices);
    ASSERT_EQ(indices.size(), sphere->indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        EXPECT_EQ(vertices[indices[i]].normal, sphere->vertices[sphere->indices[i]].normal);
    }
    EXPECT_LT(vertices.size(), sphere->vertices.size() / 2);
    // Flat meshes leave the normal to the shader's facets.
    vertices.clear();
    indices.clear();
    Gl::Weld(*Meshes::Sphere(0.5f, 12, 8), vertices, indices);
    for (const Gl::WeldedVertex& v : vertices) {
        EXPECT_EQ(v.normal, Vector3(0));
    }
}

} // namespace
} // namespace Engine
