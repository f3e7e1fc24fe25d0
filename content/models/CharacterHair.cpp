// Hair styles: a cap of hair over the head sphere, a fringe, and what makes the style.

#include "content/models/CharacterBuild.h"
#include "content/models/Parts.h"

#include <cmath>

namespace Velmora::Content::Models::Build {

using namespace Engine;

namespace {

// A scrunchie or bow knot: a short ring of the accent colour.
void Scrunchie(const std::string& name, Transform& head, const Palette& p, const Vector3& at,
               const Vector3& euler) {
    Part(name, head, Kit().cylinder, p.accent, at, {0.12f, 0.06f, 0.12f}, euler);
}

} // namespace

void BuildHair(const CharacterLook& look, const Palette& p, Transform& head) {
    const MeshKit& s = Kit();
    switch (look.hairStyle) {
    case HairStyle::Short:
        Part("Hair", head, s.head, p.hair, {0, 0.09f, -0.03f}, {0.6f, 0.46f, 0.58f});
        Part("Fringe", head, s.rounded, p.hair, {0.05f, 0.2f, 0.14f}, {0.46f, 0.14f, 0.26f}, {0, 0, -8});
        break;
    case HairStyle::Buns: {
        Part("Hair", head, s.head, p.hair, {0, 0.06f, -0.04f}, {0.62f, 0.58f, 0.58f});
        Part("Fringe", head, s.head, p.hair, {0, 0.2f, 0.12f}, {0.5f, 0.2f, 0.32f});
        for (int side : {-1, 1}) {
            Part(std::string("Bun") + Side(side), head, s.head, p.hair,
                 {0.3f * static_cast<float>(side), 0.16f, -0.06f}, {0.2f, 0.2f, 0.2f});
        }
        Transform& bow = Bone("Bow", head, {0.16f, 0.3f, 0.06f}, {0, 0, -25}).transform();
        for (int side : {-1, 1}) {
            const auto fs = static_cast<float>(side);
            Part(std::string("BowLoop") + Side(side), bow, s.sphere, p.bottom, {0.07f * fs, 0, 0},
                 {0.12f, 0.09f, 0.05f}, {0, 0, 20.0f * fs});
        }
        Part("BowKnot", bow, s.sphere, p.accent, {0, 0, 0.01f}, {0.05f, 0.05f, 0.05f});
        break;
    }
    case HairStyle::Bob:
        Part("Hair", head, s.head, p.hair, {0, 0.04f, -0.04f}, {0.64f, 0.6f, 0.6f});
        Part("Fringe", head, s.rounded, p.hair, {0, 0.19f, 0.13f}, {0.5f, 0.16f, 0.3f});
        for (int side : {-1, 1}) {
            Part(std::string("Lock") + Side(side), head, s.capsule, p.hair,
                 {0.25f * static_cast<float>(side), -0.08f, 0.02f}, {0.14f, 0.14f, 0.2f});
        }
        break;
    case HairStyle::Spiky: {
        Part("Hair", head, s.head, p.hair, {0, 0.1f, -0.03f}, {0.6f, 0.44f, 0.58f});
        struct Tuft {
            Vector3 at;
            Vector3 euler;
            float size;
        };
        const Tuft tufts[] = {
            {{0, 0.3f, 0.02f}, {5, 0, 0}, 0.2f},
            {{-0.15f, 0.27f, 0.04f}, {10, 0, 35}, 0.17f},
            {{0.15f, 0.27f, 0.04f}, {10, 0, -35}, 0.17f},
            {{-0.09f, 0.27f, -0.14f}, {-35, 0, 15}, 0.17f},
            {{0.09f, 0.27f, -0.14f}, {-35, 0, -15}, 0.17f},
            {{0, 0.2f, -0.24f}, {-70, 0, 0}, 0.16f},
        };
        int i = 0;
        for (const Tuft& tuft : tufts) {
            Part("Tuft" + std::to_string(i++), head, s.cone, p.hair, tuft.at,
                 {tuft.size, tuft.size * 1.3f, tuft.size}, tuft.euler);
        }
        // A fringe of small points over the forehead.
        for (int k = -1; k <= 1; ++k) {
            const auto fk = static_cast<float>(k);
            Part("FringeTip" + std::to_string(k + 1), head, s.cone, p.hair, {0.09f * fk, 0.17f, 0.2f},
                 {0.13f, 0.14f, 0.1f}, {150, 0, -12.0f * fk});
        }
        break;
    }
    case HairStyle::Swept:
        Part("Hair", head, s.head, p.hair, {0, 0.08f, -0.04f}, {0.6f, 0.46f, 0.58f});
        Part("Quiff", head, s.head, p.hair, {0.05f, 0.27f, 0.07f}, {0.44f, 0.2f, 0.34f}, {-12, 0, -10});
        Part("QuiffTip", head, s.sphere, p.hair, {-0.1f, 0.3f, 0.14f}, {0.2f, 0.12f, 0.16f}, {0, 0, 20});
        Part("Sweep", head, s.sphere, p.hair, {0.19f, 0.15f, 0.12f}, {0.14f, 0.16f, 0.16f});
        break;
    case HairStyle::Curly: {
        Part("Hair", head, s.head, p.hair, {0, 0.08f, -0.04f}, {0.6f, 0.48f, 0.58f});
        // Curls in a ring round the crown, higher over the face so they stay off the eyes.
        for (int k = 0; k < 9; ++k) {
            const float a = static_cast<float>(k) * 40.0f * 0.0174533f;
            const float x = 0.25f * std::sin(a);
            const float z = 0.24f * std::cos(a) - 0.03f;
            const float y = std::cos(a) > 0.5f ? 0.24f : 0.17f;
            Part("Curl" + std::to_string(k), head, s.sphere, p.hair, {x, y, z}, {0.17f, 0.17f, 0.17f});
        }
        Part("CurlTop", head, s.head, p.hair, {0, 0.31f, -0.02f}, {0.24f, 0.16f, 0.24f});
        break;
    }
    case HairStyle::Long:
        Part("Hair", head, s.head, p.hair, {0, 0.05f, -0.04f}, {0.64f, 0.58f, 0.6f});
        for (int side : {-1, 1}) {
            const auto fs = static_cast<float>(side);
            Part(std::string("Fringe") + Side(side), head, s.head, p.hair, {0.1f * fs, 0.19f, 0.13f},
                 {0.3f, 0.16f, 0.24f}, {0, 0, 18.0f * fs});
            Part(std::string("Lock") + Side(side), head, s.capsule, p.hair, {0.26f * fs, -0.18f, 0.02f},
                 {0.13f, 0.22f, 0.15f}, {0, 0, -6.0f * fs});
        }
        Part("Back", head, s.rounded, p.hair, {0, -0.2f, -0.16f}, {0.58f, 0.62f, 0.2f});
        break;
    case HairStyle::Ponytail:
        Part("Hair", head, s.head, p.hair, {0, 0.06f, -0.04f}, {0.62f, 0.56f, 0.58f});
        Part("Fringe", head, s.head, p.hair, {0.04f, 0.2f, 0.12f}, {0.48f, 0.18f, 0.3f}, {0, 0, -10});
        Scrunchie("Scrunchie", head, p, {0, 0.2f, -0.29f}, {70, 0, 0});
        Part("Tail", head, s.capsule, p.hair, {0, -0.02f, -0.36f}, {0.16f, 0.2f, 0.16f}, {-25, 0, 0});
        Part("TailTip", head, s.sphere, p.hair, {0, -0.2f, -0.38f}, {0.12f, 0.12f, 0.12f});
        break;
    case HairStyle::Twintails:
        Part("Hair", head, s.head, p.hair, {0, 0.06f, -0.04f}, {0.62f, 0.56f, 0.58f});
        Part("Fringe", head, s.head, p.hair, {0, 0.2f, 0.12f}, {0.5f, 0.2f, 0.32f});
        for (int side : {-1, 1}) {
            const auto fs = static_cast<float>(side);
            Scrunchie(std::string("Scrunchie") + Side(side), head, p, {0.29f * fs, 0.14f, -0.06f},
                      {0, 0, 90.0f * fs});
            Part(std::string("Tail") + Side(side), head, s.capsule, p.hair, {0.36f * fs, -0.05f, -0.07f},
                 {0.15f, 0.2f, 0.15f}, {0, 0, 12.0f * fs});
        }
        break;
    }
}

} // namespace Velmora::Content::Models::Build
