#include "engine/resources/WarmUp.h"

#include "tests/support/engine/EngineTest.h"

#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/resources/ContentError.h"

#include <atomic>

namespace Engine {
namespace {

using WarmUpTest = Testing::EngineTest;

// The worker paints while the main thread asks for the same pictures: each is drawn once,
// whoever gets there first, one that cannot be drawn stops nothing, and the scene's end waits
// for the worker, so the next scene finds every picture ready.
TEST_F(WarmUpTest, PaintsEverySpriteOnceOnItsWorkerWhileTheMainThreadAsksTooAndTheSceneEndWaitsForIt) {
    constexpr int Pictures = 12;
    std::atomic<int> drawn[Pictures] = {};
    for (int i = 0; i < Pictures; ++i) {
        const std::string name = "WarmUpTestPicture" + std::to_string(i);
        Sprites::RegisterDeferred(name, [&drawn, i, name] {
            ++drawn[i];
            return Sprite::Make(name, std::make_shared<Texture>(64, 64));
        });
    }
    Sprites::RegisterDeferred("WarmUpTestBroken",
                              []() -> SpritePtr { throw ContentError("sprites", 0, "cannot be drawn"); });
    GameObject& loading = World::CreateGameObject("Loading");
    auto& warm = loading.AddComponent<WarmUp>();
    EXPECT_EQ(warm.RemainingSprites(), 0u) << "the list is made at Start";

    Step();                                   // Start: the worker begins
    for (int i = Pictures - 1; i >= 0; --i) { // from the other end, to meet the worker midway
        EXPECT_EQ(Sprites::Get("WarmUpTestPicture" + std::to_string(i))->name,
                  "WarmUpTestPicture" + std::to_string(i));
    }
    World::Destroy(loading);
    Step();

    for (const std::string& name : Sprites::Names()) {
        EXPECT_EQ(Sprites::IsDrawn(name), name != "WarmUpTestBroken") << name;
    }
    for (int i = 0; i < Pictures; ++i) {
        EXPECT_EQ(drawn[i].load(), 1) << "picture " << i;
    }
    EXPECT_THROW((void)Sprites::Get("WarmUpTestBroken"), ContentError) << "still reported where it is used";
}

TEST_F(WarmUpTest, IsDoneHeadlessOnceTheWorkerHasParsedAndPaintedAndTheFontsAreOpen) {
    auto& warm = World::CreateGameObject("Loading").AddComponent<WarmUp>();
    EXPECT_FALSE(warm.Done());
    Step(2); // Start, then the fonts
    warm.Finish();
    EXPECT_EQ(warm.RemainingTables(), 0u);
    EXPECT_EQ(warm.RemainingSprites(), 0u);
    EXPECT_TRUE(warm.Done());
}

} // namespace
} // namespace Engine
