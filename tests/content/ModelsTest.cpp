/*
 * Builds the character skins and effects from their prefabs and checks them as scenes use them:
 * bones, faces, hair, animation states, poses in world space and particles. The fixture registers
 * skins and effects first, because the tests fetch prefabs by name. Character gives a model the
 * shared controller; tests then play a state, step time and measure bones with At, Upright and
 * SeatedOnTheFloor. Models face +Z from the origin with y up, and the pose limits rely on that.
 */
#include "tests/support/GameTest.h"

#include "content/models/CharacterClips.h"
#include "content/models/Effects.h"
#include "content/models/SkinLooks.h"
#include "content/models/Skins.h"
#include "engine/anim/Animator.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ContentError.h"
#include "game/room/SkinMaster.h"
#include "game/toolkit/CharacterControllers.h"
#include "game/toolkit/ModelController.h"
#include "game/toolkit/ParticleEnhancer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Velmora;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
namespace Models = Content::Models;

// States that scenes may ask of any skin. Each needs a clip that binds to each model and a state
// in the shared controller; a new state gets both checks only once its name is added here.
constexpr const char* SharedStates[] = {
    "Idle",    "Wave",       "Walk",         "Talking",  "HappyIdle", "FistPump",
    "Kiss",    "CrossPunch", "KnockedDown",  "GiftPose", "LeftArmUp", "Acquaintance",
    "Friends", "FirstDate",  "HoldingHands", "Couple",   "Engaged",   "Married"};

class ModelsTest : public Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Models::RegisterSkins();
        Models::RegisterEffects();
    }

    // A skin model standing at the origin with the shared controller.
    GameObject& Character(const char* modelTemplate) {
        GameObject& model = Engine::Instantiate(Engine::Prefabs::Get(modelTemplate));
        // The prefab's Animator comes without a controller, so there is no state to play until
        // this is set.
        model.GetComponent<Engine::Animator>()->SetController(Models::CharacterController());
        return model;
    }

    // A prop on the bone stands up straight.
    static bool Upright(GameObject& model, const char* bone) {
        // An up vector with y above 0.97 leans less than about 14 degrees from vertical. A missing
        // bone counts as not upright.
        Transform* t = model.transform().FindDeep(bone);
        return t != nullptr && t->Up().y > 0.97f;
    }

    // A missing bone is recorded as a failure and read as the origin, so the caller can finish its
    // other checks without following a null.
    static Vector3 At(GameObject& model, const char* bone) {
        Transform* t = model.transform().FindDeep(bone);
        EXPECT_NE(t, nullptr) << bone;
        return t != nullptr ? t->Position() : Vector3{};
    }

    // Knees forward of the hips, shins hanging down, and the feet where they stand (0.1 up, the
    // shoe's sole on the floor) with the shoes flat. The model faces +Z.
    static bool SeatedOnTheFloor(GameObject& m) {
        for (const char* side : {"_L", "_R"}) {
            const std::string s = side;
            const Vector3 hip = At(m, ("Leg" + s).c_str());
            const Vector3 knee = At(m, ("Knee" + s).c_str());
            const Vector3 foot = At(m, ("Foot" + s).c_str());
            // With the foot's height allowed 0.02 either way, 0.11 passes and 0.13 does not. The
            // shin may slant by up to 0.08 along z, and the knee must be at least 0.2 in front of
            // the hip.
            if (knee.z < hip.z + 0.2f || std::abs(foot.z - knee.z) > 0.08f ||
                std::abs(foot.y - 0.1f) > 0.02f || !Upright(m, ("Foot" + s).c_str())) {
                return false;
            }
        }
        // Low hips rule out a model that bends its knees but is still standing.
        return At(m, "Hips").y < 0.5f;
    }
};

