/*
 * Builds small scenes and checks which renderers and particles reach a frame's views, with what
 * colours and materials, and in what order. A test sets up cameras and objects through the
 * fixture, calls Step to produce a frame, then reads RenderSystem::LastFrame(), where a view holds
 * one camera's opaque, transparent and billboard lists. Changes to the scene are checked only
 * after another Step, with the frame fetched again. Names turns a list into its draw order, while
 * Find picks out one item to look at its resolved values.
 */
#include "tests/support/engine/EngineTest.h"

#include "engine/core/Layers.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Engine {
namespace {

// GoogleTest makes a new fixture object for each test, so the shared material starts with its
// original colour even if another test has used it.
class RenderListTest : public Testing::EngineTest {
protected:
    // The camera sits at z = -10 and looks along +z, so an object at z has a view depth of z + 10.
    // The default mask ~0 has each layer's bit set.
    Camera& MakeCamera(const std::string& name, float depth = 0, int cullingMask = ~0) {
        auto& camera = World::CreateGameObject(name).AddComponent<Camera>();
        camera.transform().SetPosition({0, 0, -10});
        camera.depth = depth;
        camera.cullingMask = cullingMask;
        return camera;
    }
    // Without a material the renderer gets the fixture's shared one, so such renderers hold the
    // same material pointer and can be grouped. They use the same sphere mesh too, which leaves
    // position, layer and material to tell them apart.
    MeshRenderer& MakeRenderer(const std::string& name, const Vector3& position,
                               MaterialPtr material = nullptr) {
        auto& r = World::CreateGameObject(name).AddComponent<MeshRenderer>();
        r.transform().SetPosition(position);
        r.mesh = Meshes::Get(PrimitiveType::Sphere);
        r.SetSharedMaterial(material ? std::move(material) : shared);
        return r;
    }
    static std::vector<std::string> Names(const std::vector<RenderItem>& items) {
        std::vector<std::string> out;
        for (const RenderItem& item : items) {
            out.push_back(item.renderer->gameObject().name);
        }
        return out;
    }
    // Looks through the opaque list first, then the transparent one, so a caller need not know
    // where a material was sorted. The result points into the view and is null when the object was
    // not drawn; the tests dereference it directly, so they must only ask for names they expect to
    // be there.
    static const RenderItem* Find(const RenderView& view, const std::string& name) {
        for (const auto* list : {&view.opaque, &view.transparent}) {
            for (const RenderItem& item : *list) {
                if (item.renderer->gameObject().name == name) {
                    return &item;
                }
            }
        }
        return nullptr;
    }

    MaterialPtr shared = Material::Make("Shared", Color::Hex(0xA8D8FF));
};

TEST_F(RenderListTest, PropertyBlockOverridesTheSharedMaterialForOneRendererOnly) {
    MakeCamera("Camera");
    auto& tinted = MakeRenderer("Tinted", {-1, 0, 0});
    MakeRenderer("Plain", {1, 0, 0});
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::Red);
    block.SetColor("_EmissionColor", Color::Blue);
    tinted.SetPropertyBlock(block);

    Step();
    const RenderView& view = RenderSystem::LastFrame().views.at(0);
    // Stops the test here if an item is missing, since the lookups below would dereference null.
    ASSERT_EQ(view.opaque.size(), 2u);
    EXPECT_EQ(Find(view, "Tinted")->color, Color::Red);
    EXPECT_EQ(Find(view, "Tinted")->emission, Color::Blue);
    EXPECT_EQ(Find(view, "Plain")->color, shared->GetColor());
    EXPECT_EQ(Find(view, "Plain")->emission, Color::Clear);
    // Both still draw with the one shared material, so they batch together.
    EXPECT_EQ(Find(view, "Tinted")->material, shared.get());
    EXPECT_EQ(Find(view, "Plain")->material, shared.get());
    EXPECT_EQ(shared->GetColor(), Color::Hex(0xA8D8FF));

    // An own material copy changes that renderer and leaves the shared one alone.
    tinted.SetPropertyBlock({});
    // The empty block set just before removes the red override, which would otherwise win over the
    // green of the renderer's own material.
    tinted.GetMaterial().SetColor(Color::Green);
    Step();
    const RenderView& after = RenderSystem::LastFrame().views.at(0);
    EXPECT_EQ(Find(after, "Tinted")->color, Color::Green);
    EXPECT_NE(Find(after, "Tinted")->material, shared.get());
    EXPECT_EQ(Find(after, "Plain")->color, Color::Hex(0xA8D8FF));
}

