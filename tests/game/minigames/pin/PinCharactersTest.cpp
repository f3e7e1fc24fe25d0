// The pin characters on their own: walking, turning, falling, seeing, waiting for a pin, the
// gunman's line of fire and spikes, in small hand-built worlds.

#include "content/scenes/PinCharacters.h"

#include "tests/support/GameTest.h"

#include "content/models/Skins.h"
#include "content/scenes/PinSet.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/PointerEvents.h"
#include "game/minigames/pin/EnemyGun.h"
#include "game/minigames/pin/EnemyKnife.h"
#include "game/minigames/pin/PinScene.h"
#include "game/toolkit/TagName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using Engine::World;
using namespace Game::Pin;
namespace Cast = Content::Scenes::Pin;
using Direction = Game::CharacterPhysics::Direction;
using Motion = Game::CharacterPhysics::State;

// Gives each test an empty world to fill with floors, walls and characters under one root object.
// Tests build inside a BuildScope block, let it close, then step time and read the characters'
// public state, so the pointers they need are declared outside the block.
class PinCharactersTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Content::Models::RegisterSkins();
        Cast::DefineLayers();
        Cast::RegisterCharacterPrefabs();
        // The queue is reached through a static Instance() and would otherwise carry the
        // characters of an earlier test into this one.
        BattleQueue::Reset();
    }

    // Created on first use and then cached. A test that calls NewGame in a loop sets root_ to null
    // right after it, so that the next call makes a root in the new world instead of returning the
    // pointer from the old one.
    Engine::Transform& Root() {
        if (root_ == nullptr) {
            root_ = &World::CreateGameObject("TestStage").transform();
        }
        return *root_;
    }
    // Takes edges and turns them into centre and size: Box(-10, 10, -0.5f, 0) is centred at (0,
    // -0.25) and measures 20 by 0.5, so its top, the surface to walk on, lies at y = 0. The depth
    // is fixed at 1.4, centred on the stage plane.
    GameObject& Box(float x0, float x1, float y0, float y1, std::string_view tag = {}) {
        GameObject& box = World::CreateGameObject("Box", &Root());
        box.transform().SetPosition({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0});
        box.AddComponent<Engine::BoxCollider>().size = {x1 - x0, y1 - y0, 1.4f};
        if (!tag.empty()) {
            box.SetTag(std::string(tag));
        }
        return box;
    }
    // Walls are 0.3 thick around x, so Wall(2) has its near face at 1.85 for someone coming from
    // the left.
    void Wall(float x) { Box(x - 0.15f, x + 0.15f, 0, 3, TagName::Obstacle); }
    // A standing pin from the floor up, as the stages make them.
    Pin& StandingPin(float x) {
        GameObject& kitRoot = World::CreateGameObject("Kit", &Root());
        Cast::StageKit kit(kitRoot.transform(), Cast::Place::Garden);
        Pin& pin = kit.VPin(x, 0, 3);
        // The handler pulls whichever pin it is handed. The tests skip it and call PullPin
        // themselves.
        pin.Setup([](Pin& p) { p.PullPin(); });
        return pin;
    }
    // Puts the scene straight into its Game state, with no level opened. The guard and the VIP go
    // to both the scene and the battle queue, and the two must name the same pair.
    PinScene& Scene(Bodyguard* guard, VIP* vip) {
        auto& scene = Root().gameObject().AddComponent<PinScene>();
        scene.bodyguard = guard;
        scene.vip = vip;
        scene.state = PinScene::State::Game;
        BattleQueue::Instance().Setup(guard, vip);
        return scene;
    }

    Engine::Transform* root_ = nullptr;
};

TEST_F(PinCharactersTest, TheBodyguardWalksAndTurnsBackAtAWall) {
    Bodyguard* guard = nullptr;
    {
        World::BuildScope scope;
        Box(-10, 10, -0.5f, 0);
        Wall(-4);
        Wall(2);
        // The last argument makes him wait for a pin; with false he starts walking at once.
        guard = &Cast::BuildBodyguard(Root(), {0, 0, 0}, Direction::Right, false);
    }
    Step(3);
    EXPECT_EQ(guard->m_State, Bodyguard::State::Move);
    StepSeconds(0.5);
    // Three frames and half a second at 2 units a second come to about 1.1, inside the allowed
    // 0.85 to 1.15.
    EXPECT_NEAR(guard->transform().Position().x, 1.0f, 0.15f) << "2 units a second";
    // At the wall (his front at 1.85) he stops and, the next frame, walks back.
    for (int i = 0; i < 120 && guard->m_Direction == Direction::Right; ++i) {
        Step();
    }
    EXPECT_EQ(guard->m_Direction, Direction::Left);
    EXPECT_LT(guard->transform().Position().x, 1.85f);
    const float turnedAt = guard->transform().Position().x;
    StepSeconds(0.5);
    // Half a second of walking covers about 1 unit, so asking for 0.8 leaves some room for the
    // turn.
    EXPECT_LT(guard->transform().Position().x, turnedAt - 0.8f);
}