TEST_F(ModelsTest, EverySkinOfBothTablesBuildsItsModelWithBonesFacesAndBindableClips) {
    const char* bones[] = {"Hips",      "Spine", "Neck",  "Head",   "Arm_L",  "Arm_R",  "Hand_L",
                           "RightHand", "Leg_L", "Leg_R", "Knee_L", "Knee_R", "Foot_L", "Foot_R"};
    const char* faces[] = {"FaceBase", "FaceKiss", "FaceSmile", "FaceUpset"};
    // Counted so that the face checks cannot pass merely because the tables hold no girl.
    int girls = 0;
    for (const SkinMaster& master : SkinMasterPack::Instance().masters) {
        for (const SkinData& skin : master.All()) {
            SCOPED_TRACE(skin.name);
            // Stops here on a missing prefab, since the next line uses it.
            ASSERT_TRUE(Engine::Prefabs::Has(skin.modelTemplate));
            GameObject& model = Engine::Instantiate(Engine::Prefabs::Get(skin.modelTemplate));
            for (const char* bone : bones)
                EXPECT_NE(model.transform().FindDeep(bone), nullptr) << "lacks " << bone;
            const auto* animator = model.GetComponent<Engine::Animator>();
            ASSERT_NE(animator, nullptr);
            EXPECT_EQ(animator->Controller(), nullptr); // the scene's ModelController gives it one

            // A typo in a track path would silently animate nothing.
            for (const char* state : SharedStates) {
                const auto clip = Models::CharacterClip(state);
                ASSERT_NE(clip, nullptr) << state;
                for (const auto& track : clip->Tracks())
                    EXPECT_TRUE(track.IsRoot() || model.transform().Find(track.path) != nullptr)
                        << state << " animates missing " << track.path;
            }

            auto* faceCtrl = model.GetComponent<FaceController>();
            // Only girls must have the four faces; for a boy the checks end here.
            if (!skin.IsGirl()) {
                continue;
            }
            ++girls;
            ASSERT_NE(faceCtrl, nullptr);
            ASSERT_EQ(faceCtrl->models.size(), 4u);
            const Transform* head = model.transform().FindDeep("Head");
            // The order matters: a face type picks its model by position, so Smile has to be index
            // 2, the place of FaceSmile.
            for (std::size_t i = 0; i < 4; ++i) {
                GameObject* face = faceCtrl->models[i].Get();
                ASSERT_NE(face, nullptr);
                EXPECT_EQ(face->name, faces[i]);
                // Hanging directly from the head bone makes the face follow the head in each clip.
                EXPECT_EQ(face->transform().Parent(), head);
                // A new model shows its base face alone, before anything has called Set.
                EXPECT_EQ(face->ActiveSelf(), i == 0) << faces[i];
            }
            faceCtrl->Set(FaceType::Smile);
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_EQ(faceCtrl->models[i]->ActiveSelf(), i == 2);
        }
    }
    EXPECT_GT(girls, 0);
}

TEST_F(ModelsTest, EveryHairCapMeetsTheSkinInOneCleanLine) {
    // A cap surface close to the skin flickers and frays where the two meet (the face then reads
    // as a mask cut into the ball); one that floats off it leaves a crack. So every vertex of the
    // cap stands clearly outside the head, except the hem's, which tuck clearly under the skin.
    for (const SkinMaster& master : SkinMasterPack::Instance().masters) {
        for (const SkinData& skin : master.All()) {
            SCOPED_TRACE(skin.name);
            GameObject& model = Engine::Instantiate(Engine::Prefabs::Get(skin.modelTemplate));
            Transform* head = model.transform().FindDeep("Head");
            ASSERT_NE(head, nullptr);
            Transform* face = head->Find("Face");
            Transform* hair = head->Find("Hair");
            ASSERT_NE(face, nullptr);
            ASSERT_NE(hair, nullptr);
            const auto* renderer = hair->gameObject().GetComponent<Engine::MeshRenderer>();
            ASSERT_TRUE(renderer != nullptr && renderer->mesh != nullptr);
            // Half the scale along each axis, so a stretched head has three different radii.
            const Vector3 radii = face->LocalScale() * 0.5f; // the head is a sphere of diameter 1
            int outside = 0;
            int tucked = 0;
            for (const Engine::MeshVertex& v : renderer->mesh->vertices) {
                // Brings the vertex into the head bone's space and measures it from the face's
                // centre. Only offset and scale are applied, so the result holds while hair and
                // face have no rotation of their own.
                const Vector3 p =
                    hair->LocalPosition() + v.position * hair->LocalScale() - face->LocalPosition();
                // Dividing by the radii turns the head into a unit sphere, where length 1 is the
                // skin. With a radius of 0.5, a vertex 0.55 from the centre gives 1.1 and passes,
                // while 0.505 gives 1.01 and is too close.
                const Vector3 q = p / radii;
                const float e = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
                EXPECT_TRUE(e > 1.02f || e < 0.95f) << "a cap vertex " << e << " radii from the centre";
                (e > 1.0f ? outside : tucked) += 1;
            }
            // Both counts must be above zero, so an empty mesh cannot pass and the cap must have a
            // hem under the skin.
            EXPECT_GT(outside, 0);
            EXPECT_GT(tucked, 0) << "the hem floats off the skin";
            Engine::World::Destroy(model);
        }
    }
}

