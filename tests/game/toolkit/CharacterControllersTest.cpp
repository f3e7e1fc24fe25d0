#include "game/toolkit/CharacterControllers.h"

#include "tests/support/GameTest.h"
#include "tests/support/engine/MathAsserts.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/camera/VirtualCamera.h"
#include "game/persistence/SaveData.h"
#include "game/toolkit/ParticleEnhancer.h"
#include "game/toolkit/VirtualCameraManager.h"

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace Velmora {
namespace {

// A stand-in skin: the root carries the animator (and, for girls, the face controller with one
// face object per FaceType); "Body" is what the clips move. The object is named after the prefab
// so a test can tell which skin is shown.
void RegisterSkin(const std::string& prefabName, bool withFaces) {
    // The lambda captures by copy because it runs later, whenever a skin is built, when the
    // parameters of this call no longer exist.
    Prefabs::Register({prefabName, [prefabName, withFaces](Transform* parent) -> GameObject& {
                           GameObject& root = World::CreateGameObject(prefabName, parent);
                           root.AddComponent<Animator>().cullingMode = AnimatorCullingMode::CullCompletely;
                           (void)World::CreateGameObject("Body", &root.transform());
                           if (withFaces) {
                               auto& faces = root.AddComponent<FaceController>();
                               // The order has to match the values of FaceType, since
                               // FaceController picks by position: Smile has to be the third
                               // entry.
                               for (const char* name : {"Face_Base", "Face_Kiss", "Face_Smile", "Face_Upset"})
                                   faces.models.emplace_back(
                                       World::CreateGameObject(name, &root.transform()));
                           }
                           return root;
                       }});
}

// The clips address the child called Body, so they fit each registered skin. Idle and Freeze turn
// it while Wave lifts it.
std::shared_ptr<AnimatorController> MakeController() {
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->wrapMode = ClipWrapMode::Loop;
    idle->AddRotationKey("Body", 0.0f, Vector3{0, 0, 0}).AddRotationKey("Body", 1.0f, Vector3{0, 90, 0});
    auto wave = std::make_shared<AnimationClip>("Wave");
    wave->AddPositionKey("Body", 0.0f, Vector3{0, 0, 0}).AddPositionKey("Body", 1.0f, Vector3{0, 1, 0});
    // Turns the body and freezes itself a third of the way in.
    auto freeze = std::make_shared<AnimationClip>("Freeze");
    freeze->AddRotationKey("Body", 0.0f, Vector3{0, 0, 0})
        .AddRotationKey("Body", 1.0f, Vector3{0, 90, 0})
        .AddEvent(0.3f, "OnEvent", "Disable");
    auto ctrl = std::make_shared<AnimatorController>("TestCharacter");
    ctrl->AddState("Idle", idle);
    ctrl->AddState("Wave", wave);
    ctrl->AddState("Freeze", freeze);
    return ctrl;
}

class CharacterTest : public Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const char* name : {"Model_boy_01", "Model_boy_02"})
            RegisterSkin(name, false);
        for (const char* name : {"Model_girl_01", "Model_girl_02"})
            RegisterSkin(name, true);
        // Saved skin ids lack the prefix of the prefab names: "boy_01" is shown as "Model_boy_01".
        SaveData::SetBoySkin("boy_01");
        SaveData::SetGirlSkin("girl_01");
    }

    // A character object with its anchor; the controller is not started until the next Step.
    template <class T> T& MakeCharacter(const std::string& name, bool followSave = false) {
        GameObject& root = World::CreateGameObject(name);
        GameObject& anchor = World::CreateGameObject("Anchor", &root.transform());
        auto& character = root.AddComponent<T>();
        character.animCtrl = controller_;
        character.skinParent = anchor.transform();
        character.updateSkinAutomatically = followSave;
        // Subscribed before the first Step, so the load that happens when a controller starts is
        // counted too.
        character.OnSkinLoadedAsObservable().Subscribe([this] { ++skinLoads_; });
        return character;
    }

    // Names of the anchor's children that are not being destroyed.
    static std::vector<std::string> Shown(const ModelController& character) {
        std::vector<std::string> names;
        // A replaced model can remain under the anchor until its destruction completes. Skipping
        // it lets a test check the new skin straight after a change; tests that need the old one
        // really gone use ChildCount after some steps.
        for (Transform* child : character.skinParent->Children())
            if (!child->gameObject().IsDestroying())
                names.push_back(child->gameObject().name);
        return names;
    }

    // One controller for each test, shared by its characters, so a test can check by identity that
    // a model's Animator received it.
    std::shared_ptr<AnimatorController> controller_ = MakeController();
    int skinLoads_ = 0;
};