TEST_F(PinCharactersTest, TheBodyguardFallsThroughAnOpeningAndWalksOnWhereHeLands) {
    Bodyguard* guard = nullptr;
    {
        World::BuildScope scope;
        Box(-10, 1, 2.5f, 3);   // his floor ends at x = 1
        Box(-10, 10, -0.5f, 0); // the floor below
        Wall(6);
        guard = &Cast::BuildBodyguard(Root(), {0, 3, 0}, Direction::Right, false);
    }
    Step(3);
    bool fell = false;
    for (int i = 0; i < 180 && guard->transform().Position().y > 0.1f; ++i) {
        Step();
        // Remembered across frames, because by the time he is down he may already have left the
        // Fall state.
        fell = fell || guard->m_State == Bodyguard::State::Fall;
    }
    EXPECT_TRUE(fell);
    StepSeconds(0.3);
    EXPECT_NEAR(guard->transform().Position().y, 0.0f, 0.1f);
    EXPECT_EQ(guard->m_State, Bodyguard::State::Move) << "back to walking once grounded";
    // Nobody is here to turn towards, so he keeps the direction he had before the fall.
    EXPECT_EQ(guard->m_Direction, Direction::Right);
}

TEST_F(PinCharactersTest, ALandingInSightOfTheVipTurnsHimTowardsHer) {
    Bodyguard* guard = nullptr;
    VIP* vip = nullptr;
    {
        World::BuildScope scope;
        Box(-10, 1, 2.5f, 3);
        Box(-10, 10, -0.5f, 0);
        Wall(-8);
        Wall(6);
        guard = &Cast::BuildBodyguard(Root(), {0, 3, 0}, Direction::Right, false);
        vip = &Cast::BuildVip(Root(), {-5, 0, 0}); // behind him as he falls
        // The VIP and the scene are what set this test apart from the plain fall, where the same
        // drop leaves him walking right.
        Scene(guard, vip);
    }
    Step(3);
    for (int i = 0; i < 180 && guard->transform().Position().y > 0.1f; ++i) {
        Step();
    }
    Step(2);
    EXPECT_EQ(guard->m_Direction, Direction::Left);
    // At 2 units a second this is about 6 units, roughly the way from the opening at x = 1 back to
    // her at -5.
    StepSeconds(3);
    EXPECT_EQ(guard->m_State, Bodyguard::State::Dance) << "he reached her";
}

TEST_F(PinCharactersTest, AWaitingBodyguardWalksTowardsTheFirstPinThatLeavesHim) {
    Bodyguard* guard = nullptr;
    Pin* left = nullptr;
    Pin* right = nullptr;
    {
        World::BuildScope scope;
        Box(-10, 10, -0.5f, 0);
        Wall(-6);
        Wall(6);
        // Here he is told to wait, and he stands between two pins at equal distance, so only the
        // order of pulling can decide his direction.
        guard = &Cast::BuildBodyguard(Root(), {0, 0, 0}, Direction::Right, true);
        left = &StandingPin(-1.2f);
        right = &StandingPin(1.2f);
    }
    Step(3);
    StepSeconds(1);
    EXPECT_EQ(guard->m_State, Bodyguard::State::Idle);
    // An exact comparison: while waiting he must not drift at all.
    EXPECT_FLOAT_EQ(guard->transform().Position().x, 0.0f);
    left->PullPin();
    StepSeconds(0.4);
    EXPECT_EQ(guard->m_State, Bodyguard::State::Move);
    EXPECT_EQ(guard->m_Direction, Direction::Left);
    EXPECT_FALSE(guard->m_bWaitPin);
    // By now he is walking left and no longer waiting. Both waits together take him about 1.4
    // units, far from the wall at -6, so a change of direction could only come from this second
    // pin.
    right->PullPin();
    StepSeconds(0.3);
    EXPECT_EQ(guard->m_Direction, Direction::Left) << "a later pin does not steer him";
}