TEST_F(RenderListTest, AGlassLineBandComesFromTheRenderersBlockOverItsMaterial) {
    MakeCamera("Camera");
    auto glass = Material::Make("Glass", Color::White.WithAlpha(0.3f));
    glass->shader = MaterialShader::GlassLine;
    glass->SetFloat("_LineWidth", 0.05f);
    // Both glass renderers share this red; only Marked has a block that replaces it with blue, so
    // Unmarked shows the fallback.
    glass->SetColor("_LineColor", Color::Red);
    auto& marked = MakeRenderer("Marked", {-1, 0, 0}, glass);
    MakeRenderer("Unmarked", {1, 0, 0}, glass);
    MakeRenderer("Plain", {0, 1, 0});
    MaterialPropertyBlock block;
    // The line's position is a fraction of the range from _LineYMin to _LineYMax: -0.4 + 0.75 *
    // 0.8 = 0.2.
    block.SetFloat("_LineY", 0.75f);
    block.SetFloat("_LineYMin", -0.4f);
    block.SetFloat("_LineYMax", 0.4f);
    block.SetColor("_LineColor", Color::Blue);
    marked.SetPropertyBlock(block);

    Step();
    const RenderView& view = RenderSystem::LastFrame().views.at(0);
    const LineBand& line = Find(view, "Marked")->line;
    EXPECT_FLOAT_EQ(line.Height(), 0.2f) << "three quarters of the way from -0.4 to 0.4";
    EXPECT_FLOAT_EQ(line.width, 0.05f) << "the material's width where the block sets none";
    EXPECT_EQ(line.color, Color::Blue);
    const LineBand& unmarked = Find(view, "Unmarked")->line;
    EXPECT_FLOAT_EQ(unmarked.Height(), 0.0f) << "the band's defaults: at the bottom of 0..1";
    EXPECT_EQ(unmarked.color, Color::Red);
    EXPECT_EQ(Find(view, "Plain")->line.width, 0.0f) << "a standard material paints no band";
}

TEST_F(RenderListTest, OnlyActiveEnabledRenderersOnVisibleLayersInsideTheViewAreDrawn) {
    Layers::Define(8, "Hidden");
    // The mask clears bit 8 alone, so this camera sees each layer except "Hidden".
    MakeCamera("Camera", 0, ~(1 << 8));
    MakeRenderer("Shown", {0, 0, 0});
    MakeRenderer("Disabled", {0, 1, 0}).SetEnabled(false);
    MakeRenderer("Inactive", {0, -1, 0}).gameObject().SetActive(false);
    MakeRenderer("OnHiddenLayer", {1, 0, 0}).gameObject().SetLayer(8);
    // Ten units behind the camera, which stands at z = -10; the next one lies in front of it but
    // 200 units to the side.
    auto& behind = MakeRenderer("BehindCamera", {0, 0, -20});
    auto& offside = MakeRenderer("FarToTheSide", {200, 0, 0});
    auto& parent = World::CreateGameObject("Parent");
    // The child stays active itself and would be in view; only its parent, switched off
    // afterwards, keeps it from being drawn.
    MakeRenderer("ChildOfInactive", {2, 0, 0}).transform().SetParent(&parent.transform());
    parent.SetActive(false);

    Step();
    ASSERT_EQ(RenderSystem::LastFrame().views.size(), 1u);
    EXPECT_EQ(Names(RenderSystem::LastFrame().views[0].opaque), std::vector<std::string>{"Shown"});
    EXPECT_TRUE(World::Find("Shown")->GetComponent<Renderer>()->IsVisible());
    EXPECT_FALSE(behind.IsVisible());
    EXPECT_FALSE(offside.IsVisible());

    // Visibility follows the object as it moves into view.
    offside.transform().SetPosition({2, 0, 0});
    Step();
    EXPECT_TRUE(offside.IsVisible());
}

TEST_F(RenderListTest, CamerasRenderInDepthOrderWithTheirOwnMasks) {
    Layers::Define(8, "Overlay");
    // Made before the main camera, yet its depth 5 against -1 must make it the second view.
    auto& overlay = MakeCamera("OverlayCamera", 5, 1 << 8);
    overlay.clearColor = false;
    MakeCamera("MainCamera", -1, ~(1 << 8));
    MakeRenderer("World", {0, 0, 0});
    // Both objects sit at the origin, so nothing but the layer masks can separate them into the
    // two views.
    MakeRenderer("Badge", {0, 0, 0}).gameObject().SetLayer(8);

    Step();
    const RenderFrame& frame = RenderSystem::LastFrame();
    ASSERT_EQ(frame.views.size(), 2u);
    EXPECT_EQ(frame.views[0].camera->gameObject().name, "MainCamera");
    EXPECT_EQ(Names(frame.views[0].opaque), std::vector<std::string>{"World"});
    EXPECT_EQ(frame.views[1].camera, &overlay);
    EXPECT_FALSE(frame.views[1].clearColor);
    EXPECT_EQ(Names(frame.views[1].opaque), std::vector<std::string>{"Badge"});
}

