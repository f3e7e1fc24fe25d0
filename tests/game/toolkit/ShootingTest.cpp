/*
 * Tests a projectile's flight, steering and impacts, and the throwing animation that signals pick
 * and release. A bullet is built as a root that moves and a ball child that carries the collider,
 * and the fixture records hits and misses by name. On impact the root is destroyed, while the ball
 * either stays with the target that took it or falls as an ordinary body. The boy's test plays a
 * clip with mixed events through his controller and then swaps the saved skin.
 */
#include "game/toolkit/Shooting.h"

#include "tests/support/GameTest.h"
#include "tests/support/engine/MathAsserts.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/persistence/SaveData.h"
#include "game/toolkit/TagName.h"

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace Velmora::Game {
namespace {

// Keeps the projectile's model, as a target that catches what it is hit with.
class CatchingTarget : public Component, public IBulletTarget {
public:
    // Taking the model as a child is what claims it: a wall without such a component lets the ball
    // drop, even with the target tag. The world placement is kept, so the ball stays where it
    // struck.
    void Hit(Transform& bulletModel) override {
        ++hits;
        bulletModel.SetParent(&transform(), true);
    }
    int hits = 0;
};

// The box is centred on position and 0.2 thick, so a wall at z = 2 has its near face at 1.9 and a
// ball of radius 0.25 touches it at z = 1.65.
GameObject& MakeWall(const std::string& name, Vector3 position, std::string_view tag) {
    GameObject& wall = World::CreateGameObject(name);
    wall.transform().SetPosition(position);
    wall.SetTag(std::string(tag));
    wall.AddComponent<BoxCollider>().size = {4, 4, 0.2f};
    return wall;
}

class BulletTest : public Engine::Testing::EngineTest {
protected:
    // A projectile at the origin looking along +Z (turned by `yaw` degrees), with a ball model
    // that carries the trigger and a kinematic body, as scenes build it.
    BulletController& MakeBullet(float speed, float yaw = 0.0f) {
        GameObject& root = World::CreateGameObject("Bullet");
        root.transform().SetEulerAngles({0, yaw, 0});
        GameObject& ball = World::CreateGameObject("Ball", &root.transform());
        auto& trigger = ball.AddComponent<SphereCollider>();
        trigger.radius = 0.25f;
        trigger.isTrigger = true;
        auto& body = ball.AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& bullet = root.AddComponent<BulletController>();
        bullet.speed = speed;
        bullet.swipeSensibility = 0.02f;
        bullet.model = ball.transform();
        bullet.OnHitAsObservable().Subscribe([this](Collider* c) { hits_.push_back(c->gameObject().name); });
        bullet.OnMissAsObservable().Subscribe(
            [this](Collider* c) { misses_.push_back(c->gameObject().name); });
        ball_ = ball;
        return bullet;
    }

    // Becomes false once the object is destroyed, so testing it shows whether the ball outlived
    // its bullet.
    Ref<GameObject> ball_;
    std::vector<std::string> hits_;
    std::vector<std::string> misses_;
};

TEST_F(BulletTest, FliesAlongItsForwardAtItsSpeedAndTheTracerFollows) {
    BulletController& bullet = MakeBullet(10.0f, 90.0f);
    GameObject& chaser = World::CreateGameObject("ChaseCamera");
    // A tracer updated before the bullet would trail it by a frame, 10 / 60 or about 0.17 units,
    // and fail the position check.
    chaser.AddComponent<BulletTracer>().target = bullet.gameObject();

    Step(60);
    Engine::Testing::ExpectNear(bullet.transform().Position(), {10, 0, 0}, 1e-3f);
    Engine::Testing::ExpectNear(chaser.transform().Position(), bullet.transform().Position());
    Engine::Testing::ExpectNear(chaser.transform().Forward(), {1, 0, 0});
}

// Only the direction of the drag counts, and it is applied along the bullet's axes: at yaw 90 its
// right is world -Z, hence z = -0.6.
TEST_F(BulletTest, EachDragFrameStepsAFixedLengthInTheBulletsOwnFrame) {
    struct Case {
        const char* name;
        float yaw;
        Vector2 from, to;
        Vector3 expected;
    };
    // 30 frames of drag, 0.02 units each, whatever the distance dragged.
    const Case cases[] = {
        {"still finger", 0, {500, 500}, {500, 500}, {0, 0, 0}},
        {"right", 0, {500, 500}, {900, 500}, {0.6f, 0, 0}},
        {"slightly up", 0, {500, 500}, {500, 530}, {0, 0.6f, 0}},
        {"right, turned to +X", 90, {500, 500}, {900, 500}, {0, 0, -0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs these once per test, so each case calls them itself to start from an
        // empty world.
        TearDown();
        SetUp();
        BulletController& bullet = MakeBullet(0.0f, c.yaw);
        Drag(c.from, c.to, 0.5);
        Engine::Testing::ExpectNear(bullet.transform().Position(), c.expected);
        Step(5); // released: no more steering
        Engine::Testing::ExpectNear(bullet.transform().Position(), c.expected);
    }
}

TEST_F(BulletTest, DisabledBulletNeitherMovesNorSteers) {
    BulletController& bullet = MakeBullet(10.0f);
    bullet.SetEnabled(false);
    Drag({500, 500}, {900, 500}, 0.5);
    Engine::Testing::ExpectNear(bullet.transform().Position(), {0, 0, 0});
}

TEST_F(BulletTest, AnythingButATargetMakesTheModelDrop) {
    for (std::string_view tag : {TagName::ShootTarget, TagName::Untagged}) {
        SCOPED_TRACE(tag);
        TearDown();
        SetUp();
        // The lists belong to the fixture object, which lives through both cases, so they would
        // still hold the last wall's name.
        hits_.clear();
        misses_.clear();
        Ref<BulletController> bullet = MakeBullet(10.0f);
        MakeWall("Wall", {0, 0, 2}, tag);

        StepSeconds(0.4);
        EXPECT_EQ(hits_.size() + misses_.size(), 1u);
        EXPECT_EQ(tag == TagName::ShootTarget ? hits_ : misses_, std::vector<std::string>{"Wall"});
        EXPECT_FALSE(bullet); // the projectile is gone, its model is not
        ASSERT_TRUE(ball_);
        EXPECT_EQ(ball_->transform().Parent(), nullptr);
        EXPECT_FALSE(ball_->GetComponent<Collider>()->isTrigger);
        auto* body = ball_->GetComponent<Rigidbody>();
        EXPECT_FALSE(body->isKinematic);
        EXPECT_TRUE(body->useGravity);

        const float y = ball_->transform().Position().y;
        StepSeconds(0.5);
        // Under earth-like gravity half a second of fall is about 1.2 units, so 0.5 leaves a
        // margin.
        EXPECT_LT(ball_->transform().Position().y, y - 0.5f);
    }
}

TEST_F(BulletTest, OnlyTheFirstContactDecides) {
    Ref<BulletController> bullet = MakeBullet(10.0f);
    // Two targets in the same place: the model enters both in one physics step.
    auto& first = MakeWall("TargetA", {0, 0, 2}, TagName::ShootTarget).AddComponent<CatchingTarget>();
    auto& second = MakeWall("TargetB", {0, 0, 2}, TagName::ShootTarget).AddComponent<CatchingTarget>();
    // Its near face is at 2.2, just behind the targets, so a bullet that flew on would record a
    // miss here.
    MakeWall("Behind", {0, 0, 2.3f}, TagName::Untagged);

    StepSeconds(1.0);
    // The order of contacts within one step is left open, so the test accepts either target but
    // not both.
    EXPECT_EQ(first.hits + second.hits, 1);
    EXPECT_EQ(hits_.size(), 2u); // the stream reports every target entered; the impact only the first
    EXPECT_TRUE(misses_.empty());
    EXPECT_FALSE(bullet);
    ASSERT_TRUE(ball_);
    EXPECT_EQ(&ball_->transform().Parent()->gameObject(),
              first.hits == 1 ? &first.gameObject() : &second.gameObject());
    EXPECT_TRUE(ball_->GetComponent<Rigidbody>()->isKinematic); // the target took it: no drop
}

// The boy's throw: "Talking" raises OnPick and OnRelease among other events.
class ShootingBoyTest : public Velmora::Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const char* name : {"Model_boy_01", "Model_boy_02"}) {
            Prefabs::Register({name, [name](Transform* parent) -> GameObject& {
                                   GameObject& root = World::CreateGameObject(name, parent);
                                   // Starts at a different setting, so the AlwaysAnimate seen
                                   // later must come from the boy's controller.
                                   root.AddComponent<Animator>().cullingMode =
                                       AnimatorCullingMode::CullCompletely;
                                   return root;
                               }});
        }
        auto talking = std::make_shared<AnimationClip>("Talking");
        // Only the argument text OnPick or OnRelease may count. "Wave" and "Footstep" use the same
        // function with other arguments, and the last event calls another function name.
        talking->AddEvent(0.1f, "OnEvent", "OnPick")
            .AddEvent(0.2f, "OnEvent", "Wave")
            .AddEvent(0.3f, "OnEvent", "OnRelease")
            .AddEvent(0.4f, "OnEvent", "Footstep")
            .AddEvent(0.5f, "Footstep")
            .SetLength(1.0f);
        controller_->AddState("Idle", nullptr);
        controller_->AddState("Talking", talking);
        SaveData::SetBoySkin("boy_01");
    }

    std::shared_ptr<AnimatorController> controller_ = std::make_shared<AnimatorController>("Thrower");
};

TEST_F(ShootingBoyTest, ThrowEventsBecomePickAndReleaseAndNothingElseCounts) {
    GameObject& root = World::CreateGameObject("Boy");
    auto& boy = root.AddComponent<ShootingBoyController>();
    boy.animCtrl = controller_;
    boy.skinParent = World::CreateGameObject("Anchor", &root.transform()).transform();
    boy.updateSkinAutomatically = true;
    std::vector<std::string> heard;
    boy.OnPickAsObservable().Subscribe([&] { heard.push_back("pick"); });
    boy.OnReleaseAsObservable().Subscribe([&] { heard.push_back("release"); });

    Step();
    ASSERT_NE(boy.animator(), nullptr);
    EXPECT_EQ(boy.animator()->cullingMode, AnimatorCullingMode::AlwaysAnimate);

    boy.PlayAnimation("Talking", 0);
    // Runs past the end of the one-second clip, so every event has had time to fire.
    StepSeconds(1.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"pick", "release"}));
    EXPECT_TRUE(boy.animator()->Enabled());

    // The new skin brings a new animator, again set to CullCompletely, so the controller has to
    // override it after a swap too.
    SaveData::SetBoySkin("boy_02");
    Step(2);
    ASSERT_EQ(boy.model()->name, "Model_boy_02");
    EXPECT_EQ(boy.animator()->cullingMode, AnimatorCullingMode::AlwaysAnimate);
}

} // namespace
} // namespace Velmora::Game
