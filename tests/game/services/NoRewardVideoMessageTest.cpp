/*
 * Checks the message that stands in for a rewarded video that cannot be shown. A
 * NoRewardVideoMessageUtil holds a template whose factory builds one message; an ad request under
 * a profile with no video ready answers its callback with false and produces one such message,
 * which goes away when its clip has played or its object is deactivated. Two tests use a bare
 * template with a short clip. The last one builds the content's own dialogs and follows them
 * through scene loads, label text and button taps.
 */
#include "game/services/NoRewardVideoMessage.h"

#include "ServicesFixture.h"

#include "content/ui/Dialogs.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/services/RatingDialogController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Velmora::Testing {
namespace {

constexpr float ClipSeconds = 0.5f;

// A message whose show-and-fade state lasts ClipSeconds.
Engine::GameObject& BuildMessage(Engine::Transform* parent) {
    // Built on the first call and shared by later messages, so each message has its own Animator
    // but they all play the same clip.
    static const auto controller = [] {
        auto clip = std::make_shared<Engine::AnimationClip>("Show");
        // The later key sits at ClipSeconds, and with no SetLength call that is what makes the
        // state last that long.
        clip->AddScaleKey("", 0.0f, Engine::Vector3{0.5f})
            .AddScaleKey("", ClipSeconds, Engine::Vector3{1.0f});
        auto ctrl = std::make_shared<Engine::AnimatorController>("Message");
        ctrl->AddState("Show", clip);
        return std::shared_ptr<const Engine::AnimatorController>(ctrl);
    }();
    auto& message = Engine::World::CreateGameObject("Message", parent);
    message.AddComponent<Engine::Animator>().SetController(controller);
    message.AddComponent<NoRewardVideoMessage>();
    return message;
}

class NoRewardVideoMessageTest : public ServicesTest {
protected:
    static Engine::GameObject& CreateUtil() {
        Engine::World::BuildScope scope;
        auto& holder = Engine::World::CreateGameObject("NoRewardVideo");
        holder.AddComponent<NoRewardVideoMessageUtil>().messageTemplate = {"Message", &BuildMessage};
        return holder;
    }
    // Passing true counts inactive objects too, so a message that was merely deactivated would
    // still show up here and a result of zero means it is really gone.
    static std::size_t Messages() {
        return Engine::World::FindObjectsOfType<NoRewardVideoMessage>(true).size();
    }
};

TEST_F(NoRewardVideoMessageTest, EveryMissingVideoShowsAMessageThatRemovesItselfWhenPlayed) {
    UseProfile({{"rewarded_ready", false}});
    StartUp();
    Engine::GameObject& holder = CreateUtil();
    EXPECT_EQ(holder.SceneName(), Engine::World::DontDestroyOnLoadScene);
    // The same one-second wait after which RemoteConfigTest finds the ads layer ready under the
    // default profile.
    StepSeconds(1.0);

    std::vector<bool> results;
    AdManager::ShowRewardedAd_Shopping([&](bool r) { results.push_back(r); });
    // Six frames at 60 per second put the second message 0.1 s behind the first, so their ends can
    // be told apart: about 0.5 s and 0.6 s after the first request.
    Step(6);
    AdManager::ShowRewardedAd_PickFlower([&](bool r) { results.push_back(r); });
    EXPECT_EQ(results, (std::vector<bool>{false, false})) << "answered at once";
    EXPECT_EQ(Messages(), 2u);

    // Now about 0.55 s after the first request, between the two ends. The next wait reaches about
    // 0.70 s, past both.
    StepSeconds(ClipSeconds - 0.05);
    EXPECT_EQ(Messages(), 1u) << "the first one has played";
    StepSeconds(0.15);
    EXPECT_EQ(Messages(), 0u);

    // Hidden (its screen closed): gone at once, whatever its animation.
    AdManager::ShowRewardedAd_Shopping({});
    ASSERT_EQ(Messages(), 1u);
    Engine::World::FindObjectOfType<NoRewardVideoMessage>()->gameObject().SetActive(false);
    Step();
    EXPECT_EQ(Messages(), 0u);
}

TEST_F(NoRewardVideoMessageTest, OnlyTheFirstUtilLivesAndWithoutOneNothingShows) {
    NoRewardVideoMessageUtil::Show();
    EXPECT_EQ(Messages(), 0u);

    Engine::GameObject& first = CreateUtil();
    CreateUtil();
    // The surplus holder is counted only after a frame has passed, which gives its removal time to
    // complete.
    Step();
    EXPECT_EQ(Engine::World::FindObjectsOfType<NoRewardVideoMessageUtil>(true).size(), 1u);
    EXPECT_EQ(NoRewardVideoMessageUtil::Instance(), first.GetComponent<NoRewardVideoMessageUtil>());
    NoRewardVideoMessageUtil::Show();
    EXPECT_EQ(Messages(), 1u);
}

// The content's dialogs: built once, kept across scene loads, and working as the player sees them.
TEST_F(NoRewardVideoMessageTest, ThePersistentDialogsSurviveLoadsAndAnswer) {
    Engine::SceneManager::Register("Empty", [] { (void)Engine::World::CreateGameObject("Nothing"); });
    Engine::SceneManager::Register("Loader", [] { Content::Ui::BuildPersistentDialogs(); });
    Engine::Application::SetLanguageCode("en");
    UseProfile({{"rewarded_ready", false}});
    StartUp();
    // Loader runs twice with Empty in between, so BuildPersistentDialogs is called twice while the
    // first set is still alive; the counts of one below show that the second call adds nothing
    // lasting.
    Engine::SceneManager::LoadScene("Loader");
    Step();
    Engine::SceneManager::LoadScene("Empty");
    Step();
    Engine::SceneManager::LoadScene("Loader");
    Step();
    EXPECT_EQ(Engine::World::FindObjectsOfType<RatingDialogController>(true).size(), 1u);
    EXPECT_EQ(Engine::World::FindObjectsOfType<NoRewardVideoMessageUtil>(true).size(), 1u);
    EXPECT_FALSE(RatingDialogController::IsActive()) << "hidden until due";

    // The toast: one copy, faded out and gone within two seconds.
    AdManager::ShowRewardedAd_Shopping({});
    Step();
    EXPECT_EQ(Messages(), 1u);
    auto* label = Engine::World::Find("PersistentDialogs/NoRewardVideoMessage/NoRewardVideoToast/Card/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Engine::Label>()->Text(), "No video available right now");
    StepSeconds(2.0);
    EXPECT_EQ(Messages(), 0u);

    // No comes before yes because both answers act on the same save data: the review flag must
    // still be unset after no for the later change to be the work of yes.
    RatingDialogController::Show();
    TapObject("RatingNoButton");
    EXPECT_FALSE(RatingDialogController::IsActive());
    EXPECT_FALSE(SaveData::HasReviewed());
    RatingDialogController::Show();
    TapObject("RatingYesButton");
    EXPECT_FALSE(RatingDialogController::IsActive());
    EXPECT_TRUE(SaveData::HasReviewed());
}

} // namespace
} // namespace Velmora::Testing
