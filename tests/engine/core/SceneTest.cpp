/*
 * Checks when scene loads take effect, what survives them, how lookups search the object tree, and
 * when prefab instances wake up. Marker components append their lifecycle calls to the shared gLog
 * and a scene-loaded subscriber adds its own entries, so comparing one list proves the order
 * across objects and scenes. The fixture empties the log and registers two scene builders; a test
 * then queues work and calls Step() to run a frame.
 */
#include "tests/support/engine/EngineTest.h"

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::EngineTest;

std::vector<std::string> gLog;

// Builders write the label after AddComponent returns, so an entry such as "a.Awake" also proves
// that Awake waited until the builder had assigned it.
struct Marker : Component {
    std::string label;
    void Awake() override { gLog.push_back(label + ".Awake"); }
    void OnEnable() override { gLog.push_back(label + ".OnEnable"); }
    void Start() override { gLog.push_back(label + ".Start"); }
    void OnDestroy() override { gLog.push_back(label + ".OnDestroy"); }
};

struct IScore {
    virtual ~IScore() = default;
    virtual int Score() const = 0;
};
// IScore does not derive from Component, so finding a Scorer through it shows that lookups match
// interfaces as well as component classes.
struct Scorer : Component, IScore {
    int value = 0;
    int Score() const override { return value; }
};

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gLog.clear();
        SceneManager::Register("A", [] { World::CreateGameObject("a").AddComponent<Marker>().label = "a"; });
        SceneManager::Register("B", [] { World::CreateGameObject("b").AddComponent<Marker>().label = "b"; });
        SceneManager::OnSceneLoaded().Subscribe(
            [](const std::string& name) { gLog.push_back("loaded " + name); });
    }
};

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameInOrder) {
    SceneManager::LoadScene("A");
    EXPECT_TRUE(gLog.empty());
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Awake", "a.OnEnable", "loaded A"}));
    gLog.clear();

    // The load is only queued here, so "a" still gets its Start during the next frame, before the
    // swap at the end of that frame destroys it.
    SceneManager::LoadScene("B");
    Step();
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"a.Start", "a.OnDestroy", "b.Awake", "b.OnEnable", "loaded B"}));
    EXPECT_EQ(World::Find("a"), nullptr);
    gLog.clear();
    Step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"b.Start"}));
}

TEST_F(SceneTest, UnknownSceneLogsItsNameAndKeepsTheCurrentOne) {
    SceneManager::LoadScene("A");
    Step();
    SceneManager::LoadScene("Nowhere");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    EXPECT_NE(World::Find("a"), nullptr);
    EXPECT_TRUE(LoggedErrorContaining("'Nowhere'"));
}

TEST_F(SceneTest, SurvivorsOutliveSceneLoads) {
    auto& keeper = World::CreateGameObject("keeper");
    auto& child = World::CreateGameObject("child", &keeper.transform());
    World::DontDestroyOnLoad(keeper);
    Ref<GameObject> childRef = child;
    // Only keeper was marked; child must come along as part of its tree, through both loads.
    SceneManager::LoadScene("A");
    Step();
    SceneManager::LoadScene("B");
    Step();
    EXPECT_TRUE(childRef);
    EXPECT_EQ(child.SceneName(), World::DontDestroyOnLoadScene);
    EXPECT_EQ(World::RootObjects().back(), &keeper) << "survivors enumerate after the active scene";
}

TEST_F(SceneTest, LookupsFindInterfacesInAStableOrder) {
    auto& first = World::CreateGameObject("first");
    auto& hidden = World::CreateGameObject("hidden", &first.transform());
    hidden.AddComponent<Scorer>().value = 1;
    hidden.SetActive(false);
    World::CreateGameObject("second", &first.transform()).AddComponent<Scorer>().value = 2;
    World::CreateGameObject("third").AddComponent<Scorer>().value = 3;

    ASSERT_NE(World::FindObjectOfType<IScore>(), nullptr);
    // The search goes depth first: hidden (1), second (2), third (3). Inactive objects are skipped
    // unless true is passed, so the plain call gives 2 and the next one gives 1.
    EXPECT_EQ(World::FindObjectOfType<IScore>()->Score(), 2);
    EXPECT_EQ(World::FindObjectOfType<IScore>(true)->Score(), 1);
    auto all = World::FindObjectsOfType<IScore>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->Score(), 3);
    EXPECT_EQ(first.GetComponentsInChildren<Scorer>(true).size(), 2u);
    // The search upwards starts at the object itself, and works from an inactive one.
    EXPECT_EQ(hidden.GetComponentInParent<Scorer>()->value, 1);

    first.SetTag("Player");
    EXPECT_EQ(World::FindGameObjectsWithTag("Player").size(), 1u);
}

TEST_F(SceneTest, PrefabsBuildCompleteTreesBeforeAwake) {
    Prefabs::Register({"Coin", [](Transform* parent) -> GameObject& {
                           auto& go = World::CreateGameObject("Coin", parent);
                           go.transform().SetLocalPosition({0, 1, 0});
                           World::CreateGameObject("Shine", &go.transform()).AddComponent<Marker>().label =
                               "shine";
                           return go;
                       }});
    auto& holder = World::CreateGameObject("holder").transform();
    holder.SetPosition({10, 0, 0});

    GameObject& local = Instantiate(Prefabs::Get("Coin"), &holder);
    EXPECT_EQ(gLog, (std::vector<std::string>{"shine.Awake", "shine.OnEnable"}));
    EXPECT_FLOAT_EQ(local.transform().Position().x, 10.0f);
    EXPECT_FLOAT_EQ(local.transform().Position().y, 1.0f);

    // Passing true keeps the prefab's own world placement under the new parent: x stays 0, where
    // the local copy above came out at 10 + 0.
    GameObject& world = Instantiate(Prefabs::Get("Coin"), &holder, true);
    EXPECT_FLOAT_EQ(world.transform().Position().x, 0.0f);
    EXPECT_EQ(world.transform().Parent(), &holder);
    EXPECT_THROW((void)Prefabs::Get("Nope"), std::out_of_range);
}

} // namespace
} // namespace Engine