TEST_F(ModelsTest, SkinsLookClearlyDifferentAndUnknownSkinsFailLoudly) {
    // Two skins count as alike only when hair style, hair colour and extra all match; differing in
    // one is enough.
    std::set<std::tuple<Models::HairStyle, unsigned, Models::SkinLook::Extra>> seen;
    for (const SkinData& skin : SkinMasterPack::Get().All()) {
        const Models::SkinLook& look = Models::LookOf(skin.name);
        // Packs the colour into one number, eight bits a channel with fractions dropped: (1, 0.5,
        // 0) becomes 255, 127, 0, or 0xFF7F00. Shades that differ by less than a step can
        // therefore count as equal.
        const auto hair = static_cast<unsigned>(look.character.hair.r * 255) << 16 |
                          static_cast<unsigned>(look.character.hair.g * 255) << 8 |
                          static_cast<unsigned>(look.character.hair.b * 255);
        // The second member of emplace's result is false when the set already holds the same key.
        EXPECT_TRUE(seen.emplace(look.character.hairStyle, hair, look.extra).second)
            << skin.name << " repeats another skin's hair and extra";
    }
    EXPECT_THROW((void)Models::LookOf("boy_99"), Engine::ContentError);
}

TEST_F(ModelsTest, RegisteringDrawsNoRandomNumbers) {
    Engine::Random::Seed(7);
    const float expected = Engine::Random::Value();
    // Seeding again restarts the sequence. Had registering drawn a number, the value below would
    // be the second of the sequence and not the first.
    Engine::Random::Seed(7);
    Models::RegisterSkins();
    Models::RegisterEffects();
    EXPECT_EQ(Engine::Random::Value(), expected);
}

TEST_F(ModelsTest, ControllerHasEverySharedStateAndIsSound) {
    const auto controller = Models::CharacterController();
    EXPECT_TRUE(controller->Validate().empty());
    // FindState gives a negative index for a name it does not know.
    for (const char* state : SharedStates)
        EXPECT_GE(controller->FindState(state), 0) << state;
    EXPECT_EQ(controller->State(controller->DefaultState()).name, "Idle");
}

// The way the kiss scene's boy hears his throw: through the skin's model loaded by a controller.
class EventRecorder : public ModelController {
public:
    // Kept in order and with repeats, so comparing the whole list also catches an event that fires
    // twice.
    std::vector<std::string> events;
    void OnAnimationEvent(const std::string& eventName) override {
        events.push_back(eventName);
        // Passes the event on, so recording it does not take away what the base controller does
        // with it.
        ModelController::OnAnimationEvent(eventName);
    }
};

