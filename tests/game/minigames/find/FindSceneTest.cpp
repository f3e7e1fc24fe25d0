#include "game/minigames/find/FindScene.h"

#include "tests/support/GameTest.h"

#include "app/autoplay/ScenePlayer.h"
#include "content/scenes/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenPoints.h"
#include "engine/render/Camera.h"
#include "engine/resources/ContentError.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartUp.h"
#include "game/minigames/find/FindStageTable.h"
#include "game/persistence/SaveData.h"
#include "game/result/ResultObjectController.h"
#include "game/result/ResultUIController.h"
#include "game/room/SkinMaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
using Game::Find::FindScene;

class FindSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetProfile({{"interstitial_ready", false}});
        booted_ = false;
    }

    void Boot() {
        if (booted_) {
            return;
        }
        std::vector<Game::LevelData> levels;
        for (int stage = 1; stage <= 8; ++stage) {
            levels.push_back({"Find", stage});
        }
        UseLevels({levels});
        Game::RunStartUpHooks();
        Engine::SceneManager::Register("Find", [] { Content::Scenes::BuildFind(); });
        booted_ = true;
    }

    // Plays level `level` (stage = level) as the flow does, with the shipped switches.
    void Open(int level) {
        Boot();
        SaveData::SetLevel(level);
        Game::GameManager::StartLevel();
        Step();
        ASSERT_EQ(ActiveScene(), "Find");
        Step(3);
    }

    // Builds the scene by hand with chosen remote switches, then Init(stage) as the flow would.
    FindScene& OpenWith(int stage, int findTest, int bonusInFind) {
        Boot();
        Engine::SceneManager::LoadScene("Find");
        Step();
        FindScene& scene = Scene();
        scene.findTest = findTest;
        scene.bonusInFind = bonusInFind;
        scene.Init(stage);
        Step(3);
        return scene;
    }

    static FindScene& Scene() { return *World::FindObjectOfType<FindScene>(); }
    static bool Shown(const char* name) { return World::Find(name) != nullptr; }
    // Taps where a person shows on screen: the middle of the body through the camera.
    void TapPerson(const Engine::Transform& person) {
        const Vector3 p = Engine::Camera::Main()->WorldToScreenPoint(person.Position() + Vector3{0, 0.9f, 0});
        Tap({p.x, p.y});
    }
    void TapGirl() { TapPerson(Scene().girlCtrl->transform()); }

    bool booted_ = false;
};

TEST_F(FindSceneTest, TappingHerClearsAndTappingSomeoneElseDoesNothing) {
    Open(2);
    TapObject("BonusNoThanks");
    Step(2);
    ASSERT_TRUE(Scene().Searching());
    // Someone of the crowd, away from her.
    const Vector3 girl = Scene().girlCtrl->transform().Position();
    GameObject* other = nullptr;
    for (const auto& npc : Scene().npcs) {
        const Vector3 d = npc->transform().Position() - girl;
        if (d.x * d.x + d.z * d.z > 4.0f) {
            other = &npc->gameObject();
            break;
        }
    }
    ASSERT_NE(other, nullptr);
    TapPerson(other->transform());
    Step(2);
    EXPECT_FALSE(Scene().Found()) << "a tap on someone else does nothing";
    TapGirl();
    Step(2);
    EXPECT_TRUE(Scene().Found());
    StepSeconds(1.5);
    EXPECT_EQ(Scene().cameraManager->GetVirtualCamera(2)->Priority(), 99) << "her close-up";
    {
        const Engine::Transform& cam = Scene().cameraManager->GetVirtualCamera(2)->transform();
        const Engine::Transform& her = Scene().girlCtrl->transform();
        const Vector3 toHer = her.Position() + Vector3{0, 1.2f, 0} - cam.Position();
        const float distance = std::sqrt(glm::dot(toHer, toHer));
        EXPECT_LT(distance, 3.5f) << "close to her";
        EXPECT_GT(glm::dot(toHer / distance, cam.Forward()), 0.96f) << "and looking at her";
    }
    EXPECT_FALSE(Shown("ResultUI"));
    StepSeconds(1.5);
    EXPECT_TRUE(Shown("ResultUI"));
    EXPECT_FALSE(Scene().resultUIController->current()->IsVip());
}

} // namespace
} // namespace Velmora::Testing
