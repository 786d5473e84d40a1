// The game's one source of randomness: uniform numbers in [0, 1) from a
// generator seeded afresh on every run, which tests may seed themselves.
#pragma once

#include <cstdint>

namespace quillowan {

class Random {
  public:
    // A uniform number in [0, 1).
    static double next();
    static void seed(std::uint64_t seed);
    // Seeds from the system's entropy source.
    static void seedRandomly();
};

}  // namespace quillowan
