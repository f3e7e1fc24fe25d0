/*
 * Checks the rating dialog through its static interface. A new dialog starts hidden, Show
 * activates it, and Answer closes it; a yes also records the review and opens the store page. The
 * first controller stays the instance across scene loads and later ones remove themselves.
 * Answering when no dialog is showing leaves the review flag unset.
 */
#include "ServicesFixture.h"

#include "engine/core/World.h"
#include "game/services/NativeUtils.h"
#include "game/services/RatingDialogController.h"

#include <gtest/gtest.h>

namespace Velmora::Testing {
namespace {

class RatingDialogTest : public ServicesTest {
protected:
    // AddComponent already runs the controller's set-up, so the dialog comes back hidden, and the
    // first one already moved to the persistent scene, without a Step.
    static Engine::GameObject& CreateDialog() {
        Engine::GameObject& dialog = Engine::World::CreateGameObject("RatingDialog");
        dialog.AddComponent<RatingDialogController>();
        return dialog;
    }
};

TEST_F(RatingDialogTest, AnswersAndTheirEffects) {
    struct Case {
        bool yes;
        bool reviewed;
        std::size_t urls;
        const char* action;
    };
    for (const Case& c : {Case{true, true, 1, "yes"}, Case{false, false, 0, "no"}}) {
        SCOPED_TRACE(c.action);
        // Drops the opened URLs, events and dialog of the previous case; the no case expects zero
        // URLs right after the yes case opened one.
        Restart();
        Engine::GameObject& dialog = CreateDialog();
        EXPECT_FALSE(dialog.ActiveSelf()) << "hidden until shown";
        EXPECT_FALSE(RatingDialogController::IsActive());

        RatingDialogController::Show();
        EXPECT_TRUE(RatingDialogController::IsActive());
        RatingDialogController::Answer(c.yes);

        EXPECT_FALSE(RatingDialogController::IsActive());
        EXPECT_EQ(SaveData::HasReviewed(), c.reviewed);
        ASSERT_EQ(Engine::Application::OpenedUrls().size(), c.urls);
        if (c.urls > 0) {
            EXPECT_EQ(Engine::Application::OpenedUrls()[0],
                      std::string(Orrisk::NativeUtils::StoreDetailsAddress) +
                          Orrisk::NativeUtils::ApplicationIdentifier);
        }
        const auto events = Events("rating_dialog");
        // One event from Show and one from Answer, in that order; closing the dialog adds no
        // third.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].at("action"), "shown");
        EXPECT_EQ(events[1].at("action"), c.action);
    }
}

TEST_F(RatingDialogTest, TheFirstInstanceSurvivesSceneLoadsAndLaterOnesRemoveThemselves) {
    Engine::GameObject& first = CreateDialog();
    EXPECT_EQ(first.SceneName(), Engine::World::DontDestroyOnLoadScene);
    Engine::GameObject& second = CreateDialog();
    // Gives the second controller a frame to remove itself before the count.
    Step();
    EXPECT_EQ(Engine::World::FindObjectsOfType<RatingDialogController>(true).size(), 1u);
    EXPECT_EQ(RatingDialogController::Instance(), first.GetComponent<RatingDialogController>());
    (void)second;
}

TEST_F(RatingDialogTest, WithoutADialogEverythingIsANoOp) {
    RatingDialogController::Show();
    RatingDialogController::Answer(true);
    RatingDialogController::Hide();
    EXPECT_FALSE(RatingDialogController::IsActive());
    EXPECT_FALSE(SaveData::HasReviewed());
    EXPECT_TRUE(Events("rating_dialog").empty());

    // Answering a dialog that is not showing does nothing either.
    CreateDialog();
    RatingDialogController::Answer(true);
    EXPECT_FALSE(SaveData::HasReviewed());
}

} // namespace
} // namespace Velmora::Testing
