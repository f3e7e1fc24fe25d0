/*
 * Runs two toolkit components in small scenes: one that caps the width a size fitter gives a text
 * balloon, and one that strengthens a particle emitter. The balloon test changes the label's text
 * and steps before checking, so that fitter and limiter can act in turn; the emitter test needs no
 * step, as the change is immediate.
 */
#include "tests/support/engine/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/toolkit/ContentSizeLimitter.h"
#include "game/toolkit/ParticleEnhancer.h"

using namespace Engine;

namespace {

class ToolkitComponentsTest : public Testing::EngineTest {};

TEST_F(ToolkitComponentsTest, ContentSizeLimitterCapsTheFittedWidthForGood) {
    GameObject& canvas = Ui::CreateCanvas("Canvas");
    GameObject& balloon = Ui::CreateElement("Balloon", canvas);
    auto& label = balloon.AddComponent<Label>();
    // Without wrapping the preferred width is that of a single line, so long text can exceed the
    // limit while the height stays one line.
    label.wrap = false;
    auto& fitter = balloon.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto& limit = balloon.AddComponent<ContentSizeLimitter>();
    limit.horizontalMax = 200.0f;
    auto& rect = *balloon.GetComponent<RectTransform>();

    label.SetText("Hi");
    Step(2);
    const float lineHeight = rect.Height();
    ASSERT_LT(rect.Width(), 200.0f);
    EXPECT_EQ(fitter.horizontalFit, ContentSizeFitter::FitMode::PreferredSize);

    label.SetText("A sentence far too long to fit in one small balloon");
    Step(3);
    EXPECT_FLOAT_EQ(rect.Width(), 200.0f);
    EXPECT_FLOAT_EQ(rect.Height(), lineHeight);
    // The cap switches the horizontal fit off and holds the width, while the vertical fit goes on;
    // with the fit off, shorter text cannot shrink the balloon.
    EXPECT_EQ(fitter.horizontalFit, ContentSizeFitter::FitMode::Unconstrained);
    EXPECT_EQ(fitter.verticalFit, ContentSizeFitter::FitMode::PreferredSize);

    label.SetText("Hi"); // short again: the cap stays
    Step(3);
    EXPECT_FLOAT_EQ(rect.Width(), 200.0f);
    EXPECT_EQ(fitter.horizontalFit, ContentSizeFitter::FitMode::Unconstrained);
}

TEST_F(ToolkitComponentsTest, EnhanceParticleCompoundsOnEveryCall) {
    GameObject& hearts = World::CreateGameObject("Hearts");
    auto& particles = hearts.AddComponent<ParticleSystem>();
    particles.emission.rateOverTime = 15.0f;
    auto& enhancer = hearts.AddComponent<Velmora::Game::ParticleEnhancer>();
    enhancer.emission = particles;

    // Each call multiplies the current rate, not the original one: 15, then 30, then 60.
    enhancer.EnhanceParticle(2);
    enhancer.EnhanceParticle(2);
    EXPECT_FLOAT_EQ(particles.emission.rateOverTime, 60.0f);
}

} // namespace
