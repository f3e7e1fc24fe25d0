#include "game/minigames/exitparking/ExitParkingScene.h"

#include "tests/support/MiniGameTest.h"

#include "content/scenes/ExitParking.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/minigames/exitparking/Car.h"
#include "game/minigames/exitparking/FloorObject.h"
#include "game/minigames/exitparking/LotReader.h"
#include "game/persistence/SaveData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
using Game::ExitParking::Car;
using Game::ExitParking::ExitParkingScene;

class ExitParkingTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        UseLevels({AllStages("ExitParking", 16)});
    }

    void Open(int level) {
        RegisterScene("ExitParking", [] { Content::Scenes::BuildExitParking(); });
        OpenLevel(level, "ExitParking");
        StepSeconds(2.6); // the opening: input is blocked until it ends
    }

    static ExitParkingScene& Scene() { return *World::FindObjectOfType<ExitParkingScene>(); }
    static Car& CarNamed(const std::string& name) {
        GameObject* go = World::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<Car>();
    }
    using GameObject = Engine::GameObject;

    // The screen point `cells` cells along the car's axis from its centre, relative to its own.
    static Vector2 Along(const Car& car, float cells) {
        const Engine::Camera* camera = Engine::Camera::Main();
        const Vector3 c = car.transform().Position();
        const Vector3 a = camera->WorldToScreenPoint(c);
        const Vector3 b = camera->WorldToScreenPoint(c + car.transform().Forward() * (cells * 2.5f));
        return {b.x - a.x, b.y - a.y};
    }
    static Vector2 Across(const Car& car, float cells) {
        const Engine::Camera* camera = Engine::Camera::Main();
        const Vector3 c = car.transform().Position();
        const Vector3 a = camera->WorldToScreenPoint(c);
        const Vector3 b = camera->WorldToScreenPoint(c + car.transform().Right() * (cells * 2.5f));
        return {b.x - a.x, b.y - a.y};
    }
    // Where the player sees the car: the middle of its roof.
    static Vector2 OnScreen(const Car& car) {
        const Vector3 p =
            Engine::Camera::Main()->WorldToScreenPoint(car.transform().Position() + Vector3{0, 1.0f, 0});
        return {p.x, p.y};
    }
    // Presses on the car, drags by `by` over `seconds`, holds until it stops, lifts.
    void DragCar(Car& car, Vector2 by, double seconds = 0.2) {
        const Vector2 from = OnScreen(car);
        Drag(from, from + by, seconds);
        for (int i = 0; i < 300 && car.IsMoving(); ++i) {
            Step();
        }
    }
    // The car's position along its axis, in cells.
    static float AxisCells(const Car& car) {
        const Vector3 p = car.transform().Position();
        return glm::dot(p, car.transform().Forward()) / 2.5f;
    }
};

TEST_F(ExitParkingTest, ADragMovesACarOnlyAlongItsAxisAndOnlyPastTheBorder) {
    Open(3); // "#DD.bE": the truck-free lot with a car across the date car's way
    Car& blocker = CarNamed("Car_b");
    const float start = AxisCells(blocker);
    DragCar(blocker, Across(blocker, 2.0f));
    EXPECT_NEAR(AxisCells(blocker), start, 1e-3f) << "across its axis, however far, does nothing";
    DragCar(blocker, Along(blocker, 0.25f));
    EXPECT_NEAR(AxisCells(blocker), start, 1e-3f) << "0.6 units is short of the border";
}

TEST_F(ExitParkingTest, ACarSlidesAsFarAsItCanInOneGesture) {
    Open(3);
    // Lot 3, "#..aa#" at the bottom: a has two free cells to its left, then the wall.
    Car& a = CarNamed("Car_a");
    const float start = AxisCells(a);
    const Vector2 from = OnScreen(a);
    Drag(from, from + Along(a, -0.6f), 0.1);
    double moved = -1;
    for (int i = 0; i < 120 && (moved < 0 || a.IsMoving()); ++i) {
        if (moved < 0 && std::fabs(AxisCells(a) - start) > 1e-4f) {
            moved = Engine::Time::UnscaledTime();
        }
        Step();
    }
    EXPECT_NEAR(AxisCells(a), start - 2.0f, 1e-3f) << "two cells in one gesture";
    EXPECT_NEAR(Engine::Time::UnscaledTime() - moved, 2 * a.moveSpeed, 0.04) << "moveSpeed per cell";
    // Into the wall: nothing; back the other way: all the way to b... to the wall on the right.
    DragCar(a, Along(a, -0.6f));
    EXPECT_NEAR(AxisCells(a), start - 2.0f, 1e-3f);
    DragCar(a, Along(a, 0.6f));
    EXPECT_NEAR(AxisCells(a), start, 1e-3f);
    // b stands over one free cell (a's old place is under it).
    Car& b = CarNamed("Car_b");
    const float bStart = AxisCells(b);
    DragCar(b, Along(b, -0.6f));
    EXPECT_NEAR(AxisCells(b), bStart - 1.0f, 1e-3f) << "stops in front of a";
}

