/*
 * Compares the physics queries with a plain loop over the colliders, on a random scene that is
 * changed between rounds. AddRandom fills the scene and the list of colliders, and ExpectAgreement
 * fires random queries and works out each answer twice, once through Physics and once from the
 * list. Both helpers draw from one generator, so adding or removing a draw anywhere changes the
 * scenes and queries after it. The list must hold every collider in the world, or the two answers
 * would differ for that reason alone.
 */
#include "tests/engine/physics/PhysicsFixtures.h"
#include "tests/support/engine/EngineTest.h"

#include "engine/physics/Physics.h"
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::EngineTest;

// The query tree prunes by boxes, layers and the best distance so far; whatever it prunes, the
// answers must be those of checking every collider one by one with the same exact shape maths.
class QueryTreeTest : public EngineTest {
protected:
    // Disabled colliders stay in the list; Accepted leaves them out.
    std::vector<Collider*> colliders;
    // The fixed seed makes a failing query number come back on the next run of the same build.
    std::mt19937 rng{23};

    // The remainders of i choose the features, so that they mix in many ways: 28 is turned (28 % 4
    // = 0), scaled (28 % 7 = 0), on layer 0 (28 % 6 = 4), a sphere (28 % 3 = 1) and no trigger.
    Collider& AddRandom(int i) {
        std::uniform_real_distribution<float> across(-20.0f, 20.0f);
        std::uniform_real_distribution<float> angle(0.0f, 360.0f);
        auto& go = World::CreateGameObject("C" + std::to_string(i));
        // Braces evaluate from left to right, so the draws go to x, y and z in a fixed order.
        // Quartering y and z packs the scene into 40 by 10 by 10, which gives casts along x more
        // to hit.
        go.transform().SetPosition({across(rng), across(rng) * 0.25f, across(rng) * 0.25f});
        if (i % 4 == 0) {
            go.transform().SetEulerAngles({angle(rng), angle(rng), angle(rng)});
        }
        if (i % 7 == 0) {
            go.transform().SetLocalScale({1.5f, 0.5f, 2.0f});
        }
        static constexpr int LayersUsed[] = {0, 8, 9, Layers::IgnoreRaycast, 0, 4};
        go.SetLayer(LayersUsed[i % 6]);
        Collider* c = nullptr;
        switch (i % 3) {
        case 0:
            c = &go.AddComponent<BoxCollider>();
            static_cast<BoxCollider*>(c)->size = {1, 2, 0.5f};
            break;
        case 1:
            c = &go.AddComponent<SphereCollider>();
            static_cast<SphereCollider*>(c)->radius = 0.5f;
            break;
        default: {
            auto& capsule = go.AddComponent<CapsuleCollider>();
            capsule.radius = 0.3f;
            capsule.direction = i % 3;
            c = &capsule;
            break;
        }
        }
        c->isTrigger = i % 5 == 0;
        colliders.push_back(c);
        return *c;
    }

    // This has to mirror the filter of the queries: enabled, trigger setting and layer bit. An
    // object's active state is not looked at, so a scene must not deactivate objects.
    static bool Accepted(const Collider& c, int mask, bool triggers) {
        return c.Enabled() && (!c.isTrigger || triggers) && (mask & (1 << c.gameObject().Layer())) != 0;
    }

    // Every query kind against the brute-force answer, for `count` random queries.
    void ExpectAgreement(int count) {
        std::uniform_real_distribution<float> across(-22.0f, 22.0f);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        std::uniform_real_distribution<float> radii(0.05f, 1.0f);
        // The mask of 0 accepts no layer, so every fifth query expects empty answers.
        const int masks[] = {Physics::AllLayers, Physics::DefaultRaycastLayers & ~(1 << 8), 1 << 8,
                             (1 << 9) | 1, 0};
        for (int q = 0; q < count; ++q) {
            SCOPED_TRACE(q);
            const Vector3 origin{across(rng), across(rng) * 0.25f, across(rng) * 0.25f};
            // Axis-aligned directions take the parallel-slab path of the box tests.
            const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, -1, 1}};
            const Vector3 raw = q % 2 == 0 ? axes[(q / 2) % 4] : Vector3{unit(rng), unit(rng), unit(rng)};
            const Vector3 dir = raw / glm::length(raw); // as the queries normalise it
            const int mask = masks[q % 5];
            const auto triggers = static_cast<QueryTriggerInteraction>(q % 3);
            // UseGlobal counts as hitting triggers here, which holds only while
            // Physics::queriesHitTriggers is true.
            const bool withTriggers = triggers != QueryTriggerInteraction::Ignore;
            const float reach = q % 7 == 0 ? 1.0e6f : 30.0f * std::abs(unit(rng));
            // A radius of 0 turns every third sphere cast into a plain ray and its overlap test
            // into a point.
            const float radius = q % 3 == 0 ? 0.0f : radii(rng);

