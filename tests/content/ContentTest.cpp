/*
 * Checks the game's content inside a running game: that character clips find the bones they
 * animate, that a tap in the room starts a level unless an overlay is open, that the consent and
 * ad overlays are in the player's language, and that pictures are registered and painted by the
 * end of the loading scene. The scene tests boot the game, step frames until the wanted scene is
 * active and then look at the world by object path. Overlays are read a frame after they are asked
 * for.
 */
#include "tests/support/GameTest.h"

#include "content/models/Character.h"
#include "content/models/CharacterClips.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/sdk/overlay/AdOverlay.h"
#include "engine/sdk/overlay/ConsentOverlay.h"
#include "engine/sdk/overlay/PlacementOverlay.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using namespace Velmora;
using Engine::Transform;

class ContentTest : public Testing::GameTest {};

TEST_F(ContentTest, EveryLookHasItsBonesAndEveryClipTrackFindsItsTarget) {
    const Content::Models::CharacterLook looks[] = {
        Content::Models::Looks::Boy(), Content::Models::Looks::Girl(), Content::Models::Looks::BoyWeekend(),
        Content::Models::Looks::GirlCasual()};
    const char* bones[] = {"Hips",   "Spine",     "Neck",  "Head",  "Arm_L",  "Arm_R",
                           "Hand_L", "RightHand", "Leg_L", "Leg_R", "Foot_L", "Foot_R"};
    const auto clips = {Content::Models::IdleClip(), Content::Models::WaveClip(),
                        Content::Models::WalkClip()};
    for (const auto& look : looks) {
        // Bones are looked up by name at any depth, but a clip track holds a path from this root,
        // so moving a bone under another parent can break a clip while the name check still
        // passes.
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
    // Kiss is the only level, so reaching that scene later shows that the tap started it.
    UseLevels({{{"Kiss", 1}}});
    RegisterTestScene("Kiss");
    Boot();
    StepUntilScene("Loading");
    Engine::SceneManager::LoadScene("Room");
    StepUntilScene("Room");

    Engine::ConsentDialog::Open();
    // The same point is tapped again once the dialog has closed, so the open dialog is the only
    // reason for this tap to be ignored.
    Tap({540, 960});
    Step();
    EXPECT_EQ(ActiveScene(), "Room");

    StepSeconds(1.5); // the dialog answers itself headless
    ASSERT_FALSE(Engine::ConsentDialog::IsOpen());
    Tap({540, 960});
    StepUntilScene("Kiss");
}

TEST_F(ContentTest, TheStandInSdksOverlaysSpeakThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* consentTitle;
        const char* accept;
        const char* rewardedTitle;
        const char* banner;
    };
    const Case cases[] = {
        {"ru", "Ваша конфиденциальность", "Принять", "Видео с наградой", "ТЕСТОВЫЙ БАННЕР"},
        {"ja", "プライバシーについて", "同意する", "リワード動画", "テストバナー"},
        {"en", "Your privacy", "Accept", "Rewarded video", "TEST BANNER"},
    };
    // A missing object or label comes back as a text naming the path, so the comparison fails with
    // a readable message and no null is followed.
    const auto text = [](const std::string& path) {
        Engine::GameObject* go = Engine::World::Find(path);
        const auto* label = go != nullptr ? go->GetComponent<Engine::Label>() : nullptr;
        return label != nullptr ? label->Text() : "(no label at " + path + ")";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        NewGame();
        Engine::Application::SetLanguageCode(c.language);
        Boot();
        StepSeconds(1.5); // the ads layer initialises
        Engine::ConsentDialog::Open();
        // One frame is enough to show the dialog, and few enough that it has not yet answered
        // itself as it does when headless.
        Step();
        EXPECT_EQ(text("ConsentOverlay/ConsentCard/ConsentTitle"), c.consentTitle);
        EXPECT_EQ(text("ConsentOverlay/ConsentCard/ConsentAccept/Caption"), c.accept);
        // Closes the consent dialog before the ads are asked for. The three empty callbacks below
        // are there because only the captions matter here.
        Engine::ConsentDialog::Answer(true);

        Engine::AdsMediation::ShowBanner();
        Engine::AdsMediation::ShowRewarded(
            {.level = 1, .placement = "skip"}, [] {}, [] {}, [] {});
        Step();
        EXPECT_EQ(text("AdOverlay/AdCard/AdTitle"), c.rewardedTitle);
        EXPECT_EQ(text("AdPlacements/AdBanner/Caption"), c.banner);
    }
}

TEST_F(ContentTest, EveryPictureAScenePaintsIsKnownBeforeTheLoadingSceneEnds) {
    // The loading scene paints every registered picture off the main thread; a picture that a
    // scene registers only while it is built is painted in that scene's first frame instead,
    // a hitch the player sees.
    Boot();
    StepUntilScene("Loading");
    while (ActiveScene() == "Loading") {
        Step();
    }
    // Taken as soon as the loading scene has given way, so it holds what was registered up to
    // then.
    const std::vector<std::string> known = Engine::Sprites::Names();
    for (const std::string& name : known) {
        EXPECT_TRUE(Engine::Sprites::IsDrawn(name)) << name << " is still unpainted after loading";
    }
    std::set<std::string> before(known.begin(), known.end());
    for (const std::string& scene : Engine::SceneManager::RegisteredNames()) {
        Engine::SceneManager::LoadScene(scene);
        StepUntilScene(scene);
        // One more frame, so pictures registered in the scene's first update are caught as well as
        // those from its loading.
        Step();
        for (const std::string& name : Engine::Sprites::Names()) {
            EXPECT_TRUE(before.contains(name))
                << scene << " registers the picture " << name << " as it is built";
            // Remembering the name reports a late picture once, against the first scene that
            // registered it, and not again for the scenes loaded after it.
            before.insert(name);
        }
    }
}

} // namespace
