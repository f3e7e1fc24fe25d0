#include "game/minigames/pourdrinks/PourDrinksScene.h"

#include "tests/support/OneSceneTest.h"
#include "tests/support/TestFinger.h"

#include "app/autoplay/ScenePlayer.h"
#include "content/scenes/PourDrinks.h"
#include "content/scenes/PourDrinksSet.h"
#include "content/scenes/PourLiquid.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/particles/fluid/FluidSolver.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/Ui.h"
#include "engine/ui/WorldLabel.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/persistence/SaveData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::GameObject;
using Engine::World;
using Game::PourDrinks::PourDrinksScene;

class PourDrinksSceneTest : public OneSceneTest {
protected:
    PourDrinksSceneTest()
        : OneSceneTest("PourDrinks", "PourDrinksStageMaster", [] { Content::Scenes::BuildPourDrinks(); }) {}

    static PourDrinksScene& Scene() { return *World::FindObjectOfType<PourDrinksScene>(); }
    static Engine::FluidSolver& Solver() {
        return *World::Find("Fluid")->GetComponent<Engine::FluidSolver>();
    }

    // Taps the row's bottle `index` on its body, as a finger would.
    void TapBottle(int index) {
        GameObject& bottle = *Scene().bottles[static_cast<std::size_t>(index)];
        const Engine::Vector3 at =
            Engine::Camera::Main()->WorldToScreenPoint(bottle.transform().TransformPoint({0, 0.15f, 0}));
        Tap({at.x, at.y});
    }
    void Tap(Engine::Vector2 at) {
        finger_.Tap(at);
        for (int i = 0; i < 3; ++i) {
            finger_.Tick();
            Step();
        }
    }
    // Liquid settled in the glass with its surface at `rate` of the fluid area: rows of particles
    // are let in from above the surface, one at a time, until the solver's reading gets there
    // (liquid settles denser than it falls, so a row count would not say where it ends).
    void FillTo(float rate, float secondsPerRow = 0.25f) {
        const auto& glass = *Scene().glass;
        const float r = Solver().ParticleRadius();
        const float x0 = glass.transform().Position().x;
        const float goal = glass.HeightOf(rate);
        for (int row = 0; row < 80 && Scene().fluidHandler->WaterLevel() < goal - r && !Scene().Ended();
             ++row) {
            const float y = std::max(Scene().fluidHandler->WaterLevel(), glass.HeightOf(0.0f)) + 3 * r;
            for (float x = -0.1f + 1.5f * r; x <= 0.1f - 1.5f * r + 1e-4f; x += 2 * r) {
                (void)Solver().AddParticle({x0 + x, y, Solver().PlaneZ()});
            }
            StepSeconds(secondsPerRow);
        }
    }
    // Seconds until the result or the game-over screen shows (or `limit`); true for the result.
    bool PlayOut(double limit, double* seconds = nullptr) {
        double t = 0;
        for (; t < limit && !Shown("ResultUI") && !Shown("GameOverUI"); t += 1.0 / 60.0) {
            Step();
        }
        if (seconds != nullptr) {
            *seconds = t;
        }
        return Shown("ResultUI");
    }

    TestFinger finger_;
};

