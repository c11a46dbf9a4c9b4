#pragma once

#include <cstdint>

namespace engine {

// The game's one random generator. Seeded from --seed, so a run repeats;
// the mapping to ranges is our own, so results agree across standard libraries.
class Random {
  public:
    static void Seed(std::uint64_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // 0 <= value <= 1.
    static float Value();
    static std::uint64_t NextBits();
};

} // namespace engine
