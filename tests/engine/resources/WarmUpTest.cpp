#include "engine/resources/WarmUp.h"

#include "tests/support/engine/EngineTest.h"

#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/resources/ContentError.h"

namespace Engine {
namespace {

using WarmUpTest = Testing::EngineTest;

TEST_F(WarmUpTest, ParsesTheTablesThenPreparesEverySpriteOnceAndSurvivesOnesThatFail) {
    int drawn = 0;
    Sprites::RegisterDeferred("WarmUpTestPicture", [&drawn] {
        ++drawn;
        return Sprite::Make("WarmUpTestPicture", std::make_shared<Texture>(4, 4));
    });
    Sprites::RegisterDeferred("WarmUpTestBroken",
                              []() -> SpritePtr { throw ContentError("sprites", 0, "cannot be drawn"); });
    auto& warm = World::CreateGameObject("Loading").AddComponent<WarmUp>();
    warm.frameBudgetMs = 0; // one a frame
    const std::size_t total = Sprites::Names().size();
    ASSERT_GE(total, 3u);

    Step();
    const std::size_t tables = warm.RemainingTables() + 1;
    EXPECT_GE(tables, 2u) << "the data directory's tables go first";
    EXPECT_EQ(warm.RemainingSprites(), total);
    Step(static_cast<int>(tables) - 1);
    EXPECT_EQ(warm.RemainingTables(), 0u);
    Step();
    EXPECT_EQ(warm.RemainingSprites(), total - 1);
    Step();
    EXPECT_EQ(warm.RemainingSprites(), total - 2);
    EXPECT_FALSE(warm.Done());
    Step(static_cast<int>(total));
    EXPECT_TRUE(warm.Done());
    EXPECT_EQ(drawn, 1);
    (void)Sprites::Get("WarmUpTestPicture");
    EXPECT_EQ(drawn, 1) << "later uses find it ready";
}

} // namespace
} // namespace Engine