TEST_F(CharacterTest, SetSkinBuildsTheModelAndAnnouncesItOneFrameLater) {
    auto& boy = MakeCharacter<ModelController>("Boy");
    // Set before SetSkin, because the value is handed to the Animator while the model is being
    // built.
    boy.applyRootMotion = false;
    boy.SetSkin("boy_02");

    EXPECT_EQ(Shown(boy), std::vector<std::string>{"Model_boy_02"});
    ASSERT_NE(boy.animator(), nullptr);
    EXPECT_EQ(boy.animator()->Controller(), controller_);
    EXPECT_FALSE(boy.animator()->applyRootMotion);
    EXPECT_EQ(boy.model(), &boy.animator()->gameObject());
    // The model is complete here but not yet announced. Listeners hear of it only once frames run,
    // and the count of one after two steps also rules out a repeat.
    EXPECT_EQ(skinLoads_, 0);
    Step(2);
    EXPECT_EQ(skinLoads_, 1);
}

TEST_F(CharacterTest, UnknownSkinLeavesTheAnchorEmptyWithoutAnEvent) {
    auto& boy = MakeCharacter<ModelController>("Boy");
    boy.SetSkin("boy_01");
    Step(3);
    ASSERT_EQ(skinLoads_, 1);

    boy.SetSkin("no_such_skin");
    // The old model is let go as soon as the lookup fails, so both accessors are null before any
    // frame has passed, and the load count below stays at one.
    EXPECT_EQ(boy.animator(), nullptr);
    EXPECT_EQ(boy.model(), nullptr);
    boy.PlayAnimation("Idle", 0); // nothing to animate: no effect, no error
    boy.StopAnimation();
    Step(3);
    EXPECT_EQ(boy.skinParent->ChildCount(), 0);
    EXPECT_EQ(skinLoads_, 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CharacterTest, BoyFollowsTheSavedSkinOnlyWhenAskedTo) {
    for (bool follow : {true, false}) {
        SCOPED_TRACE(follow ? "following" : "not following");
        NewGame();
        // The counter belongs to the fixture, not to the world, so NewGame does not clear it.
        skinLoads_ = 0;
        SaveData::SetBoySkin("boy_01");
        auto& boy = MakeCharacter<BoyController>("Boy", follow);
        Step();
        // Even a boy that does not follow the save takes the saved skin once, at his start. Only
        // later changes are ignored, hence one load against two at the end.
        EXPECT_EQ(Shown(boy), std::vector<std::string>{"Model_boy_01"});

        SaveData::SetBoySkin("boy_02"); // the shop
        Step();
        EXPECT_EQ(Shown(boy), std::vector<std::string>{follow ? "Model_boy_02" : "Model_boy_01"});
        Step(3);
        EXPECT_EQ(boy.skinParent->ChildCount(), 1);
        EXPECT_EQ(skinLoads_, follow ? 2 : 1);
    }
}

TEST_F(CharacterTest, PlayAnimationRestartsWithoutFadeAndBlendsWithOne) {
    auto& boy = MakeCharacter<BoyController>("Boy");
    Step();
    boy.PlayAnimation("Idle", 0);
    StepSeconds(0.5);
    Animator& animator = *boy.animator();
    ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
    // Half of the one-second clip has played, about 0.5, so the restart below has something to
    // undo.
    ASSERT_GT(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.4f);

    boy.PlayAnimation("Idle", 0); // already playing: back to its start
    Step();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
    // A single frame is about 0.017 of the clip, well under the bound; without the restart the
    // value would be above 0.5.
    EXPECT_LT(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.05f);
    EXPECT_FALSE(animator.IsInTransition());

    boy.PlayAnimation("Wave", 0.25f);
    StepSeconds(0.1);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo().IsName("Wave"));
    // 0.1 s into a 0.25 s fade gives a weight of about 0.4; the wide bounds leave room for frame
    // rounding. After 0.2 s more the fade is over.
    EXPECT_GT(animator.TransitionWeight(), 0.2f);
    EXPECT_LT(animator.TransitionWeight(), 0.7f);
    StepSeconds(0.2);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Wave"));
}

TEST_F(CharacterTest, DisableEventFreezesTheModelUntilTheNextPlay) {
    auto& boy = MakeCharacter<BoyController>("Boy");
    Step();
    boy.PlayAnimation("Freeze", 0);
    StepSeconds(0.5);
    Animator& animator = *boy.animator();
    EXPECT_FALSE(animator.Enabled());
    Transform& body = *boy.model()->transform().Find("Body");
    const Vector3 frozen = body.LocalEulerAngles();
    // A turn of 90 degrees in one second reaches about 27 by 0.3 s if even. Without this check a
    // body that never moved would also count as frozen.
    ASSERT_GT(frozen.y, 10.0f); // it did turn before freezing
    StepSeconds(0.3);
    Engine::Testing::ExpectNear(body.LocalEulerAngles(), frozen);

    // PlayAnimation has to enable the Animator again itself, since a disabled one would not
    // advance the fade.
    boy.PlayAnimation("Idle", 0.25f);
    EXPECT_TRUE(animator.Enabled());
    StepSeconds(0.3);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(CharacterTest, FaceControllerShowsOnlyTheChosenFace) {
    auto& faces = World::CreateGameObject("Girl").AddComponent<FaceController>();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 4; ++i) {
        objects.push_back(&World::CreateGameObject("Face" + std::to_string(i)));
        // The list and the objects vector refer to the same objects, so shortening the list later
        // still leaves a way to inspect them.
        faces.models.emplace_back(*objects.back());
    }
    faces.Set(FaceType::Smile);
    EXPECT_EQ((std::vector<bool>{objects[0]->ActiveSelf(), objects[1]->ActiveSelf(), objects[2]->ActiveSelf(),
                                 objects[3]->ActiveSelf()}),
              (std::vector<bool>{false, false, true, false}));

    faces.models.resize(2); // a face beyond the list hides every face
    // Upset is at position 3, outside the two remaining entries. Only those two are checked,
    // because Set no longer reaches the others.
    faces.Set(FaceType::Upset);
    EXPECT_FALSE(objects[0]->ActiveSelf());
    EXPECT_FALSE(objects[1]->ActiveSelf());
}