TEST_F(PinCharactersTest, AKnifeEnemyWalksToAPulledPinUnlessWalkingOrDead) {
    for (const EnemyKnife::State start : {EnemyKnife::State::Idle, EnemyKnife::State::Attack,
                                          EnemyKnife::State::Pause, EnemyKnife::State::Dead}) {
        SCOPED_TRACE(static_cast<int>(start));
        NewGame();
        // The cached root belongs to the world before NewGame; cleared, it is made anew for this
        // case.
        root_ = nullptr;
        EnemyKnife* knife = nullptr;
        Pin* pin = nullptr;
        {
            World::BuildScope scope;
            Box(-10, 10, -0.5f, 0);
            Wall(-6);
            // He faces left with the pin on his right, so ending up facing right shows that he
            // turned towards the pin.
            knife = &Cast::BuildKnife(Root(), {0, 0, 0}, Direction::Left);
            pin = &StandingPin(0.8f);
        }
        Step(3);
        // The state is written directly, after a few frames of settling, so every case starts from
        // the same place and differs in this value alone.
        knife->m_State = start;
        pin->PullPin();
        StepSeconds(0.3);
        const bool walks = start != EnemyKnife::State::Dead;
        EXPECT_EQ(knife->m_State == EnemyKnife::State::Move, walks);
        if (walks) {
            EXPECT_EQ(knife->m_CharacterPhysics->m_Direction, Direction::Right);
        }
    }
}

TEST_F(PinCharactersTest, TheGunmanShootsTheFirstThingInHisLineButNeverPastHer) {
    struct Case {
        const char* name;
        bool vipBehind;  // the VIP first in his line on the other side
        bool knifeFirst; // a knife enemy between him and the bodyguard
    };
    // He stands at 0 facing left, with the waiting bodyguard at -8. The cases change only what
    // else is in line: nothing, the VIP at 6 on his other side, or a knife enemy at -4 in front of
    // the bodyguard.
    for (const Case c : {Case{"bodyguard in line", false, false}, Case{"VIP on the other side", true, false},
                         Case{"a knife enemy first", false, true}}) {
        SCOPED_TRACE(c.name);
        NewGame();
        root_ = nullptr;
        Bodyguard* guard = nullptr;
        VIP* vip = nullptr;
        EnemyGun* gun = nullptr;
        EnemyKnife* knife = nullptr;
        {
            World::BuildScope scope;
            Box(-20, 20, -0.5f, 0);
            Wall(-12);
            Wall(12);
            guard = &Cast::BuildBodyguard(Root(), {-8, 0, 0}, Direction::Right, true);
            gun = &Cast::BuildGun(Root(), {0, 0, 0}, Direction::Left);
            vip = &Cast::BuildVip(Root(), {c.vipBehind ? 6.0f : 10.0f, 0, 0});
            if (!c.vipBehind) {
                // In these cases she stands at 10, and the wall at 8 blocks the view between them;
                // without it she would hold his fire as in the second case.
                Wall(8); // she is out of his sight
            }
            if (c.knifeFirst) {
                knife = &Cast::BuildKnife(Root(), {-4, 0, 0}, Direction::Right);
            }
            Scene(guard, vip);
        }
        // Long enough for one shot but not two, which the knife case relies on: the first shot
        // takes the knife enemy and the bodyguard must still be alive.
        StepSeconds(0.8);
        if (c.vipBehind) {
            // With her in line on the other side he does not even leave Idle, although the
            // bodyguard is in plain reach.
            EXPECT_EQ(gun->m_State, EnemyGun::State::Idle);
            EXPECT_FALSE(guard->IsDead());
        } else if (c.knifeFirst) {
            EXPECT_EQ(knife->m_State, EnemyKnife::State::Dead);
            EXPECT_FALSE(guard->IsDead()) << "the fallen knife enemy no longer hides him";
            StepSeconds(1.5);
            EXPECT_TRUE(guard->IsDead()) << "then it is his turn";
        } else {
            EXPECT_TRUE(guard->IsDead());
        }
    }
}

