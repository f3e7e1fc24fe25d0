/*
 * Calls PopulateMesh on images of known size and compares the result with geometry worked out by
 * hand in local space, where the rectangle's centre is the origin. A table drives the filled type
 * through linear and radial methods, and two single tests cover a partial radial sweep and the
 * nine patches of a sliced sprite. No draw list is built, so the image's fields just have to be
 * set before PopulateMesh runs.
 */
#include "UiFixture.h"

#include "engine/render/Sprite.h"

namespace Engine::Testing {
namespace {

struct FillCase {
    const char* name;
    Image::FillMethod method;
    // The side depends on the method: 0 is left for Horizontal and bottom for Vertical and
    // Radial360, while the top is 1 for Vertical but 2 for Radial360.
    int origin;
    bool clockwise;
    float amount;
    UiRect expected; // local bounds; the rectangle is 200 x 100 around its centre pivot
};

class FillCases : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillCases, FilledGeometryCoversTheFilledPart) {
    const FillCase& c = GetParam();
    auto& canvas = MakeCanvas();
    auto& image = MakeImage(canvas, "Gauge", {200, 100});
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    UiMesh mesh;
    image.PopulateMesh(mesh);
    // An empty fill must give no vertices, so there are no bounds or texture coordinates left to
    // compare.
    if (c.amount == 0) {
        EXPECT_TRUE(mesh.vertices.empty());
        return;
    }
    ExpectRectNear(mesh.Bounds(), c.expected);
    // Texture coordinates follow the positions (whole texture over the whole rectangle).
    for (const auto& v : mesh.vertices) {
        // For example x = 50 must sample u = 0.75: a fill crops the texture instead of squeezing
        // it into the filled part.
        EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-4f);
        EXPECT_NEAR(v.uv.y, (v.position.y + 50) / 100, 1e-4f);
    }
}

using M = Image::FillMethod;
// HorizontalFromRight keeps 200 * 0.25 = 50 units ending at x = 100, so it starts at x = 50.
// Clockwise from the bottom runs towards the left, which makes that quarter the lower-left 100 x
// 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillCases,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", M::Horizontal, 0, true, 0.25f, {-100, -50, 50, 100}},
        FillCase{"HorizontalFromRight", M::Horizontal, 1, true, 0.25f, {50, -50, 50, 100}},
        FillCase{"VerticalFromBottom", M::Vertical, 0, true, 0.5f, {-100, -50, 200, 50}},
        FillCase{"VerticalFromTop", M::Vertical, 1, true, 0.5f, {-100, 0, 200, 50}},
        FillCase{"RadialBottomClockwiseQuarter", M::Radial360, 0, true, 0.25f, {-100, -50, 100, 50}},
        FillCase{"RadialBottomCounterQuarter", M::Radial360, 0, false, 0.25f, {0, -50, 100, 50}},
        FillCase{"RadialTopClockwiseHalf", M::Radial360, 2, true, 0.5f, {0, -50, 100, 100}},
        FillCase{"RadialFull", M::Radial360, 0, true, 1.0f, {-100, -50, 200, 100}},
        FillCase{"Empty", M::Horizontal, 0, true, 0.0f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, RadialFillSweepsItsAngle) {
    auto& canvas = MakeCanvas();
    auto& image = MakeImage(canvas, "Pie", {100, 100});
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillAmount = 0.125f; // 45 degrees clockwise from the bottom: the triangle to the lower-left corner
    UiMesh mesh;
    image.PopulateMesh(mesh);
    // The sweep ends exactly on the corner of the square, so the centre, the bottom middle and
    // that corner are enough.
    ASSERT_EQ(mesh.indices.size(), 3u);
    ExpectRectNear(mesh.Bounds(), {-50, -50, 50, 50});
}

TEST_F(UiTest, SlicedImageKeepsItsBorders) {
    auto& canvas = MakeCanvas();
    auto texture = std::make_shared<Texture>(40, 40, Color::White);
    auto sprite = std::make_shared<Sprite>(*Sprite::Make("Panel", texture));
    sprite->border = {10, 10, 10, 10};
    auto& image = MakeImage(canvas, "Panel", {200, 100});
    image.sprite = sprite;
    image.type = Image::Type::Sliced;
    UiMesh mesh;
    image.PopulateMesh(mesh);
    // Three by three patches, each with four vertices of its own.
    ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
    // The bottom-left patch is exactly 10 x 10 units with a quarter of the texture.
    const UiRect corner{mesh.vertices[0].position.x, mesh.vertices[0].position.y,
                        mesh.vertices[2].position.x - mesh.vertices[0].position.x,
                        mesh.vertices[2].position.y - mesh.vertices[0].position.y};
    ExpectRectNear(corner, {-100, -50, 10, 10});
    EXPECT_NEAR(mesh.vertices[2].uv.x, 0.25f, 1e-5f);
    ExpectRectNear(mesh.Bounds(), {-100, -50, 200, 100});
}

} // namespace
} // namespace Engine::Testing