            // Infinity stands for no hit and is compared with found below.
            float best = Physics::Infinity;
            std::multiset<std::string> crossed;
            std::set<std::string> touching;
            for (const Collider* c : colliders) {
                if (!Accepted(*c, mask, withTriggers)) {
                    continue;
                }
                const auto shape = PhysicsDetail::MakeWorldShape(*c);
                if (auto t = PhysicsDetail::Cast(shape, origin, dir, radius, reach)) {
                    best = std::min(best, *t);
                    // Names are unique through the index, so they identify the colliders. The
                    // multiset keeps repeats, so a collider reported twice by SphereCastAll would
                    // fail the comparison.
                    crossed.insert(c->gameObject().name);
                }
                if (PhysicsDetail::OverlapsSphere(shape, origin, radius * 3.0f)) {
                    touching.insert(c->gameObject().name);
                }
            }

            RaycastHit hit;
            const bool found = Physics::SphereCast(Ray{origin, raw}, radius, hit, reach, mask, triggers);
            // An assert, because the lines below follow hit.collider, which a wrong hit or miss
            // would make meaningless.
            ASSERT_EQ(found, best != Physics::Infinity);
            if (found) {
                // Exact equality is meant: both sides use the same shape maths and the same
                // normalised direction, so no rounding difference is allowed for.
                EXPECT_EQ(hit.distance, best);
                const auto own = PhysicsDetail::Cast(PhysicsDetail::MakeWorldShape(*hit.collider), origin,
                                                     dir, radius, reach);
                ASSERT_TRUE(own.has_value());
                EXPECT_EQ(*own, best); // the collider reported is one of the nearest
            }
            std::multiset<std::string> all;
            for (const RaycastHit& h :
                 Physics::SphereCastAll(Ray{origin, raw}, radius, reach, mask, triggers)) {
                all.insert(h.collider->gameObject().name);
            }
            EXPECT_EQ(all, crossed);
            std::set<std::string> overlapping;
            for (const Collider* c : Physics::OverlapSphere(origin, radius * 3.0f, mask, triggers)) {
                overlapping.insert(c->gameObject().name);
            }
            EXPECT_EQ(overlapping, touching);
        }
    }
};

TEST_F(QueryTreeTest, AnswersMatchCheckingEveryColliderAsTheSceneChanges) {
    for (int i = 0; i < 300; ++i) {
        AddRandom(i);
    }
    // No Step has run yet, so these queries meet colliders that were only just added.
    ExpectAgreement(300);

    // Moved and relayered colliders: the tree keeps its shape and refreshes its boxes and layers.
    std::uniform_real_distribution<float> shift(-3.0f, 3.0f);
    // Every third index from 0 is a box, so this moves 100 boxes by up to 3 along each axis.
    for (std::size_t i = 0; i < colliders.size(); i += 3) {
        colliders[i]->transform().SetPosition(colliders[i]->transform().Position() +
                                              Vector3{shift(rng), shift(rng), shift(rng)});
    }
    for (std::size_t i = 1; i < colliders.size(); i += 10) {
        colliders[i]->gameObject().SetLayer(8);
    }
    Step();
    ExpectAgreement(300);

    // Fewer colliders, then more: the tree is built again over those registered.
    for (std::size_t i = 2; i < colliders.size(); i += 13) {
        // 23 of the 300 go, and they remain in the list as colliders that must no longer be
        // reported.
        colliders[i]->SetEnabled(false);
    }
    Step();
    ExpectAgreement(150);
    // The indices carry on from 300 to keep the names unique.
    for (int i = 300; i < 340; ++i) {
        AddRandom(i);
    }
    Step();
    ExpectAgreement(150);
}

} // namespace
} // namespace Engine
