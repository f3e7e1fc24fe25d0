#include "tests/support/GameTest.h"

#include "content/models/Character.h"
#include "content/models/CharacterClips.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/sdk/ConsentDialog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Velmora;
using Engine::Transform;

class ContentTest : public Testing::GameTest {};

TEST_F(ContentTest, EveryLookHasItsBonesAndEveryClipTrackFindsItsTarget) {
    const Content::Models::CharacterLook looks[] = {
        Content::Models::Looks::Boy(), Content::Models::Looks::Girl(), Content::Models::Looks::BoyWeekend(),
        Content::Models::Looks::GirlCasual()};
    const char* bones[] = {"Hips",   "Spine",  "Neck",  "Head",  "Arm_L",  "Arm_R",
                           "Hand_L", "RightHand", "Leg_L", "Leg_R", "Foot_L", "Foot_R"};
    const auto clips = {Content::Models::IdleClip(), Content::Models::WaveClip(),
                        Content::Models::WalkClip()};
    for (const auto& look : looks) {
        Transform& root = Content::Models::BuildCharacter(look).transform();
        for (const char* bone : bones)
            EXPECT_NE(root.FindDeep(bone), nullptr) << root.gameObject().name << " lacks " << bone;
        // A typo in a track path would silently animate nothing.
        for (const auto& clip : clips)
            for (const auto& track : clip->Tracks())
                EXPECT_TRUE(track.IsRoot() || root.Find(track.path) != nullptr)
                    << clip->name << " animates missing " << track.path;
    }
}

TEST_F(ContentTest, RoomStartsTheLevelOnATapButNotOnATapMeantForAnOverlay) {
    UseLevels({{{"Kiss", 1}}});
    RegisterTestScene("Kiss");
    Boot();
    StepUntilScene("Loading");
    Engine::SceneManager::LoadScene("Room");
    StepUntilScene("Room");

    Engine::ConsentDialog::Open();
    Tap({540, 960});
    Step();
    EXPECT_EQ(ActiveScene(), "Room");

    StepSeconds(1.5); // the dialog answers itself headless
    ASSERT_FALSE(Engine::ConsentDialog::IsOpen());
    Tap({540, 960});
    StepUntilScene("Kiss");
}

} // namespace