TEST_F(PinCharactersTest, SpikesKillWhoeverLandsOnThem) {
    for (const ObjectType who : {ObjectType::Bodyguard, ObjectType::EnemyGun, ObjectType::EnemyKnife}) {
        SCOPED_TRACE(static_cast<int>(who));
        NewGame();
        root_ = nullptr;
        IPinObject* faller = nullptr;
        Bodyguard* guard = nullptr;
        {
            World::BuildScope scope;
            Box(-20, 20, -0.5f, 0);
            Wall(-6);
            Wall(6);
            // The spikes cover -4 to 4 on the floor, and whoever is tested drops onto their middle
            // from a height of 2.
            Cast::BuildSpikes(Root(), -4, 4, 0);
            // The scene needs a bodyguard in every case. When another character falls, he waits at
            // -10, behind the wall at -6 and away from the spikes.
            guard = &Cast::BuildBodyguard(
                Root(), who == ObjectType::Bodyguard ? Vector3{0, 2, 0} : Vector3{-10, 0, 0},
                Direction::Right, true);
            if (who == ObjectType::EnemyGun) {
                faller = &Cast::BuildGun(Root(), {0, 2, 0}, Direction::Left);
            } else if (who == ObjectType::EnemyKnife) {
                faller = &Cast::BuildKnife(Root(), {0, 2, 0}, Direction::Left);
            } else {
                faller = guard;
            }
            VIP& vip = Cast::BuildVip(Root(), {15, 0, 0});
            Scene(guard, &vip);
        }
        StepSeconds(1.5);
        // The gunman and the knife enemy each have their own State type, so the shared pointer is
        // cast back to find the right one to compare.
        if (auto* gun = dynamic_cast<EnemyGun*>(faller)) {
            EXPECT_EQ(gun->m_State, EnemyGun::State::Dead);
        } else if (auto* knife = dynamic_cast<EnemyKnife*>(faller)) {
            EXPECT_EQ(knife->m_State, EnemyKnife::State::Dead);
        } else {
            EXPECT_TRUE(guard->IsDead());
        }
        // Also checks the bystander: when an enemy falls, the bodyguard must stay alive.
        EXPECT_EQ(guard->IsDead(), who == ObjectType::Bodyguard);
    }
}

