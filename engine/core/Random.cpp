/*
 * Draws repeatable pseudo-random numbers from one process-wide generator. Seeding and drawing
 * share the state behind State(), so each raw draw shifts what later ones return and the order of
 * calls is part of the result. Integer and float ranges are shaped from the 64 bits of Next.
 */
#include "engine/core/Random.hpp"

#include <algorithm>

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64.
struct Generator {
    std::uint64_t s[4]{};

    // The mix is one-to-one and gets four different inputs, so the words differ and the state
    // can't be all zero, where Next would return 0 forever.
    void Seed(std::uint64_t seed) {
        for (auto& word : s) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

// Built on first use from a constant, so a run that never calls Seed repeats too.
Generator& State() {
    static Generator generator = [] {
        Generator g;
        g.Seed(0x5EED);
        return g;
    }();
    return generator;
}

} // namespace

void Random::Seed(std::uint64_t seed) {
    State().Seed(seed);
}

std::uint64_t Random::NextBits() {
    return State().Next();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first, as INT_MIN to INT_MAX overflows int. For span 10, UINT64_MAX % 10 is 5, so
    // the 6 topmost values are redrawn.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t bits = State().Next();
    while (bits >= limit) {
        bits = State().Next();
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(bits % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    const auto bits = static_cast<std::uint32_t>(State().Next() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
    // min + (max - min) * 1 can round past max in float; both ends are the limits.
    const float value = min + (max - min) * Value();
    // clamp needs ordered limits; sorting them lets a reversed pair work: 5 to 2 at 0.5 gives 3.5.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

} // namespace engine
