/*
 * Checks how the answer to the consent dialog reaches the other services: attribution forgets the
 * device after a refusal, the banner returns on closing, and EnableGDPR sets whether its object is
 * shown. Profiles are applied after Restart and before the engine is stepped, because the decision
 * falls when the ads layer becomes ready.
 */
#include "ServicesFixture.h"

#include "engine/core/World.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/AttributionBackend.h"
#include "engine/sdk/ConsentDialog.h"
#include "game/services/EnableGDPR.h"

#include <gtest/gtest.h>

namespace Velmora::Testing {
namespace {

class ConsentTest : public ServicesTest {};

TEST_F(ConsentTest, ClosingWithoutAnalyticsConsentMakesAttributionForgetTheDevice) {
    struct Case {
        bool applies, consent;
        std::size_t closed;
        int forgets;
    };
    // Only an actual refusal counts. The first row has no consent either, but no dialog was shown,
    // so nothing is forgotten.
    const Case cases[] = {
        {false, false, 0, 0}, // no dialog where consent rules do not apply
        {true, true, 1, 0},
        {true, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "applies " << c.applies << " consent " << c.consent);
        Restart();
        UseProfile({{"consent_applies", c.applies}, {"analytics_consent", c.consent}});
        StartUp();
        // The profile supplies the answer, so stepping alone has to open and close the dialog.
        StepSeconds(3.0);
        EXPECT_EQ(Events("consent_opened").size(), c.closed);
        EXPECT_EQ(Events("consent_closed").size(), c.closed);
        EXPECT_EQ(Engine::AttributionBackend::ForgetDeviceCount(), c.forgets);
        EXPECT_EQ(Events("attribution_forget_device").size(), static_cast<std::size_t>(c.forgets));
    }
}

TEST_F(ConsentTest, ClosingTheDialogShowsTheBannerAgain) {
    StartUp();
    StepSeconds(1.0);
    ASSERT_TRUE(Engine::AdsMediation::IsBannerShown());
    // Hidden by hand first, so that only the dialog's closing can explain the banner's return.
    AdManager::HideBanner();
    Engine::ConsentDialog::Open();
    Engine::ConsentDialog::Answer(true);
    EXPECT_TRUE(Engine::AdsMediation::IsBannerShown());
}

TEST_F(ConsentTest, EnableGDPRShowsItsObjectOnlyWhereConsentRulesApply) {
    for (bool applies : {false, true}) {
        SCOPED_TRACE(applies);
        Restart();
        UseProfile({{"consent_applies", applies}});
        Engine::GameObject& notice = Engine::World::CreateGameObject("PrivacyButton");
        notice.AddComponent<EnableGDPR>();
        EXPECT_TRUE(notice.ActiveSelf()) << "untouched until the ads layer is ready";
        StepSeconds(1.0);
        EXPECT_EQ(notice.ActiveSelf(), applies);

        // Created after readiness: decided at once.
        Engine::GameObject& late = Engine::World::CreateGameObject("Late");
        // The ads layer is ready by now, so no step is needed before the check.
        late.AddComponent<EnableGDPR>();
        EXPECT_EQ(late.ActiveSelf(), applies);
    }
}

} // namespace
} // namespace Velmora::Testing