// He goes loose where he dies: the limbs leave the walking pose, fold onto the floor without
// sinking into it, stay in the stage plane, come to rest and fall asleep, the same way every run;
// nothing brings him back.
TEST_F(PinCharactersTest, AFallenBodyguardGoesLooseAndComesToRestOnTheFloor) {
    const struct {
        const char* how;
        Vector3 start;
        bool spikes;
    } cases[] = {{"struck down while walking", {-3, 0, 0}, false}, {"dropped onto spikes", {0, 2.5f, 0}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        std::vector<Vector3> rests[2];
        // Each case is played twice from a fresh world, and each run fills its own list through
        // this reference, so that the two falls can be compared at the end.
        for (auto& rest : rests) {
            NewGame();
            root_ = nullptr;
            Bodyguard* guard = nullptr;
            {
                World::BuildScope scope;
                Box(-20, 20, -0.5f, 0);
                Wall(-6);
                Wall(6);
                if (c.spikes) {
                    Cast::BuildSpikes(Root(), -2, 2, 0);
                }
                guard = &Cast::BuildBodyguard(Root(), c.start, Direction::Right, false);
                VIP& vip = Cast::BuildVip(Root(), {15, 0, 0});
                Scene(guard, &vip);
            }
            // On the spikes he must be caught while still in the air, hence the short wait; on the
            // floor he gets a full second to be in mid-stride.
            StepSeconds(c.spikes ? 0.1 : 1.0);
            ASSERT_TRUE(guard->m_Ragdoll);
            const auto bodies = guard->m_Ragdoll->m_Rigidbodies;
            ASSERT_EQ(bodies.size(), 9u) << "hips, spine, head, two arms, two thighs, two shins";
            // Each limb's place relative to the hips, as the animation holds it.
            auto pose = [&] {
                std::vector<Vector3> out;
                for (const auto& body : bodies) {
                    out.push_back(body->transform().Position() - bodies[0]->transform().Position());
                }
                return out;
            };
            std::vector<Vector3> animated;
            for (int i = 0; i < 120 && !guard->IsDead(); ++i) {
                // Only the walking case is killed by a call. On the spikes the landing has to do
                // it, and the loop merely waits.
                if (!c.spikes) {
                    guard->PlayDie();
                }
                // Taken again before each step, so after the loop it holds the last pose before he
                // was seen dead.
                animated = pose();
                Step();
            }
            ASSERT_TRUE(guard->IsDead());
            ASSERT_TRUE(guard->m_Ragdoll->m_bEnabled);
            EXPECT_FALSE(guard->m_SkinController->GetAnimator()->Enabled()) << "the animation lets go";
            // Stops as soon as he rests; 600 frames are the ten seconds named below.
            for (int i = 0; i < 600 && !guard->m_Ragdoll->IsResting(); ++i) {
                Step();
            }
            ASSERT_TRUE(guard->m_Ragdoll->IsResting()) << "still after ten seconds";
            const std::vector<Vector3> fallen = pose();
            float moved = 0.0f;
            for (std::size_t i = 0; i < fallen.size(); ++i) {
                // Measured relative to the hips, so sliding or dropping as a whole does not count.
                // One limb moving more than 0.3 against them is enough.
                moved = std::max(moved, glm::length(fallen[i] - animated[i]));
            }
            EXPECT_GT(moved, 0.3f) << "the limbs left the animated pose";
            EXPECT_LT(bodies[2]->transform().Position().y, bodies[0]->transform().Position().y + 0.3f)
                << "his head is down with his hips: he lies";
            for (const auto& collider : guard->m_Ragdoll->m_Colliders) {
                const Vector3 at = collider->transform().Position();
                ASSERT_FALSE(std::isnan(at.x) || std::isnan(at.y) || std::isnan(at.z));
                // The floor's top is at 0, so a limb may dip into it by at most 0.04, the slack
                // left for contact.
                EXPECT_GE(collider->Bounds().Min().y, -0.04f) << collider->gameObject().name;
                EXPECT_LT(std::abs(at.z), 0.5f) << "in the stage plane";
            }
            rest = pose();
            // The pose is relative, so the hips' own position is added as the last entry;
            // comparing the runs then covers where he lies as well as how.
            rest.push_back(bodies[0]->transform().Position());
            // A new state and a pause are both tried on the dead man, and neither may revive him
            // or stir the ragdoll.
            guard->ChangeState(Bodyguard::State::Move);
            guard->Pause();
            StepSeconds(1.0);
            EXPECT_TRUE(guard->IsDead()) << "dead stays dead";
            EXPECT_TRUE(guard->m_Ragdoll->IsResting()) << "and at rest: no jitter wakes him";
            // Exact equality: after another second the hips must not have moved at all.
            EXPECT_EQ(guard->m_Ragdoll->m_Rigidbodies[0]->transform().Position(), rest.back());
        }
        // Compares every limb offset and the hips' position without tolerance, so anything random
        // or dependent on real time in the fall would show up here.
        EXPECT_EQ(rests[0], rests[1]) << "the same fall every run";
    }
}

TEST_F(PinCharactersTest, ACoinSpinsAndIsCollectedByThePlayerOnly) {
    Game::Pin::Coin* coin = nullptr;
    int collected = 0;
    {
        World::BuildScope scope;
        Box(-10, 10, -0.5f, 0);
        Wall(-6);
        Wall(6);
        GameObject& go = World::CreateGameObject("Coin", &Root());
        go.transform().SetPosition({3, 0.6f, 0});
        auto& trigger = go.AddComponent<Engine::SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 0.3f;
        coin = &go.AddComponent<Game::Pin::Coin>();
        // Counts calls instead of setting a flag, so that collecting the coin twice would be
        // noticed.
        coin->callback = [&collected] {
            ++collected;
        };
        Cast::BuildKnife(Root(), {3, 0, 0}, Direction::Left); // standing in it: not a player
    }
    const float before = coin->transform().EulerAngles().y;
    StepSeconds(0.5);
    // A turn of 60 degrees in half a second is 120 a second. DeltaAngle handles the wrap at 360:
    // from 350 to 50 it gives 60, not -300.
    EXPECT_NEAR(Engine::Math::DeltaAngle(before, coin->transform().EulerAngles().y), 60.0f, 2.0f);
    EXPECT_EQ(collected, 0);
    EXPECT_TRUE(coin->gameObject().ActiveSelf());
    {
        World::BuildScope scope;
        // Added only after the knife enemy has stood in the coin for half a second without effect,
        // so the pickup can be put down to the bodyguard alone.
        Cast::BuildBodyguard(Root(), {0, 0, 0}, Direction::Right, false);
    }
    // The coin's trigger begins at 3 - 0.3 = 2.7, which he reaches within 1.35 s at 2 units a
    // second.
    StepSeconds(2);
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(coin->gameObject().ActiveSelf());
}

} // namespace
} // namespace Velmora::Testing
