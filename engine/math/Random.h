#pragma once
// The one seeded random generator. Everything that draws randomness (game code, bots, content)
// goes through it, so a run with the same --seed and the same input replays exactly.
//
//   Random::Seed(42);
//   int lane = Random::Range(0, 3);          // 0, 1 or 2
//   float delay = Random::Range(0.5f, 1.5f); // both ends possible
//
// The sequence is fixed by this file alone (xoshiro128** seeded through splitmix64, no standard
// library distributions), so it is the same on every compiler and platform. Without a Seed call
// the generator starts as if seeded with DefaultSeed.

#include <cstdint>

namespace Engine {

class Random {
public:
    static constexpr std::int64_t DefaultSeed = 1;

    static void Seed(std::int64_t seed);
    // An integer in [min, maxExclusive); min when the range is empty (maxExclusive <= min).
    [[nodiscard]] static int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included; the arguments may come in either order.
    [[nodiscard]] static float Range(float min, float max);
    // A float in [0, 1], both ends included.
    [[nodiscard]] static float Value();

    // Back to DefaultSeed.
    static void Reset();
};

} // namespace Engine