TEST_F(CharacterTest, GirlTakesTheFacesOfEachNewModel) {
    auto& girl = MakeCharacter<GirlController>("Girl", true);
    girl.SetFace(FaceType::Smile); // before any model: nothing happens
    Step();
    // The first step builds the model, but faceCtrl is filled only when the load is announced a
    // frame later.
    EXPECT_FALSE(girl.faceCtrl);
    Step();
    ASSERT_TRUE(girl.faceCtrl);
    EXPECT_EQ(&girl.faceCtrl->gameObject(), girl.model());
    girl.SetFace(FaceType::Kiss);
    EXPECT_TRUE(girl.model()->transform().Find("Face_Kiss")->gameObject().ActiveSelf());
    EXPECT_FALSE(girl.model()->transform().Find("Face_Base")->gameObject().ActiveSelf());

    SaveData::SetGirlSkin("girl_02");
    // One step swaps the model and the next brings its faces; after a single step faceCtrl could
    // still belong to the old model.
    Step(2);
    EXPECT_EQ(Shown(girl), std::vector<std::string>{"Model_girl_02"});
    EXPECT_EQ(&girl.faceCtrl->gameObject(), girl.model());
}

TEST_F(CharacterTest, GirlEffectsSwitchAndHeartsGrowStronger) {
    auto& girl = MakeCharacter<GirlController>("Girl");
    girl.SetHeartEffect(true, true); // no effects given: nothing to do
    girl.SetAngryEffect(true);

    GameObject& hearts = World::CreateGameObject("Hearts");
    auto& particles = hearts.AddComponent<ParticleSystem>();
    particles.emission.rateOverTime = 12.0f;
    // The enhancer is what lets the second argument of SetHeartEffect act: true raises the rate
    // from 12 to 24, while false leaves it as it was.
    hearts.AddComponent<Game::ParticleEnhancer>().emission = particles;
    hearts.SetActive(false);
    GameObject& angry = World::CreateGameObject("Angry");
    girl.heartEffect = hearts;
    girl.angryEffect = angry;

    girl.SetHeartEffect(true, false);
    EXPECT_TRUE(hearts.ActiveSelf());
    EXPECT_FLOAT_EQ(particles.emission.rateOverTime, 12.0f);
    // The hearts are already showing, so this also checks that the stronger setting takes effect
    // without switching them off first.
    girl.SetHeartEffect(true, true);
    EXPECT_FLOAT_EQ(particles.emission.rateOverTime, 24.0f);
    girl.SetHeartEffect(false, false);
    EXPECT_FALSE(hearts.ActiveSelf());

    girl.SetAngryEffect(false);
    EXPECT_FALSE(angry.ActiveSelf());
    girl.SetAngryEffect(true);
    EXPECT_TRUE(angry.ActiveSelf());
}

TEST_F(CharacterTest, CameraManagerRaisesOnlyTheChosenCamera) {
    auto& manager = World::CreateGameObject("Cameras").AddComponent<Game::VirtualCameraManager>();
    std::vector<VirtualCamera*> cameras;
    for (int i = 1; i <= 3; ++i) {
        cameras.push_back(&World::CreateGameObject("Cam" + std::to_string(i)).AddComponent<VirtualCamera>());
        manager.cameras.emplace_back(*cameras.back());
    }
    auto priorities = [&] {
        return std::vector<int>{cameras[0]->Priority(), cameras[1]->Priority(), cameras[2]->Priority()};
    };

    // Cameras are numbered from 1, so 2 means cameras[1]. The chosen one gets priority 99 and the
    // others 0.
    manager.Switch(2);
    EXPECT_EQ(priorities(), (std::vector<int>{0, 99, 0}));
    // These lie outside 1 to 3. Such a call has to leave the current choice raised instead of
    // lowering every camera.
    for (int outside : {0, 4, -1})
        manager.Switch(outside);
    EXPECT_EQ(priorities(), (std::vector<int>{0, 99, 0}));

    EXPECT_EQ(manager.GetVirtualCamera(3), cameras[2]);
    EXPECT_EQ(manager.GetVirtualCamera(0), nullptr);
    EXPECT_EQ(manager.GetVirtualCamera(4), nullptr);
}

} // namespace
} // namespace Velmora
