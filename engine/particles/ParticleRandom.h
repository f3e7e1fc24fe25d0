#pragma once
// A small generator owned by one particle system or fluid emitter. It is seeded once from the
// game's Random, so a run with the same seed replays exactly, while the effects' draws stay out
// of the game's own sequence: adding a particle to an effect never changes a level's layout.

#include "engine/math/Math.h"
#include "engine/math/Random.h"

#include <cstdint>

namespace Engine {

class ParticleRandom {
public:
    explicit ParticleRandom(std::uint32_t seed = 1) { Seed(seed); }

    // Draws the seed from the game's generator.
    [[nodiscard]] static ParticleRandom FromGameRandom() {
        return ParticleRandom(static_cast<std::uint32_t>(Random::Range(0, 0x7fffffff)));
    }

    void Seed(std::uint32_t seed) { state_ = seed * 2654435761u + 0x9E3779B9u; }

    // In [0, 1).
    [[nodiscard]] float Value() {
        // xorshift32 on a never-zero state; 24 bits fill a float's mantissa exactly.
        std::uint32_t x = state_ == 0 ? 0x6D2B79F5u : state_;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        state_ = x;
        return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
    }
    [[nodiscard]] float Range(float min, float max) { return min + (max - min) * Value(); }
    // A point in the unit sphere (uniform over the volume).
    [[nodiscard]] Vector3 InsideUnitSphere() {
        for (;;) {
            const Vector3 p{Range(-1, 1), Range(-1, 1), Range(-1, 1)};
            if (glm::dot(p, p) <= 1.0f) {
                return p;
            }
        }
    }
    // A point in the unit disc in the XY plane.
    [[nodiscard]] Vector2 InsideUnitCircle() {
        for (;;) {
            const Vector2 p{Range(-1, 1), Range(-1, 1)};
            if (glm::dot(p, p) <= 1.0f) {
                return p;
            }
        }
    }

private:
    std::uint32_t state_ = 1;
};

} // namespace Engine