TEST_F(PourDrinksSceneTest, TheVerdictComesWhenTheLiquidSettles) {
    enum class End { Clear, Fail, None };
    struct Case {
        const char* name;
        int modify;
        bool rightDrink;
        float fill; // relative to the target line; NAN: a spill on the table instead
        End end;
    };
    const Case cases[] = {
        {"right drink at the line", 0, true, 0.0f, End::Clear},
        {"right drink a little past the line", 0, true, 0.04f, End::Clear},
        {"right drink under the line", 0, true, -0.25f, End::None},
        {"right drink far past the line", 0, true, 0.2f, End::Fail},
        {"wrong drink at the line", 0, false, 0.0f, End::None},
        {"wrong drink far past the line", 0, false, 0.2f, End::Fail},
        {"right drink spilt on the table", 0, true, NAN, End::Fail},
        {"modify 1: right drink, any amount", 1, true, -0.25f, End::Clear},
        {"modify 1: wrong drink", 1, false, 0.0f, End::Fail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        Open(3);
        Scene().modify = c.modify;
        const int correct = Scene().stageMaster.Get(3).correctDrink;
        TapBottle(c.rightDrink ? correct : (correct + 1) % 3);
        ASSERT_TRUE(Shown("Glass"));
        EXPECT_EQ(Scene().isCorrectDrink, c.rightDrink);
        if (std::isnan(c.fill)) {
            (void)Solver().AddParticle(
                {-0.6f, Scene().glass->transform().Position().y + 0.05f, Solver().PlaneZ()});
        } else {
            // Far past the line in one go, without a pause at the line on the way.
            FillTo(Scene().glass->targetWaterLevelRate + c.fill, c.fill > 0.1f ? 1.0f / 30.0f : 0.25f);
        }
        double seconds = 0;
        const bool cleared = PlayOut(4, &seconds);
        switch (c.end) {
        case End::Clear:
            EXPECT_TRUE(cleared);
            break;
        case End::Fail:
            EXPECT_TRUE(Shown("GameOverUI"));
            break;
        case End::None:
            EXPECT_FALSE(Shown("ResultUI") || Shown("GameOverUI")) << "she waits for more";
            EXPECT_FALSE(Scene().Ended());
            break;
        }
    }
}

TEST_F(PourDrinksSceneTest, HoldingPoursAfterTheTiltAndReleasingStops) {
    Open(2);
    TapBottle(Scene().stageMaster.Get(2).correctDrink);
    StepSeconds(0.5); // the bottle slides in
    const Engine::Vector2 centre{static_cast<float>(Engine::Screen::Width()) * 0.5f,
                                 static_cast<float>(Engine::Screen::Height()) * 0.6f};
    // Let go before the tilt has played: nothing flows.
    finger_.Press(centre);
    finger_.Tick();
    Step();
    StepSeconds(0.3);
    finger_.Release();
    finger_.Tick();
    Step();
    StepSeconds(1.0);
    EXPECT_EQ(Solver().ParticleCount(), 0);
    EXPECT_FALSE(Scene().selectedBottle->IsPouring());
    EXPECT_EQ(SoundsPlayed("pour"), 0) << "no pouring sound without a pour";
    // Hold past it: the liquid flows into the glass, and stops with the finger.
    finger_.Press(centre);
    finger_.Tick();
    Step();
    StepSeconds(1.2);
    EXPECT_TRUE(Scene().selectedBottle->IsPouring());
    EXPECT_GE(SoundsPlayed("pour"), 1) << "the flow is heard";
    finger_.Release();
    finger_.Tick();
    Step();
    EXPECT_FALSE(Scene().selectedBottle->IsPouring());
    const int poured = Solver().ParticleCount();
    EXPECT_GT(poured, 20);
    const int cues = SoundsPlayed("pour");
    StepSeconds(1.0);
    EXPECT_EQ(Solver().ParticleCount(), poured) << "no more after the release";
    EXPECT_EQ(SoundsPlayed("pour"), cues) << "and no more pouring sound";
    EXPECT_FALSE(Scene().fluidHandler->IsOverflow()) << "the stream lands in the glass";
}

// A finger already down as the glass comes into view: the tilt cuts the bottle's slide-in short,
// and the bottle must still pour from over the glass, not from where the slide had got to.
TEST_F(PourDrinksSceneTest, PressingAsTheGlassAppearsStillPoursIntoTheGlass) {
    for (const int pass : {1, 2}) {
        SCOPED_TRACE(pass == 1 ? "first pick" : "after going back and picking again");
        if (pass == 2) {
            TapObject("BackButton");
            Step(2);
            ASSERT_FALSE(Shown("Glass"));
        } else {
            Open(2);
            Scene().modify = 0;
        }
        GameObject& bottle = *Scene().bottles[0];
        const Engine::Vector3 at =
            Engine::Camera::Main()->WorldToScreenPoint(bottle.transform().TransformPoint({0, 0.15f, 0}));
        finger_.Tap({at.x, at.y});
        for (int i = 0; i < 10 && !Shown("PourInput"); ++i) {
            finger_.Tick();
            Step();
        }
        ASSERT_TRUE(Shown("PourInput"));
        finger_.Press({static_cast<float>(Engine::Screen::Width()) * 0.5f,
                       static_cast<float>(Engine::Screen::Height()) * 0.6f});
        finger_.Tick();
        Step();
        // The flow starts only once the bottle has tipped all the way over the glass: drops
        // leaving a half-tipped bottle fly past the glass onto the counter.
        const Engine::Transform& model = *World::Find("SelectedBottle")->transform().Find("Bottle");
        int frames = 0;
        for (; frames < 120 && !Scene().selectedBottle->IsPouring(); ++frames) {
            Step();
        }
        ASSERT_TRUE(Scene().selectedBottle->IsPouring());
        // How far the bottle's up axis has turned from straight up, in degrees.
        const float tilt = glm::degrees(std::acos(std::clamp(model.Up().y, -1.0f, 1.0f)));
        EXPECT_NEAR(tilt, std::abs(Content::Scenes::PourDrinksSet::TiltDegrees), 1.0f);
        StepSeconds(1.4 - frames / 60.0);
        finger_.Release();
        finger_.Tick();
        Step();
        StepSeconds(1.0);
        ASSERT_GT(Solver().ParticleCount(), 20);
        EXPECT_FALSE(Scene().fluidHandler->IsOverflow()) << "the first drops missed the glass";
        const float x0 = Scene().glass->transform().Position().x;
        int outside = 0;
        for (const Engine::FluidParticle& p : Solver().Particles()) {
            outside +=
                std::abs(p.position.x - x0) > Content::Scenes::PourDrinksSet::GlassInnerHalfWidth ? 1 : 0;
        }
        EXPECT_EQ(outside, 0);
        ASSERT_FALSE(Scene().Ended());
    }
}

// Every pick plays the same entrance: the bottle starts out at the side and slides over the
// glass, also when an earlier pick was put away half-way through its pose.
TEST_F(PourDrinksSceneTest, EveryPickSlidesTheBottleInFromTheSide) {
    namespace Set = Content::Scenes::PourDrinksSet;
    Open(2);
    Scene().modify = 0;
    for (const int pass : {1, 2, 3}) {
        SCOPED_TRACE("pick " + std::to_string(pass));
        if (pass > 1) {
            TapObject("BackButton");
            Step(2);
            ASSERT_FALSE(Shown("Glass"));
        }
        TapBottle(0);
        const Engine::Transform& model = *World::Find("SelectedBottle")->transform().Find("Bottle");
        // Tap steps three frames; the slide takes 0.35 s, so the bottle is still on its way.
        EXPECT_LT(model.LocalPosition().x, Set::BottleInAt.x - 0.1f) << "appeared over the glass";
        StepSeconds(pass == 2 ? 0.1 : 0.6); // the second pick is put away mid-slide
        if (pass != 2) {
            EXPECT_NEAR(model.LocalPosition().x, Set::BottleReadyAt.x, 1e-3f);
        }
    }
}

// While it waits for the finger, the bottle stands clear of the objective plate at the top of the
// glass view, on a tall phone and on a wide tablet.
TEST_F(PourDrinksSceneTest, TheWaitingBottleStaysBelowTheObjectivePlate) {
    for (const Engine::Vector2 screen : {Engine::Vector2{1080, 1920}, Engine::Vector2{1440, 1920}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
        Engine::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Open(2);
        TapBottle(0);
        StepSeconds(1.5); // the camera has come down and the bottle has slid in
        const Engine::Vector3 top = Engine::Camera::Main()->WorldToScreenPoint(
            World::Find("SelectedBottle")->transform().Find("Bottle/Mouth")->Position());
        const auto drawn = Engine::Ui::DrawnGraphics();
        const auto plate = std::find_if(drawn.begin(), drawn.end(), [](const Engine::UiDrawnGraphic& d) {
            return d.gameObject->name == "PurposeUIPlate";
        });
        ASSERT_NE(plate, drawn.end());
        EXPECT_LT(top.y, plate->rect.y) << "the bottle's mouth stands behind the plate";
        EXPECT_GT(top.x, 0.0f);
    }
}

TEST_F(PourDrinksSceneTest, TheBackButtonEmptiesTheGlass) {
    Open(4);
    Scene().modify = 0;
    TapBottle(0);
    StepSeconds(0.5);
    finger_.Press({static_cast<float>(Engine::Screen::Width()) * 0.5f,
                   static_cast<float>(Engine::Screen::Height()) * 0.6f});
    finger_.Tick();
    Step();
    StepSeconds(1.0);
    finger_.Release();
    finger_.Tick();
    Step();
    ASSERT_GT(Solver().ParticleCount(), 0);
    TapObject("BackButton");
    Step(2);
    EXPECT_EQ(Solver().ParticleCount(), 0);
    EXPECT_FALSE(Shown("Glass"));
    EXPECT_FALSE(Shown("PourInput"));
    EXPECT_TRUE(Shown("BottleRow"));
    EXPECT_TRUE(Shown("Balloon"));
    EXPECT_EQ(Scene().cameraMgr->GetVirtualCamera(1)->Priority(), 99);
    StepSeconds(3.0);
    EXPECT_FALSE(Scene().Ended());
    // Choose again: the right one this time, poured to the line.
    TapBottle(Scene().stageMaster.Get(4).correctDrink);
    FillTo(Scene().glass->targetWaterLevelRate);
    EXPECT_TRUE(PlayOut(4));
}

// What the player judges by: the band on the glass at the stage's line, and the liquid's drawn
// surface where the rules read the level; going back leaves the glass showing empty.
TEST_F(PourDrinksSceneTest, TheGlassShowsTheLineAndTheLiquidWhereTheRulesReadThem) {
    Open(5);
    Scene().modify = 0;
    TapBottle((Scene().stageMaster.Get(5).correctDrink + 1) % 4); // no verdict at the line
    StepSeconds(1.0);
    const auto& glass = *Scene().glass;
    const float target = glass.targetWaterLevelRate;
    const Engine::RenderItem* body = nullptr;
    for (const Engine::RenderItem& item : Engine::RenderSystem::LastFrame().views.at(0).transparent) {
        body = item.renderer->gameObject().name == "GlassBody" ? &item : body;
    }
    ASSERT_NE(body, nullptr);
    const float lineAt = body->renderer->transform().TransformPoint({0, body->line.Height(), 0}).y;
    EXPECT_NEAR(lineAt, glass.HeightOf(target), 1e-4f);
    EXPECT_GT(body->line.width, 0.0f);
    EXPECT_EQ(body->line.color, Scene().PouredDrink()->glassLineColor);

    const auto* liquid = World::Find("Liquid")->GetComponent<Engine::MeshRenderer>();
    EXPECT_FALSE(liquid->Enabled()) << "an empty glass shows no liquid";
    finger_.Press({static_cast<float>(Engine::Screen::Width()) * 0.5f,
                   static_cast<float>(Engine::Screen::Height()) * 0.6f});
    finger_.Tick();
    Step();
    StepSeconds(2.0);
    finger_.Release();
    finger_.Tick();
    Step();
    StepSeconds(2.0);
    ASSERT_FALSE(Scene().Ended());
    ASSERT_GT(Solver().ParticleCount(), 100);
    ASSERT_TRUE(liquid->Enabled());
    const float shown = glass.GetComponent<Content::Scenes::PourLiquid>()->SurfaceY();
    EXPECT_NEAR(shown, Scene().fluidHandler->WaterLevel(), 1.5f * Solver().ParticleRadius());
    EXPECT_NEAR(liquid->WorldBounds().Max().y, shown, Solver().ParticleRadius()) << "settled: a level top";

    TapObject("BackButton");
    Step(2);
    TapBottle(Scene().stageMaster.Get(5).correctDrink);
    Step(2);
    EXPECT_FALSE(liquid->Enabled()) << "the glass was emptied";
}

TEST_F(PourDrinksSceneTest, ThePouringBottleIsLabelledWithTheDrinkPicked) {
    // The bottle in the pouring view is one object for every pick; a blank or stale tag would leave
    // the player only its colour to tell what they are pouring.
    Open(3);
    Scene().modify = 0;
    const auto tag = [](GameObject& bottle) -> Engine::WorldLabel& {
        return *bottle.transform().FindDeep("Label")->gameObject().GetComponent<Engine::WorldLabel>();
    };
    for (const int index : {0, 2, 0}) {
        SCOPED_TRACE("bottle " + std::to_string(index));
        if (Shown("Glass")) {
            TapObject("BackButton");
            Step(2);
        }
        TapBottle(index);
        StepSeconds(0.5);
        GameObject* held = World::Find("SelectedBottle");
        ASSERT_NE(held, nullptr);
        Engine::WorldLabel& row = tag(*Scene().bottles[static_cast<std::size_t>(index)]);
        ASSERT_FALSE(row.Text().empty());
        EXPECT_EQ(tag(*held).Text(), row.Text());
        EXPECT_NEAR(tag(*held).fontSize, row.fontSize, 1e-6f) << "the tag keeps the row's size, picks apart";
    }
}

TEST_F(PourDrinksSceneTest, TheRowIsCentredOnItsParent) {
    Open(3);
    ASSERT_EQ(Scene().bottles.size(), 3U);
    const float space = Scene().bottleSpace;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Scene().bottles[static_cast<std::size_t>(i)]->transform().LocalPosition().x,
                    space * static_cast<float>(i - 1), 1e-5f);
    }
}

