#pragma once
// Sequence helpers that draw from the game's one seeded generator (Engine::Random), so runs with
// the same seed pick the same elements.
//
//   auto template_ = LinqExtensions::RandomAt(stage.enemyTemplates);  // std::optional
//   for (const auto& row : LinqExtensions::Chunk(items, 3)) ...

#include "engine/math/Random.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct LinqExtensions {
    // An element at a uniformly random index, or nothing for an empty sequence.
    template <class Range>
    [[nodiscard]] static auto RandomAt(const Range& source)
        -> std::optional<std::decay_t<decltype(*std::begin(source))>> {
        const auto count = static_cast<int>(std::distance(std::begin(source), std::end(source)));
        if (count == 0)
            return std::nullopt;
        auto it = std::begin(source);
        std::advance(it, Engine::Random::Range(0, count));
        return *it;
    }

    // The elements in a fresh random order on every call: each element gets a random 128-bit
    // key and the sequence is sorted by it (ties keep their order, so the result is stable for
    // a given seed).
    template <class Range>
    [[nodiscard]] static auto Shuffle(const Range& source)
        -> std::vector<std::decay_t<decltype(*std::begin(source))>> {
        using T = std::decay_t<decltype(*std::begin(source))>;
        struct Keyed {
            std::uint64_t high, low;
            T value;
        };
        std::vector<Keyed> keyed;
        for (const auto& element : source)
            keyed.push_back({Draw64(), Draw64(), element});
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return a.high != b.high ? a.high < b.high : a.low < b.low;
        });
        std::vector<T> out;
        out.reserve(keyed.size());
        for (auto& k : keyed)
            out.push_back(std::move(k.value));
        return out;
    }

    // Consecutive runs of `size` elements; the last may be shorter. A size of 0 or less logs
    // "Chunk size <= 0 !!!" and gives nothing.
    template <class Range>
    [[nodiscard]] static auto Chunk(const Range& source, int size)
        -> std::vector<std::vector<std::decay_t<decltype(*std::begin(source))>>> {
        using T = std::decay_t<decltype(*std::begin(source))>;
        std::vector<std::vector<T>> out;
        if (size <= 0) {
            Engine::Log::Error("Chunk size <= 0 !!!");
            return out;
        }
        for (const auto& element : source) {
            if (out.empty() || static_cast<int>(out.back().size()) == size)
                out.emplace_back();
            out.back().push_back(element);
        }
        return out;
    }

private:
    static std::uint64_t Draw64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 16) | static_cast<std::uint64_t>(Engine::Random::Range(0, 1 << 16));
        return v;
    }
};
