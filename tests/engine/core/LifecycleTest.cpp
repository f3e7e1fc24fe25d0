/*
 * Checks when the world calls component callbacks and when objects really disappear. A recording
 * component appends each call to a list shared through a global pointer, which the fixture sets
 * up; tests step frames, then take the list and compare it. Taking it also empties it, so each
 * comparison covers only what happened since the last one. Further components create, destroy and
 * throw from inside callbacks to check that the frame carries on.
 */
#include "tests/support/engine/EngineTest.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::EngineTest;

// Set by the fixture for the length of a test. Recorders write through it unchecked, so none may
// run outside that fixture.
std::vector<std::string>* gEvents = nullptr;

// Records every lifecycle call as "<name>.<Callback>".
class Recorder : public Component {
public:
    // Awake and OnEnable normally run inside AddComponent, before the caller can assign a label,
    // so they are logged under this default.
    std::string label = "r";
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) { gEvents->push_back(label + "." + what); }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gEvents = &events;
    }
    void TearDown() override {
        // The base teardown runs first, while the pointer is still valid, so any callback it sets
        // off can still be logged.
        EngineTest::TearDown();
        gEvents = nullptr;
    }
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, CallbacksRunInFrameOrder) {
    auto& go = World::CreateGameObject("A");
    go.AddComponent<Recorder>();
    EXPECT_EQ(TakeEvents(), (Events{"r.Awake", "r.OnEnable"}));

    Step(); // 1/60 s: no fixed step has accumulated yet
    EXPECT_EQ(TakeEvents(), (Events{"r.Start", "r.Update", "r.LateUpdate"}));

    Step(); // 2/60 s > 0.02 s: one fixed step before Update
    EXPECT_EQ(TakeEvents(), (Events{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));

    World::Destroy(go);
    EXPECT_TRUE(TakeEvents().empty()); // deferred
    Step();
    // Once destruction is requested, the next frame brings only the two closing callbacks, without
    // a fixed step or an update.
    EXPECT_EQ(TakeEvents(), (Events{"r.OnDisable", "r.OnDestroy"})) << "no updates once destroyed";
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeAndScale) {
    World::CreateGameObject("A").AddComponent<Recorder>();
    // Taking the events clears them, so each count covers just the 60 frames stepped before it.
    auto countFixed = [&] {
        auto e = TakeEvents();
        return std::count(e.begin(), e.end(), "r.FixedUpdate");
    };
    Step(60); // one second: fifty steps of 0.02 s
    EXPECT_EQ(countFixed(), 50);
    // Sixty frames now add up to half a second of game time, and 0.5 / 0.02 gives 25 steps.
    Time::SetTimeScale(0.5f);
    Step(60);
    EXPECT_EQ(countFixed(), 25);
    Time::SetTimeScale(0.0f);
    Step(60);
    EXPECT_EQ(countFixed(), 0);
}

TEST_F(LifecycleTest, BuildScopeRunsAwakeAfterFieldsAreSet) {
    std::string seenInAwake;
    struct Reader : Component {
        std::string field;
        std::string* seen = nullptr;
        void Awake() override { *seen = field; }
    };
    {
        // Holds back Awake until the scope closes. Without it Awake would run inside AddComponent,
        // with the field empty and seen still null.
        World::BuildScope scope;
        auto& r = World::CreateGameObject("A").AddComponent<Reader>();
        r.seen = &seenInAwake;
        r.field = "set by the builder";
        EXPECT_TRUE(seenInAwake.empty());
    }
    EXPECT_EQ(seenInAwake, "set by the builder");
}

TEST_F(LifecycleTest, ActivationPropagatesThroughTheHierarchy) {
    auto& parent = World::CreateGameObject("P");
    auto& child = World::CreateGameObject("C", &parent.transform());
    child.AddComponent<Recorder>().label = "c";
    // Drops the callbacks from creation, so that the next comparison sees only the effect of the
    // parent.
    TakeEvents();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(TakeEvents(), (Events{"c.OnDisable"}));
    Step();
    EXPECT_TRUE(TakeEvents().empty()) << "no updates while inactive";

    // With the parent already off, this changes only the child's own flag and calls nothing.
    // OnEnable follows once both the parent and the child are on.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_TRUE(TakeEvents().empty()) << "still inactive itself";
    child.SetActive(true);
    EXPECT_EQ(TakeEvents(), (Events{"c.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivation) {
    auto& go = World::CreateGameObject("A");
    // Being inactive when the component is added postpones Awake; being disabled postpones
    // OnEnable and Start, but not Awake.
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>();
    r.SetEnabled(false);
    EXPECT_TRUE(TakeEvents().empty());
    go.SetActive(true);
    EXPECT_EQ(TakeEvents(), (Events{"r.Awake"})) << "a disabled component wakes but is not enabled";
    Step();
    EXPECT_TRUE(TakeEvents().empty()) << "no Start while disabled";
    r.SetEnabled(true);
    Step();
    // Start comes before the first fixed step. That step is due here because this is the second
    // frame, and 2/60 s exceeds 0.02 s.
    EXPECT_EQ(TakeEvents(), (Events{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadNullAfterwards) {
    auto& go = World::CreateGameObject("A");
    auto& child = World::CreateGameObject("B", &go.transform());
    Ref<GameObject> ref = go;
    Ref<Transform> childRef = child.transform();
    World::Destroy(go);
    // Destroy only marks the object and its children: the handle still resolves until the frame
    // has been stepped.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(go.IsDestroying());
    EXPECT_TRUE(child.IsDestroying());
    EXPECT_NE(World::Find("A"), nullptr) << "enumerable until the end of the frame";
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(World::ObjectCount(), 0u);

    // A slot reused by a new object does not revive the old handle.
    auto& again = World::CreateGameObject("C");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(again));
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForGameTime) {
    auto& go = World::CreateGameObject("A");
    Ref<GameObject> ref = go;
    World::Destroy(go, 0.5f);
    // Checked at about 0.45 s and 0.55 s, on both sides of the 0.5 s delay, so the result does not
    // hang on the exact frame.
    StepSeconds(0.45);
    EXPECT_TRUE(ref);
    StepSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    auto& go = World::CreateGameObject("A");
    auto& r = go.AddComponent<Recorder>();
    TakeEvents();
    World::Destroy(r);
    Step();
    EXPECT_EQ(TakeEvents(), (Events{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    // A Transform cannot be removed on its own; the request is answered with a logged error.
    World::Destroy(go.transform());
    EXPECT_TRUE(LoggedErrorContaining("Transform"));
}

// Creates, destroys and re-parents from inside Update: none of it may disturb the traversal.
class Churner : public Component {
public:
    int spawned = 0;
    void Update() override {
        // Created in the middle of the update pass, so the new object must not receive its own
        // Start until the next frame.
        auto& fresh = World::CreateGameObject("spawn" + std::to_string(spawned++));
        fresh.AddComponent<Recorder>().label = "s";
        for (GameObject* root : World::RootObjects()) {
            // The rfind from position 0 tests for the prefix "spawn". Excluding the new object
            // leaves the one from the previous frame to be destroyed.
            if (root != &gameObject() && root->name.rfind("spawn", 0) == 0 && root != &fresh) {
                World::Destroy(*root);
            }
        }
        // In and out of the hierarchy within one call; ending as a root lets the next frame's
        // search find it.
        fresh.transform().SetParent(&transform());
        fresh.transform().SetParent(nullptr);
    }
};

TEST_F(LifecycleTest, TreeChangesDuringUpdateAreSafe) {
    World::CreateGameObject("churn").AddComponent<Churner>();
    Step(5);
    auto e = TakeEvents();
    // Each spawned recorder starts on the frame after its creation and is destroyed the frame after.
    EXPECT_EQ(std::count(e.begin(), e.end(), "r.Awake"), 5); // the label is set after Awake
    // Five frames create five objects, but the fifth has had no following frame, so only four have
    // started and been destroyed.
    EXPECT_EQ(std::count(e.begin(), e.end(), "s.Start"), 4);
    EXPECT_EQ(std::count(e.begin(), e.end(), "s.Update"), 0) << "destroyed before its first Update";
    EXPECT_EQ(std::count(e.begin(), e.end(), "s.OnDestroy"), 4);
    // The churning object itself and the last spawn.
    EXPECT_EQ(World::ObjectCount(), 2u);
}

TEST_F(LifecycleTest, AnExceptionEndsOnlyThatCall) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before the good object, so an exception that broke off the pass would cost the
    // recorder its updates.
    World::CreateGameObject("bad").AddComponent<Thrower>();
    World::CreateGameObject("good").AddComponent<Recorder>();
    TakeEvents();
    Step(2);
    auto e = TakeEvents();
    EXPECT_EQ(std::count(e.begin(), e.end(), "r.Update"), 2);
    EXPECT_TRUE(LoggedErrorContaining("Update on 'bad': boom"));
}

TEST_F(LifecycleTest, DestroyListenersRunOnceWhileTheObjectIsWhole) {
    struct Labelled : Component {
        // Pure virtual, so the listener's call gives "girl" only while the derived part of the
        // object still exists.
        virtual std::string Label() const = 0;
    };
    struct Girl : Labelled {
        std::string Label() const override { return "girl"; }
    };
    auto& go = World::CreateGameObject("A");
    Labelled& component = go.AddComponent<Girl>();
    int calls = 0;
    std::string seen;
    go.AddDestroyListener([&] { ++calls; });
    // Listeners unbind subscriptions and routines; they may still call into the component.
    component.AddDestroyListener([&] { seen = component.Label(); });
    World::Destroy(go);
    // A second request for the same object must not run the listeners again, which is why calls is
    // expected to be 1.
    World::Destroy(go);
    Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "girl");
}

} // namespace
} // namespace Engine
