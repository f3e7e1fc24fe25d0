/*
 * Checks that a collected pick-up shows its burst and hides its mesh at once, then is destroyed a
 * second later, and that a group passes an index on to the right pick-up. MakePickUp builds the
 * coins, and Collected reads the state between collection and destruction. Time moves only through
 * the step calls, so each check holds for a known moment.
 */
#include "game/minigames/bonus/MoneyBonusObject.h"

#include "tests/support/engine/EngineTest.h"

#include "engine/core/World.h"
#include "engine/render/Meshes.h"
#include "game/minigames/bonus/MoneyRootObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Velmora::Bonus::Scripts::MoneyBonusObject;
using Velmora::Bonus::Scripts::MoneyRootObject;

class MoneyBonusTest : public Engine::Testing::EngineTest {
protected:
    // A coin as the rides place them: a visible mesh and an inactive burst child.
    MoneyBonusObject& MakePickUp(const std::string& name, Engine::Transform* parent = nullptr) {
        Engine::World::BuildScope scope;
        auto& go = Engine::World::CreateGameObject(name, parent);
        auto& mesh = go.AddComponent<Engine::MeshRenderer>();
        mesh.mesh = Engine::Meshes::Get(Engine::PrimitiveType::Cylinder);
        auto& burst = Engine::World::CreateGameObject("Burst", &go.transform());
        burst.SetActive(false);
        auto& pickUp = go.AddComponent<MoneyBonusObject>();
        pickUp.particle = burst;
        pickUp.renderer = mesh;
        return pickUp;
    }

    static bool Collected(const Engine::Ref<MoneyBonusObject>& pickUp) {
        // The reference is tested first because it turns false once the coin is destroyed; a coin
        // that is gone thus counts as not collected.
        return pickUp && !pickUp->renderer->Enabled() && pickUp->particle->ActiveSelf();
    }
};

TEST_F(MoneyBonusTest, CollectedPickUpBurstsHidesAtOnceAndGoesOneSecondLater) {
    MoneyBonusObject& pickUp = MakePickUp("Coin");
    // Plain references would dangle after the destruction, while these can still be asked whether
    // their object exists.
    Engine::Ref<Engine::GameObject> coin = pickUp.gameObject();
    Engine::Ref<Engine::GameObject> burst = pickUp.particle;
    Engine::Ref<Engine::MeshRenderer> mesh = pickUp.renderer;
    Step();
    ASSERT_TRUE(mesh->Enabled());
    ASSERT_FALSE(burst->ActiveInHierarchy());

    pickUp.OnMoneyGot();
    EXPECT_TRUE(burst->ActiveInHierarchy());
    EXPECT_FALSE(mesh->Enabled());

    StepSeconds(0.9);
    ASSERT_TRUE(coin) << "destroyed before the burst played out";
    EXPECT_TRUE(burst->ActiveInHierarchy());
    // 0.9 + 0.15 = 1.05 s, just past the one-second delay. The burst is a child of the coin and
    // goes with it.
    StepSeconds(0.15);
    EXPECT_FALSE(coin);
    EXPECT_FALSE(burst);
}

TEST_F(MoneyBonusTest, MoneyGetCollectsThePickUpAtTheIndex) {
    auto& group = Engine::World::CreateGameObject("Coins");
    auto& root = group.AddComponent<MoneyRootObject>();
    std::vector<Engine::Ref<MoneyBonusObject>> coins;
    for (int i = 0; i < 4; ++i) {
        coins.emplace_back(MakePickUp("Coin" + std::to_string(i), &group.transform()));
    }
    // The position in this list is the index MoneyGet takes.
    root.bonusObjects = coins;
    Step();

    root.MoneyGet(2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Collected(coins[static_cast<std::size_t>(i)]), i == 2) << "coin " << i;
    }

    // Content drives the group from animation events carrying the index.
    root.OnAnimationEvent({.name = "MoneyGet", .intParameter = 0});
    EXPECT_TRUE(Collected(coins[0]));
    EXPECT_FALSE(Collected(coins[1]));

    // Collecting a coin that is already gone, or one the group does not have, changes nothing.
    StepSeconds(1.1);
    EXPECT_FALSE(coins[2]);
    // Slot 2 is still in the list but its coin is gone, whereas 7 lies beyond the four slots and
    // is logged as an error.
    root.MoneyGet(2);
    root.MoneyGet(7);
    EXPECT_TRUE(LoggedErrorContaining("no pick-up 7"));
    EXPECT_FALSE(Collected(coins[1]));
    EXPECT_FALSE(Collected(coins[3]));
}

} // namespace