TEST_F(PourDrinksSceneTest, TheAutoplayPlayerClearsEveryStageAndFailsOnPurpose) {
    ExpectBotLandsAsIntended(App::Autoplay::MakePourDrinksPlayer, 20);
}

TEST_F(PourDrinksSceneTest, TheStageTableIsCheckedAtLoad) {
    Content::Scenes::RegisterPourDrinksPrefabs();
    const auto master = Game::PourDrinks::LoadStageMaster("PourDrinksStageMaster");
    EXPECT_EQ(master.Max(), Stages());
    const nlohmann::json drink = {{"fluidColor", "#FFA53C"}, {"label", "VENDOR_DRINK_ORANGE"}};
    const nlohmann::json good = {{"background", "PourBackground_Cafe"},
                                 {"correctDrink", 0},
                                 {"correctAmount", 0.5},
                                 {"drinks", {drink}}};
    EXPECT_NO_THROW((void)Game::PourDrinks::StageMasterFromJson({{"stages", {good}}}, "t.json"));
    auto with = [&](const char* key, const nlohmann::json& value) {
        nlohmann::json row = good;
        row[key] = value;
        return nlohmann::json{{"stages", {row}}};
    };
    nlohmann::json badColour = drink;
    badColour["fluidColor"] = "orange";
    for (const nlohmann::json& bad :
         {with("background", "NoSuchRoom"), with("correctDrink", 1), with("correctAmount", 1.5),
          with("drinks", nlohmann::json::array()), with("drinks", {badColour}), with("extra", 1)}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_THROW((void)Game::PourDrinks::StageMasterFromJson(bad, "t.json"), Engine::ContentError);
    }
}

} // namespace
} // namespace Velmora::Testing
