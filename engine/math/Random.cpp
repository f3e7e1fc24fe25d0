#include "Random.h"

#include <algorithm>
#include <array>

namespace Engine {
namespace {

struct Generator {
    std::array<std::uint32_t, 4> s{};
};

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Generator Seeded(std::int64_t seed) {
    // splitmix64 spreads any seed, 0 included, into a state that is never all zero.
    auto state = static_cast<std::uint64_t>(seed);
    Generator g;
    const std::uint64_t a = SplitMix64(state);
    const std::uint64_t b = SplitMix64(state);
    g.s = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
           static_cast<std::uint32_t>(b >> 32)};
    return g;
}

Generator& G() {
    static Generator generator = Seeded(Random::DefaultSeed);
    return generator;
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::uint32_t Next() {
    auto& s = G().s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

} // namespace

void Random::Seed(std::int64_t seed) {
    G() = Seeded(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Multiply-shift keeps every value reachable for spans up to 2^32; its bias (at most
    // span / 2^32) is far below anything a game can notice.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    const std::uint64_t offset = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::Range(float min, float max) {
    const float value = min + (max - min) * Value();
    // Rounding of the product may land a hair outside the ends; the ends are promised.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly, so 0 and 1 are both reachable and nothing rounds
    // past 1.
    constexpr float Scale = 1.0f / static_cast<float>((1u << 24) - 1);
    return static_cast<float>(Next() >> 8) * Scale;
}

void Random::Reset() {
    Seed(DefaultSeed);
}

} // namespace Engine
