// The pin puzzle's battle rules and its characters, in small hand-built worlds: a long floor,
// the cast apart from each other behind walls unless a case wants them in sight.

#include "tests/support/GameTest.h"

#include "content/models/Skins.h"
#include "content/scenes/PinCharacters.h"
#include "content/scenes/PinSet.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/minigames/pin/EnemyGun.h"
#include "game/minigames/pin/EnemyKnife.h"
#include "game/minigames/pin/PinScene.h"
#include "game/toolkit/TagName.h"

#include <gtest/gtest.h>

#include <functional>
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

// Checks what happens when two characters meet, by putting pairs into the shared BattleQueue
// directly instead of letting them walk into each other. Apart() builds a walled stage and hands
// back raw pointers to its cast; a test then sets states by hand, queues a pair, steps frames and
// reads the states back. The queue has to be given the guard and VIP of the current stage before a
// pair is queued, which Scene() does. The pointers belong to one built world, so each table row
// starts over with NewGame() and a new cast.
struct Cast5 {
    PinScene* scene = nullptr;
    Bodyguard* guard = nullptr;
    VIP* vip = nullptr;
    EnemyKnife* knife = nullptr;
    EnemyGun* gun = nullptr;
    Thorn* thorn = nullptr;
};

class PinRulesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Content::Models::RegisterSkins();
        Cast::DefineLayers();
        Cast::RegisterCharacterPrefabs();
        // The queue is reached through a static Instance(), so pairs left by an earlier test would
        // otherwise still be waiting here.
        BattleQueue::Reset();
    }

    // Looked up by name on each call and created when absent, so no reference to the stage object
    // is kept from one world to the next.
    static Engine::Transform& Root() {
        GameObject* root = World::Find("TestStage");
        return root != nullptr ? root->transform() : World::CreateGameObject("TestStage").transform();
    }
    // Takes edges and turns them into centre and size: the floor (-30, 30, -0.5, 0) becomes a box
    // centred at (0, -0.25), 60 wide and 0.5 high, with its top at y = 0 where the cast stands.
    static void Box(float x0, float x1, float y0, float y1, std::string_view tag = {}) {
        GameObject& box = World::CreateGameObject("Box", &Root());
        box.transform().SetPosition({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0});
        box.AddComponent<Engine::BoxCollider>().size = {x1 - x0, y1 - y0, 1.4f};
        if (!tag.empty()) {
            box.SetTag(std::string(tag));
        }
    }
    // The wall is 0.3 thick around `x`, so the one at -6 covers -6.15 to -5.85.
    static void Wall(float x) { Box(x - 0.15f, x + 0.15f, 0, 3, TagName::Obstacle); }

    // The scene in play with the cast given, everyone on one floor from -30 to 30.
    static PinScene& Scene(Bodyguard* guard, VIP* vip) {
        auto& stage = Root().gameObject().AddComponent<Stage>();
        stage.m_Bodyguard = guard;
        stage.m_VIP = vip;
        auto& scene = Root().gameObject().AddComponent<PinScene>();
        // The lambda refers to the component itself, not to the local name, so it stays usable
        // after this function returns. The scene must live as long as pins can call it; both
        // components sit on the same object.
        stage.Setup([&scene](Pin& pin) { scene.OnPinClick(pin); });
        scene.stage = stage;
        scene.bodyguard = guard;
        scene.vip = vip;
        // Set by hand because the level is not opened through the game's flow here. The cases
        // recognise an ended level by this changing to None.
        scene.state = PinScene::State::Game;
        // EnqueVsVip and EnqueVsBodyguard are passed the enemy alone, so the queue needs to know
        // the other side beforehand.
        BattleQueue::Instance().Setup(guard, vip);
        return scene;
    }

    // Everyone apart: guard, knife, gun, VIP in rooms of their own; spikes far off.
    Cast5 Apart() {
        Cast5 c;
        {
            // The block ends this scope before the first Step below, so frames run only once the
            // floor, cast and scene are complete.
            World::BuildScope scope;
            Box(-30, 30, -0.5f, 0);
            // The walls leave rooms about 4 wide between them, with the knife at -4, the gunman at
            // 0 and the VIP at 4 in the middle of theirs. The guard at -8 is left of the first
            // wall.
            for (float x : {-6.0f, -2.0f, 2.0f, 6.0f}) {
                Wall(x);
            }
            c.guard = &Cast::BuildBodyguard(Root(), {-8, 0, 0}, Direction::Right, true);
            c.knife = &Cast::BuildKnife(Root(), {-4, 0, 0}, Direction::Right);
            c.gun = &Cast::BuildGun(Root(), {0, 0, 0}, Direction::Right);
            c.vip = &Cast::BuildVip(Root(), {4, 0, 0});
            c.thorn = &Cast::BuildSpikes(Root(), 20, 21, 0);
            c.scene = &Scene(c.guard, c.vip);
        }
        Step(3); // everyone has started
        return c;
    }
};

