#include "content/scenes/UnfinishedLevel.h"

#include "tests/support/GameTest.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/persistence/SaveData.h"

#include <gtest/gtest.h>

namespace Velmora {
namespace {

class UnfinishedLevelTest : public Testing::GameTest {
protected:
    static bool Shown(const char* name) {
        Engine::GameObject* object = Engine::World::Find(name);
        return object != nullptr && object->ActiveInHierarchy();
    }
    void StepUntilShown(const char* name, double maxSeconds = 10) {
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60) && !Shown(name); ++frame) {
            Step();
        }
        ASSERT_TRUE(Shown(name)) << name;
    }
};

// A level whose mini-game is not made yet still moves the loop on: skipping it clears it and
// the result screen pays as for any level; the room button leaves without progress.
TEST_F(UnfinishedLevelTest, SkippingADateStillBeingMadeClearsItAndPays) {
    // A date of its own, so the test does not depend on which mini-games are made already.
    UseLevels({{{"ComingSoon", 1}, {"Talk", 1}}});
    SaveData::SetStartLevel(1); // not a first launch: the room follows the loading scene
    Boot();
    Engine::SceneManager::Register("ComingSoon", [] { Content::Scenes::BuildUnfinishedLevel("ComingSoon"); });
    StepUntilScene("Room");
    Tap({540, 960});
    StepUntilScene("ComingSoon");
    EXPECT_TRUE(Shown("RoomButton"));

    TapObject("SkipThisDate");
    StepUntilShown("ResultUI");
    EXPECT_FALSE(Shown("SkipThisDate"));
    Step(2);
    EXPECT_EQ(SaveData::Level(), 2);
    StepUntilShown("RelationNextLabel");
    TapObject("RelationNextLabel");
    StepUntilShown("NoThanksText");
    const int coins = SaveData::Coin();
    TapObject("NoThanksText");
    StepUntilScene("Talk");
    EXPECT_EQ(SaveData::Coin(), coins + 10);

    TapObject("RoomButton");
    StepUntilScene("Room");
    EXPECT_EQ(SaveData::Level(), 2);
}

} // namespace
} // namespace Velmora