TEST_F(ModelsTest, BlownKissPicksThenReleasesOnceAndReturnsToIdle) {
    GameObject& boy = Engine::World::CreateGameObject("Boy");
    GameObject& anchor = Engine::World::CreateGameObject("Anchor", &boy.transform());
    auto& controller = boy.AddComponent<EventRecorder>();
    // The controller and the parent are set before SetSkin, which loads the model that uses them.
    controller.animCtrl = Models::CharacterController();
    controller.skinParent = anchor.transform();
    controller.SetSkin("boy_02");
    ASSERT_NE(controller.animator(), nullptr);
    Step();
    controller.PlayAnimation("Talking", 0);
    StepSeconds(0.6);
    // At 0.6 s the pick has happened and the release has not; by 2.0 s the release must have
    // followed, once, and the state must have gone back to Idle by itself.
    EXPECT_EQ(controller.events, (std::vector<std::string>{"OnPick"}));
    StepSeconds(1.4);
    EXPECT_EQ(controller.events, (std::vector<std::string>{"OnPick", "OnRelease"}));
    EXPECT_TRUE(controller.animator()->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(ModelsTest, HappyIdleSwaysTheHeadFarEnoughToMoveTheLips) {
    GameObject& girl = Character("Model_girl_01");
    auto* animator = girl.GetComponent<Engine::Animator>();
    animator->Play("HappyIdle");
    // The extremes start far outside any real position, so the first frame replaces both.
    float low = 1e9f;
    float high = -1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        const float x = At(girl, "Head").x;
        low = std::min(low, x);
        high = std::max(high, x);
    }
    // The full sway is about 0.3, so this limit leaves some room for frames that miss the very
    // ends.
    EXPECT_GT(high - low, 0.24f); // about 0.15 to each side
}

// Where the held poses end up, in world space (the model faces +Z from the origin; standing,
// its head is at about 1.4).
TEST_F(ModelsTest, HeldPosesPutTheBodyWhereTheScenesNeedIt) {
    // The expectation completes the sentence that begins with the state's name in the failure
    // message.
    struct Case {
        const char* state;
        const char* expectation;
        std::function<bool(GameObject&)> holds;
    };
    const Case cases[] = {
        {"KnockedDown", "lies on his back behind where he stood",
         [](GameObject& m) {
             return At(m, "Head").y < 0.45f && At(m, "Head").z < -0.5f;
         }},
        {"Kiss", "leans in",
         [](GameObject& m) {
             return At(m, "Head").z > 0.12f;
         }},
        {"CrossPunch", "punches forwards",
         [](GameObject& m) {
             return At(m, "RightHand").z > 0.3f;
         }},
        {"GiftPose", "holds the left hand out at chest height, level under the box",
         [](GameObject& m) {
             // Chest height is 0.8 to 1.1 here, against a standing head at about 1.4. The hand
             // must also be level, or the box on it would tilt.
             const Vector3 hand = At(m, "Hand_L");
             return hand.z > 0.3f && hand.y > 0.8f && hand.y < 1.1f && Upright(m, "Hand_L");
         }},
        {"LeftArmUp", "raises the left hand over the head",
         [](GameObject& m) {
             return At(m, "Hand_L").y > At(m, "Head").y;
         }},
        {"FistPump", "pumps the right fist above the shoulders",
         [](GameObject& m) {
             return At(m, "RightHand").y > At(m, "Neck").y + 0.1f;
         }},
        {"SittingIdle", "sits with bent knees and the shoes on the floor, as standing",
         [](GameObject& m) {
             return SeatedOnTheFloor(m);
         }},
        {"SittingPose", "sits on a chair with bent knees and the shoes on the floor",
         [](GameObject& m) {
             return SeatedOnTheFloor(m);
         }},
        {"Engaged", "kneels with the right hand held out, level under the ring box",
         [](GameObject& m) {
             return At(m, "Hips").y < 0.45f && At(m, "RightHand").z > 0.3f && At(m, "Foot_R").y < 0.05f &&
                    Upright(m, "RightHand");
         }},
    };
    for (const Case& c : cases) {
        GameObject& model = Character("Model_boy_01");
        model.GetComponent<Engine::Animator>()->Play(c.state);
        // Gives the pose time to settle before the bones are measured.
        StepSeconds(2.0);
        EXPECT_TRUE(c.holds(model)) << c.state << " " << c.expectation;
        // Each case gets a new model, so no pose is blended from the one before.
        Engine::World::Destroy(model);
    }
}

TEST_F(ModelsTest, RingBoxOpensItsLidAndShowsTheRing) {
    GameObject& box = Engine::Instantiate(Engine::Prefabs::Get(Models::EffectNames::RingBox));
    auto* animator = box.GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->HasState("Open"));
    Transform* ring = box.transform().FindDeep("Ring");
    Transform* lidTip = box.transform().FindDeep("Lid");
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(lidTip, nullptr);
    StepSeconds(0.5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Closed"));
    // Read while the box is still closed, as the lid's rise is measured against it after Open has
    // played.
    const float closedLid = lidTip->Position().y;
    // The ring is kept small inside the closed box and grows to full size as it opens.
    EXPECT_LT(ring->LocalScale().x, 0.5f);

    animator->Play("Open");
    StepSeconds(1.0);
    EXPECT_GT(lidTip->Position().y, closedLid + 0.05f); // swung up on its hinge
    EXPECT_NEAR(ring->LocalScale().x, 1.0f, 1e-3f);
    EXPECT_GT(ring->LocalPosition().y, 0.12f); // above the rim
}

TEST_F(ModelsTest, EveryEffectInstantiatesAndPlaysOnEachActivation) {
    using namespace Models::EffectNames;
    // Particles says whether the effect has particle systems at all; loops says whether any
    // particles should still be alive after 5 s.
    struct Case {
        const char* name;
        bool particles;
        bool loops;
    };
    const Case cases[] = {{HeartBurst, true, false}, {AngerBurst, true, false}, {HeartLoop, true, true},
                          {AngerLoop, true, true},   {Confetti, true, false},   {RingBox, false, false},
                          {GiftBox, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Engine::Prefabs::Has(c.name));
        GameObject& effect = Engine::Instantiate(Engine::Prefabs::Get(c.name));
        const auto systems = effect.GetComponentsInChildren<Engine::ParticleSystem>();
        // The boxes are solid props: they need something to draw and have no particles to follow,
        // so their checks end here.
        if (!c.particles) {
            EXPECT_TRUE(systems.empty());
            EXPECT_FALSE(effect.GetComponentsInChildren<Engine::Renderer>().empty());
            continue;
        }
        ASSERT_FALSE(systems.empty());
        // Adds up the particles of the whole effect, since one effect may be built from several
        // systems.
        const auto live = [&] {
            int count = 0;
            for (const auto* ps : systems)
                count += ps->ParticleCount();
            return count;
        };
        Step(2);
        EXPECT_GT(live(), 0);
        StepSeconds(5.0);
        // Checks both ways: a burst must have died out completely, and a loop must still be
        // emitting.
        EXPECT_EQ(live() > 0, c.loops) << "after 5 s";
        // Shown again, it plays again from the start.
        effect.SetActive(false);
        // Lets a frame pass while hidden, so showing the effect again is a real new activation.
        Step();
        effect.SetActive(true);
        Step(2);
        EXPECT_GT(live(), 0) << "after showing it again";
    }
}

TEST_F(ModelsTest, HeartLoopCanBeEnhanced) {
    GameObject& hearts = Engine::Instantiate(Engine::Prefabs::Get(Models::EffectNames::HeartLoop));
    auto* enhancer = hearts.GetComponent<Game::ParticleEnhancer>();
    ASSERT_NE(enhancer, nullptr);
    Engine::ParticleSystem* emission = enhancer->emission.Get();
    ASSERT_NE(emission, nullptr);
    // Copied before the call, because the enhancer changes the system's own rate; a rate of 10
    // must read 20 afterwards.
    const float rate = emission->emission.rateOverTime;
    enhancer->EnhanceParticle(2);
    EXPECT_FLOAT_EQ(emission->emission.rateOverTime, 2 * rate);
}

} // namespace
