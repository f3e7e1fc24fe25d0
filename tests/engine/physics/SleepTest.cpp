// Resting bodies sleep (a resting pile costs a fraction of a moving one) and wake when something
// touches, moves or pushes them; sleeping keeps what a body touches.

#include "tests/engine/physics/PhysicsFixtures.h"
#include "tests/support/engine/EngineTest.h"

#include "engine/physics/Physics.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::ContactLog;

// Counts the fixed updates the world really runs, so a test can wait for a number of physics steps
// without assuming how many of them one Step() call performs.
class StepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class SleepTest : public Testing::EngineTest {
protected:
    // Creates the counter on first use, then calls Step() until the count has risen by at least n.
    // The loop watches the count and not the number of calls, so a call that runs no fixed update
    // just leads to another pass. The counter must stay alive and updating, or the loop would not
    // end.
    void Steps(int n) {
        if (counter_ == nullptr) {
            counter_ = &World::CreateGameObject("Counter").AddComponent<StepCounter>();
        }
        const int end = counter_->steps + n;
        while (counter_->steps < end) {
            Step();
        }
    }
    // Steps until every body sleeps; false if that takes longer than `limit` steps.
    bool SettleAll(const std::vector<Rigidbody*>& bodies, int limit) {
        // Sleep is polled between batches of ten steps. Bodies that are already asleep return true
        // before any step runs, and so does an empty list.
        for (int i = 0; i < limit; i += 10) {
            if (std::all_of(bodies.begin(), bodies.end(), [](Rigidbody* b) { return b->IsSleeping(); })) {
                return true;
            }
            Steps(10);
        }
        return false;
    }
    static Rigidbody& Crate(const std::string& name, const Vector3& at) {
        return Testing::MakeBox(name, at, {0.7f, 0.7f, 0.7f}).gameObject().AddComponent<Rigidbody>();
    }
    // Starts null for each test, because gtest builds a new fixture object per test.
    StepCounter* counter_ = nullptr;
};

TEST_F(SleepTest, APileFallsAsleepAndWakesWhenTouchedMovedOrPushed) {
    (void)Testing::MakeGround();
    std::vector<Rigidbody*> pile;
    for (int layer = 0; layer < 2; ++layer) {
        // Each layer is a 3 by 3 grid: i % 3 picks the column and i / 3 the row, so i = 5 lands at
        // x = 1.44, z = 0.72. The layers are centred at y = 0.4 and y = 1.15.
        for (int i = 0; i < 9; ++i) {
            pile.push_back(
                &Crate("Crate", {static_cast<float>(i % 3) * 0.72f, 0.4f + static_cast<float>(layer) * 0.75f,
                                 static_cast<float>(i / 3) * 0.72f}));
        }
    }
    ASSERT_TRUE(SettleAll(pile, 1500)) << "a resting pile must fall asleep";
    // The last crate pushed is a corner of the upper layer, so no crate of the pile rests on it.
    Rigidbody& top = *pile.back();
    const struct {
        const char* how;
        std::function<void()> act;
    } cases[] = {
        {"touched: a crate dropped on it",
         [&] {
             (void)Crate("Dropped", top.transform().Position() + Vector3(0, 1.5f, 0));
         }},
        {"moved through its transform",
         [&] {
             top.transform().Translate({0, 0.05f, 0}, Space::World);
         }},
        {"pushed with a force",
         [&] {
             top.AddForce({0, 0, 2}, ForceMode::VelocityChange);
         }},
    };
    // The cases share one pile and run in order. Each needs the sleep reached at the end of the
    // one before, which is why a failed settle stops the whole test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(top.IsSleeping());
        c.act();
        // Leaves time for the dropped crate to fall and land before the check. The other two cases
        // must still be awake after the same 40 steps.
        Steps(40);
        EXPECT_FALSE(top.IsSleeping());
        // Searched again for each case, because the dropped crate is not in pile and has to settle
        // too.
        std::vector<Rigidbody*> all = World::FindObjectsOfType<Rigidbody>();
        ASSERT_TRUE(SettleAll(all, 1500)) << "and sleeps again once still";
    }
}

TEST_F(SleepTest, ASleepingBodyKeepsTouchingItsTriggersAndNewTriggersStillFindIt) {
    (void)Testing::MakeGround();
    auto& zone = Testing::MakeBox("Zone", {0, 0.5f, 0}, {2, 1, 2});
    zone.isTrigger = true;
    auto& zoneLog = zone.gameObject().AddComponent<ContactLog>();
    Rigidbody& crate = Crate("Crate", {0, 0.36f, 0});
    ASSERT_TRUE(SettleAll({&crate}, 600));
    // Runs on well after the crate fell asleep, so an overlap lost through sleeping would show up
    // as a TriggerExit in the log.
    Steps(50);
    EXPECT_EQ(zoneLog.events, std::vector<std::string>{"TriggerEnter:Crate"}) << "no exit while asleep";

    // Neither this trigger nor the crate moves, so the enter event can only come from testing a
    // new trigger against a body that already sleeps.
    auto& later = Testing::MakeBox("Later", {0, 0.5f, 0}, {1, 1, 1});
    later.isTrigger = true;
    auto& laterLog = later.gameObject().AddComponent<ContactLog>();
    Steps(2);
    EXPECT_EQ(laterLog.events, std::vector<std::string>{"TriggerEnter:Crate"}) << "placed over a sleeper";

    // Now the trigger moves while the crate stays asleep, and the exit must still be noticed.
    zone.transform().SetPosition({10, 0.5f, 0});
    Steps(2);
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"TriggerEnter:Crate", "TriggerExit:Crate"}))
        << "moved off a sleeper";
    EXPECT_TRUE(crate.IsSleeping()) << "a trigger pushes nothing, so it wakes nothing";
}

} // namespace
} // namespace Engine