TEST_F(PinRulesTest, EveryEncounterByTheTable) {
    using G = Bodyguard::State;
    using K = EnemyKnife::State;
    using N = EnemyGun::State;
    // The loop calls all three functions without testing them, and an empty std::function throws
    // when called. A row with nothing to check at one moment therefore gives an empty lambda.
    struct Case {
        const char* name;
        std::function<void(Cast5&)> arrange; // set states and queue the pair
        std::function<void(Cast5&)> atOnce;  // after the frame that resolves it
        std::function<void(Cast5&)> later;   // 0.3 s on
    };
    const std::vector<Case> cases = {
        {"bodyguard meets the VIP", [](Cast5& c) { BattleQueue::Instance().Enque(*c.guard, *c.vip); },
         [](Cast5& c) {
             EXPECT_EQ(c.guard->m_State, G::Dance);
             EXPECT_FALSE(c.vip->m_MessageAnimator->ActiveSelf());
             EXPECT_FALSE(c.vip->m_CharacterPhysics->m_bAutoAnimation) << "she dances";
             EXPECT_EQ(c.scene->state, PinScene::State::None);
             EXPECT_EQ(c.knife->m_State, K::Pause) << "knife enemies stop where they are";
         },
         [](Cast5& c) {
             EXPECT_EQ(c.gun->m_State, N::Idle) << "gunmen are not paused";
         }},
        {"knife meets the VIP",
         [](Cast5& c) {
             c.knife->m_State = K::Move;
             BattleQueue::Instance().EnqueVsVip(*c.knife);
         },
         [](Cast5& c) {
             EXPECT_EQ(c.knife->m_State, K::Attack);
             EXPECT_FALSE(c.vip->IsDead()) << "0.25 s later";
         },
         [](Cast5& c) {
             // The kill falls between the two checks: it comes 0.25 s into the attack, after the
             // single frame of the first check and before the 0.3 s of this one.
             EXPECT_TRUE(c.vip->IsDead());
             EXPECT_EQ(c.scene->state, PinScene::State::None) << "failed";
             EXPECT_EQ(c.guard->m_State, G::Pause);
         }},
        {"an attacking knife meets the VIP",
         [](Cast5& c) {
             // Only the state is set, with no attack under way. The VIP surviving shows that a
             // knife enemy already in Attack does not start on a second target.
             c.knife->m_State = K::Attack;
             BattleQueue::Instance().EnqueVsVip(*c.knife);
         },
         [](Cast5&) {},
         [](Cast5& c) {
             EXPECT_FALSE(c.vip->IsDead());
         }},
        {"gunman sees the bodyguard",
         [](Cast5& c) {
             c.guard->m_State = G::Fall;
             BattleQueue::Instance().EnqueVsBodyguard(*c.gun);
         },
         [](Cast5& c) {
             EXPECT_EQ(c.gun->m_State, N::Attack);
             // Against the bodyguard the gunman aims halfway: guard at -8 and gun at 0 give x =
             // -4. Positions are read live, and only x is compared because the guard was put into
             // Fall.
             const Vector3 mid = (c.guard->transform().Position() + c.gun->transform().Position()) * 0.5f;
             EXPECT_NEAR(c.gun->m_AttackPos.x, mid.x, 1e-3);
             // He was built facing Right and the guard stands at a smaller x, so Left proves that
             // he turned.
             EXPECT_EQ(c.gun->m_CharacterPhysics->m_Direction, Direction::Left) << "turned to aim";
             EXPECT_NE(c.guard->m_State, G::Dead);
         },
         [](Cast5& c) {
             EXPECT_TRUE(c.guard->IsDead());
             EXPECT_NE(World::Find(Cast::BulletPrefab), nullptr) << "the bullet flies";
             EXPECT_EQ(c.scene->state, PinScene::State::None);
         }},
        {"a busy gunman sees the bodyguard",
         [](Cast5& c) {
             c.gun->m_State = N::Attack;
             BattleQueue::Instance().EnqueVsBodyguard(*c.gun);
         },
         [](Cast5&) {},
         [](Cast5& c) {
             EXPECT_FALSE(c.guard->IsDead());
         }},
        {"gunman sees a dancing bodyguard",
         [](Cast5& c) {
             // A guard who has reached the VIP can no longer be shot: the gunman does not even
             // start an attack.
             c.guard->m_State = G::Dance;
             BattleQueue::Instance().EnqueVsBodyguard(*c.gun);
         },
         [](Cast5& c) { EXPECT_EQ(c.gun->m_State, N::Idle); },
         [](Cast5& c) {
             EXPECT_EQ(c.guard->m_State, G::Dance);
         }},
        {"gunman sees a knife enemy", [](Cast5& c) { BattleQueue::Instance().Enque(*c.gun, *c.knife); },
         [](Cast5& c) {
             EXPECT_EQ(c.gun->m_State, N::Attack);
             // Against a knife enemy the aim is the target's own position, x near -4; a midpoint
             // as used for the bodyguard would give -2.
             EXPECT_NEAR(c.gun->m_AttackPos.x, c.knife->transform().Position().x, 1e-3);
         },
         [](Cast5& c) {
             EXPECT_EQ(c.knife->m_State, K::Dead);
             EXPECT_EQ(c.knife->gameObject().Layer(), Engine::Layers::NameToLayer("Dead"));
         }},
        {"gunman sees an attacking knife enemy",
         [](Cast5& c) {
             // The state decides, not the distance: a knife enemy in the middle of an attack is
             // not a target, so both sides keep their states.
             c.knife->m_State = K::Attack;
             BattleQueue::Instance().Enque(*c.gun, *c.knife);
         },
         [](Cast5& c) { EXPECT_EQ(c.gun->m_State, N::Idle); },
         [](Cast5& c) {
             EXPECT_EQ(c.knife->m_State, K::Attack);
         }},
        {"bodyguard meets a knife enemy",
         [](Cast5& c) {
             c.guard->m_State = G::Move;
             BattleQueue::Instance().Enque(*c.guard, *c.knife);
         },
         [](Cast5& c) { EXPECT_EQ(c.guard->m_State, G::Attack); },
         [](Cast5& c) {
             // The victim dies before the attacker is finished, so at 0.3 s the knife enemy is
             // dead while the guard is still in Attack.
             EXPECT_EQ(c.knife->m_State, K::Dead);
             EXPECT_EQ(c.guard->m_State, G::Attack) << "0.5 s of it";
         }},
        {"an attacking bodyguard meets a knife enemy",
         [](Cast5& c) {
             c.guard->m_State = G::Attack;
             BattleQueue::Instance().Enque(*c.guard, *c.knife);
         },
         [](Cast5&) {},
         [](Cast5& c) {
             EXPECT_EQ(c.knife->m_State, K::Idle);
         }},
        {"bodyguard on spikes",
         [](Cast5& c) {
             // Spikes have no delay, unlike knife and bullet: death and the failed level are both
             // expected after one frame.
             c.guard->m_State = G::Fall;
             BattleQueue::Instance().Enque(*c.guard, *c.thorn);
         },
         [](Cast5& c) {
             EXPECT_TRUE(c.guard->IsDead());
             EXPECT_EQ(c.scene->state, PinScene::State::None) << "failed in the same frame";
         },
         [](Cast5&) {
         }},
        {"a dancing bodyguard on spikes",
         [](Cast5& c) {
             c.guard->m_State = G::Dance;
             BattleQueue::Instance().Enque(*c.guard, *c.thorn);
         },
         [](Cast5& c) { EXPECT_EQ(c.guard->m_State, G::Dance); },
         [](Cast5&) {
         }},
        {"gunman on spikes", [](Cast5& c) { BattleQueue::Instance().Enque(*c.gun, *c.thorn); },
         [](Cast5& c) {
             EXPECT_EQ(c.gun->m_State, N::Dead);
             // The dead gunman's collider is switched off.
             EXPECT_FALSE(c.gun->m_Collider->IsActiveAndEnabled());
         },
         [](Cast5&) {
         }},
        {"knife enemy on spikes",
         [](Cast5& c) {
             c.knife->m_State = K::Move;
             BattleQueue::Instance().Enque(*c.knife, *c.thorn);
         },
         [](Cast5& c) { EXPECT_EQ(c.knife->m_State, K::Dead); },
         [](Cast5&) {
         }},
        {"no rule: the bodyguard meets a gunman, the VIP meets the bodyguard",
         [](Cast5& c) {
             BattleQueue::Instance().Enque(*c.guard, *c.gun);
             // The order of the arguments matters: guard then VIP is the winning pair of the first
             // row, while VIP then guard matches no rule.
             BattleQueue::Instance().Enque(*c.vip, *c.guard);
         },
         [](Cast5& c) {
             EXPECT_EQ(c.guard->m_State, G::Idle);
             EXPECT_EQ(c.gun->m_State, N::Idle);
             // Both pairs are gone after one frame, so a pair without a rule does not use up the
             // frame as an acting pair does.
             EXPECT_EQ(BattleQueue::Instance().Count(), 0u) << "discarded";
         },
         [](Cast5& c) {
             EXPECT_EQ(c.scene->state, PinScene::State::Game);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows leave characters dead and the level ended, so none may reuse the world of the row
        // before.
        NewGame();
        Cast5 cast = Apart();
        c.arrange(cast);
        Step();
        c.atOnce(cast);
        // 0.3 s is chosen to lie past the knife's 0.25 s delay but inside the bodyguard's 0.5 s
        // attack; changing it breaks rows that rely on either.
        StepSeconds(0.3);
        c.later(cast);
    }
}

// The queue lets one acting pair through per frame, in the order queued. Spikes kill in the frame
// that resolves them, so a guard alive after the first Step proves that his pair was still
// waiting.
TEST_F(PinRulesTest, TwoActingPairsOfOneFrameResolveOnTwoFrames) {
    Cast5 c = Apart();
    BattleQueue::Instance().Enque(*c.gun, *c.knife);
    BattleQueue::Instance().Enque(*c.guard, *c.thorn);
    Step();
    EXPECT_EQ(c.gun->m_State, EnemyGun::State::Attack);
    EXPECT_FALSE(c.guard->IsDead()) << "waits for the next frame";
    Step();
    EXPECT_TRUE(c.guard->IsDead());
}

} // namespace
} // namespace Velmora::Testing