TEST_F(RenderListTest, OpaqueGroupsByMaterialAndTransparentSortsBackToFront) {
    MakeCamera("Camera");
    auto red = Material::Make("Red", Color::Red);
    auto glass = Material::Make("Glass", Color::White.WithAlpha(0.5f));
    glass->blend = BlendMode::Transparent;
    // The two materials alternate in creation order, so a list left unsorted would fail the
    // grouping check.
    MakeRenderer("A1", {-2, 0, 0});
    MakeRenderer("B1", {-1, 0, 0}, red);
    MakeRenderer("A2", {0, 0, 0});
    MakeRenderer("B2", {1, 0, 0}, red);
    MakeRenderer("Near", {0, 0, -6}, glass);
    MakeRenderer("Far", {0, 0, 8}, glass);
    MakeRenderer("Middle", {0, 0, 2}, glass);
    // An opaque material made see-through by its colour counts as transparent too.
    MakeRenderer("Fading", {0, 0, 4}).SetAnimatedFloat("alpha", 0.25f);
    // A higher sorting order draws later however far away it is.
    MakeRenderer("OnTop", {0, 0, 30}, glass).sortingOrder = 1;

    Step();
    const RenderView& view = RenderSystem::LastFrame().views.at(0);
    const auto opaque = Names(view.opaque);
    ASSERT_EQ(opaque.size(), 4u);
    // Same material next to each other, creation order within a group at the same depth.
    EXPECT_TRUE((opaque == std::vector<std::string>{"A1", "A2", "B1", "B2"} ||
                 opaque == std::vector<std::string>{"B1", "B2", "A1", "A2"}));
    // View depths are 18 for Far, 14 for Fading, 12 for Middle and 4 for Near, hence that order.
    // OnTop is farthest at 40 and would come first by distance, but its sorting order 1 puts it
    // last.
    EXPECT_EQ(Names(view.transparent),
              (std::vector<std::string>{"Far", "Fading", "Middle", "Near", "OnTop"}));
    EXPECT_FLOAT_EQ(Find(view, "Fading")->color.a, 0.25f);
}

TEST_F(RenderListTest, OpaqueBatchesGoNearestFirstAndEachFrontToBack) {
    // The camera looks along +z from z = -10: the red group holds the nearest item, so it goes
    // first although the shared material's items were made first; each group front to back.
    MakeCamera("Camera");
    auto red = Material::Make("Red", Color::Red);
    MakeRenderer("FarShared", {0, 0, 20});
    MakeRenderer("NearShared", {1, 0, 0});
    MakeRenderer("FarRed", {0, 0, 30}, red);
    MakeRenderer("NearestRed", {-1, 0, -5}, red);
    MakeRenderer("MiddleRed", {0, 0, 10}, red);

    Step();
    // View depths are 5, 20 and 40 in the red group, 10 and 30 in the shared one. Grouping
    // outranks distance: FarRed at 40 still comes before NearShared at 10, because the batch is
    // placed by its nearest item.
    EXPECT_EQ(Names(RenderSystem::LastFrame().views.at(0).opaque),
              (std::vector<std::string>{"NearestRed", "MiddleRed", "FarRed", "NearShared", "FarShared"}));
}

TEST_F(RenderListTest, LiveParticlesBecomeBillboardsOfTheCamerasThatSeeTheirLayer) {
    Layers::Define(9, "Effects");
    MakeCamera("Camera", 0, ~(1 << 9));
    auto& sparkles = World::CreateGameObject("Sparkles").AddComponent<ParticleSystem>();
    // Without automatic play the only particles are those from Emit, so the count of 12 below is
    // exact.
    sparkles.main.playOnAwake = false;
    sparkles.main.startColor = Color::Yellow;
    sparkles.Emit(12);
    auto& hidden = World::CreateGameObject("Hidden").AddComponent<ParticleSystem>();
    hidden.main.playOnAwake = false;
    hidden.gameObject().SetLayer(9);
    hidden.Emit(5);

    Step();
    const RenderView& view = RenderSystem::LastFrame().views.at(0);
    // The camera's mask leaves out layer 9, so the hidden system adds no entry at all, not even an
    // empty one.
    ASSERT_EQ(view.billboards.size(), 1u);
    EXPECT_EQ(view.billboards[0].billboards.size(), 12u);
    EXPECT_EQ(view.billboards[0].billboards[0].color, Color::Yellow);
}

} // namespace
} // namespace Engine