TEST_F(ExitParkingTest, TheTilesUnderACarLetDragRaysThrough) {
    Open(3);
    Car& a = CarNamed("Car_a");
    // The tile nearest a point on the ground, and its layer.
    const auto layerAt = [](const Vector3& p) {
        int layer = -1;
        float best = 1e9f;
        for (auto* tile : World::FindObjectsOfType<Velmora::Scenes::Game::ExitParking::FloorObject>()) {
            const Vector3 d = tile->transform().Position() - p;
            const float distance = d.x * d.x + d.z * d.z;
            if (distance < best) {
                best = distance;
                layer = tile->gameObject().Layer();
            }
        }
        return layer;
    };
    const Vector3 under = a.transform().Position() + a.transform().Forward() * 1.25f;
    EXPECT_EQ(layerAt(under), Engine::Layers::IgnoreRaycast);
    DragCar(a, Along(a, -0.6f));
    Step(3);
    EXPECT_EQ(layerAt(under), Engine::Layers::Default) << "the car has gone from it";
    EXPECT_EQ(layerAt(a.transform().Position() - a.transform().Forward() * 1.25f),
              Engine::Layers::IgnoreRaycast);
}

TEST_F(ExitParkingTest, GoingOnWithTheSameDragSlidesAgainFromTheNewPlace) {
    Open(3);
    Car& a = CarNamed("Car_a");
    const float start = AxisCells(a);
    const Vector2 from = OnScreen(a);
    // Left past the border: a slides to the wall; the finger stays down.
    Engine::Input::InjectPointer(from, true);
    Step();
    for (int i = 1; i <= 10; ++i) {
        Engine::Input::InjectPointer(from + Along(a, -0.6f) * (static_cast<float>(i) / 10.0f), true);
        Step();
    }
    for (int i = 0; i < 60 && a.IsMoving(); ++i) {
        Step();
    }
    EXPECT_NEAR(AxisCells(a), start - 2.0f, 1e-3f);
    // Then, without lifting, back to the right past where the slide began: it slides again.
    const Vector2 held = from + Along(a, -0.6f);
    for (int i = 1; i <= 10; ++i) {
        Engine::Input::InjectPointer(held + Along(a, 1.2f) * (static_cast<float>(i) / 10.0f), true);
        Step();
    }
    for (int i = 0; i < 60 && a.IsMoving(); ++i) {
        Step();
    }
    Engine::Input::InjectPointer(held + Along(a, 1.2f), false);
    Step();
    EXPECT_NEAR(AxisCells(a), start, 1e-3f);
}

TEST_F(ExitParkingTest, TheDateCarDrivesOutAndTheLevelClears) {
    Open(1); // "#DD..E": the way is free
    Car& date = CarNamed("DateCar");
    DragCar(date, Along(date, 1.0f));
    EXPECT_EQ(Scene().cameraManager->GetVirtualCamera(3)->Priority(), 99);
    EXPECT_GT(AxisCells(date), 10.0f) << "13 cells beyond the exit";
    StepSeconds(1.8);
    EXPECT_TRUE(Shown("ResultUI"));
    EXPECT_FALSE(Shown("SwipeHint"));
}

TEST_F(ExitParkingTest, StageTwoKeepsTheAvoidHintUntilASideWallIsTouched) {
    Open(2);
    EXPECT_TRUE(Shown("AvoidHint"));
    EXPECT_TRUE(Shown("Riverside"));
    EXPECT_FALSE(Shown("Town"));
    Car& a = CarNamed("Car_a");
    const Vector2 from = OnScreen(a);
    Engine::Input::InjectPointer(from, true);
    Step();
    // Up towards the striped barrier: the probe touches it as the car slides.
    for (int i = 1; i <= 60 && !Scene()._detector->IsSecondTutorialEnd(); ++i) {
        Engine::Input::InjectPointer(from + Along(a, 0.6f) * std::min(1.0f, static_cast<float>(i) / 10.0f),
                                     true);
        Step();
    }
    ASSERT_TRUE(Scene()._detector->IsSecondTutorialEnd());
    Engine::Input::InjectPointer(from + Along(a, 0.6f), false);
    StepSeconds(0.45);
    EXPECT_TRUE(Shown("AvoidHint"));
    StepSeconds(0.1);
    EXPECT_FALSE(Shown("AvoidHint"));
    EXPECT_TRUE(Shown("SwipeHint"));
}

TEST_F(ExitParkingTest, LotsComeRoundAgainAfterTheLast) {
    const int lots = static_cast<int>(Engine::Resources::Json("ExitParkingStageMaster").at("stages").size());
    Open(lots + 2);
    EXPECT_NE(World::Find(Game::ExitParking::StageMaster::PrefabName(2).c_str()), nullptr)
        << "the second lot again";
    EXPECT_TRUE(Shown("Town")) << "with the surroundings of every stage but 2";
    EXPECT_FALSE(Shown("AvoidHint"));
}

TEST_F(ExitParkingTest, TheLotOnScreenReadsBackAsItsRow) {
    Open(9);
    const auto view = Game::ExitParking::ReadLot();
    ASSERT_TRUE(view.has_value());
    const auto master = Game::ExitParking::StageMaster::Load();
    EXPECT_EQ(view->lot.Solve()->moves, master.ForStage(9).minMoves);
}

} // namespace
} // namespace Velmora::Testing
