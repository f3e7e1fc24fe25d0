// A two-legged stick figure on a carrying body: dropped loose, it bends only the ways its limits
// allow whichever way it faces, and Disable gives back the animated figure.

#include "game/toolkit/PlanarRagdoll.h"

#include "tests/support/engine/EngineTest.h"

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Velmora::Testing {
namespace {

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using Engine::World;
using Game::PlanarRagdoll;

// Degrees of a local rotation about the bone's own x.
float BendAboutX(const Quaternion& q) {
    const float sign = q.w < 0.0f ? -1.0f : 1.0f; // q and -q are the same turn
    return glm::degrees(2.0f * std::atan2(sign * q.x, sign * q.w));
}

class PlanarRagdollTest : public Engine::Testing::EngineTest {
protected:
    struct Figure {
        Transform* carrier = nullptr;
        Transform* hips = nullptr;
        Transform* knee = nullptr;
        Engine::Animator* animator = nullptr;
        PlanarRagdoll* loose = nullptr;
    };

    // Facing +x (yaw 90) or -x (yaw -90), so its own x lies along the stage's normal one way or
    // the other. Hips 1.5 above the floor: it lands on its feet and buckles.
    Figure Build(float yaw) {
        const int layer = 20;
        Engine::Layers::Define(layer, "Loose");
        Engine::Physics::IgnoreLayerCollision(layer, layer);
        auto& floor = World::CreateGameObject("Floor").AddComponent<Engine::BoxCollider>();
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.size = {20, 1, 2};

        Figure f;
        auto& carrier = World::CreateGameObject("Carrier");
        carrier.transform().SetPosition({0, 0.6f, 0});
        carrier.AddComponent<Engine::Rigidbody>().isKinematic = true;
        f.carrier = &carrier.transform();
        auto& model = World::CreateGameObject("Model", f.carrier);
        model.transform().SetLocalEulerAngles({0, yaw, 0});
        f.animator = &model.AddComponent<Engine::Animator>();
        auto bone = [](const char* name, Transform& parent, const Vector3& at) -> Transform& {
            Transform& t = World::CreateGameObject(name, &parent).transform();
            t.SetLocalPosition(at);
            return t;
        };
        f.hips = &bone("Hips", model.transform(), {0, 0.9f, 0});
        bone("Spine", *f.hips, {0, 0.1f, 0});
        Transform& thigh = bone("Thigh", *f.hips, {0, -0.05f, 0});
        f.knee = &bone("Knee", thigh, {0, -0.45f, 0});

        f.loose = &carrier.AddComponent<PlanarRagdoll>();
        f.loose->layer = layer;
        f.loose->limbs = {{"Hips", {0, 0, 0}, 0.12f, 0.3f, 3.0f, 0, 0},
                          {"Spine", {0, 0.25f, 0}, 0.12f, 0.5f, 3.0f, -10, 60},
                          {"Thigh", {0, -0.22f, 0}, 0.07f, 0.45f, 1.0f, -90, 20},
                          {"Knee", {0, -0.22f, 0}, 0.07f, 0.45f, 1.0f, 0, 120}};
        EXPECT_EQ(f.loose->Fit(model.transform(), f.animator), 4);
        return f;
    }
};

TEST_F(PlanarRagdollTest, ALooseFigureBendsOnlyWithinItsLimitsWhicheverWayItFaces) {
    for (const float yaw : {90.0f, -90.0f}) {
        SCOPED_TRACE(yaw);
        Figure f = Build(yaw);
        Step(3);
        // Thrown down, a little towards where it looks (yaw 90 looks along +x): it must buckle.
        f.loose->Enable({yaw > 0 ? 0.4f : -0.4f, -3.0f, 0});
        const struct {
            const char* bone;
            float min, max;
        } limits[] = {{"Spine", -10, 60}, {"Thigh", -90, 20}, {"Knee", 0, 120}};
        // The hard landing may carry a joint past its limit for a moment, never the wrong way.
        auto within = [&](float slack) {
            for (const auto& l : limits) {
                const float bend = BendAboutX(f.hips->FindDeep(l.bone)->LocalRotation());
                EXPECT_GE(bend, l.min - slack) << l.bone;
                EXPECT_LE(bend, l.max + slack) << l.bone;
            }
        };
        float kneeMost = 0.0f;
        for (int i = 0; i < 600 && !f.loose->IsResting(); ++i) {
            Step();
            within(35.0f);
            kneeMost = std::max(kneeMost, BendAboutX(f.knee->LocalRotation()));
        }
        within(3.0f);
        EXPECT_TRUE(f.loose->IsResting());
        EXPECT_GT(kneeMost, 10.0f) << "the landing bends the knee, the way knees bend";
        for (const auto& body : f.loose->Bodies()) {
            EXPECT_NEAR(body->transform().Position().z, 0.0f, 0.15f) << "it stays in its plane";
        }
        World::Destroy(f.carrier->gameObject());
        World::Destroy(*World::Find("Floor"));
        Step();
    }
}

TEST_F(PlanarRagdollTest, DisableGivesBackTheFigureAsItWas) {
    Figure f = Build(90.0f);
    Step(3);
    const Vector3 hipsAt = f.hips->LocalPosition();
    Transform* model = f.hips->Parent();
    f.loose->Enable({2, 1, 0});
    EXPECT_FALSE(f.animator->Enabled());
    EXPECT_NE(f.hips->Parent(), model) << "loose, the limbs leave the carrying body";
    Step(60);
    ASSERT_GT(glm::length(f.hips->Position() - (model->TransformPoint(hipsAt))), 0.3f);
    f.loose->Disable();
    EXPECT_EQ(f.hips->Parent(), model);
    EXPECT_EQ(f.hips->LocalPosition(), hipsAt);
    EXPECT_EQ(f.knee->LocalRotation(), Quaternion(1, 0, 0, 0));
    EXPECT_TRUE(f.animator->Enabled());
    for (const auto& body : f.loose->Bodies()) {
        EXPECT_FALSE(body->Enabled());
    }
    Step(30);
    EXPECT_EQ(f.hips->LocalPosition(), hipsAt) << "nothing simulates it any more";
    f.loose->Enable({0, 0, 0});
    EXPECT_TRUE(f.loose->IsEnabled()) << "and it can go loose again";
}

} // namespace
} // namespace Velmora::Testing
