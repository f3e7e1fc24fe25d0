/*
 * Checks the layer table by name, number and mask, and the layer and tag kept by objects. User
 * layers are added to a shared table and removed again by Reset.
 */
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "tests/support/engine/EngineTest.h"

#include <stdexcept>

namespace Engine {
namespace {

using Testing::EngineTest;
using LayersTest = EngineTest;

TEST_F(LayersTest, BuiltInAndUserLayersByNameAndMask) {
    const struct {
        const char* name;
        int layer;
    } builtIn[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    for (const auto& c : builtIn) {
        EXPECT_EQ(Layers::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(Layers::LayerToName(c.layer), c.name);
    }
    EXPECT_EQ(Layers::NameToLayer("Player"), -1);
    Layers::Define(8, "Player");
    Layers::Define(9, "Dead");
    EXPECT_EQ(Layers::NameToLayer("Player"), 8);
    // An unknown name adds no bit, so the mask is 256 + 512 = 768.
    EXPECT_EQ(Layers::GetMask({"Player", "Dead", "Unknown"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(Layers::LayerToName(3), "");
    // Number 2 already belongs to a built-in layer, and 32 lies past the last bit of a 32-bit
    // mask.
    EXPECT_THROW(Layers::Define(2, "Mine"), std::invalid_argument);
    EXPECT_THROW(Layers::Define(32, "Mine"), std::invalid_argument);
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("Player"), -1);
}

TEST_F(LayersTest, ObjectsKeepTheirLayerAndTag) {
    auto& go = World::CreateGameObject("Boy");
    EXPECT_EQ(go.Layer(), Layers::Default);
    EXPECT_TRUE(go.CompareTag("Untagged"));
    go.SetLayer(Layers::IgnoreRaycast);
    // An out-of-range layer is logged, not thrown, and the previous layer stays.
    go.SetLayer(40);
    EXPECT_EQ(go.Layer(), Layers::IgnoreRaycast);
    EXPECT_TRUE(LoggedErrorContaining("Layer 40 is out of range for 'Boy'"));
}

} // namespace
} // namespace Engine
