#include "core/Random.h"

#include <random>

namespace quillowan {

namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

}  // namespace

double Random::next() {
    // The top 53 bits scaled by 2^-53: every double in [0, 1) on that grid.
    return static_cast<double>(generator()() >> 11) * 0x1.0p-53;
}

void Random::seed(std::uint64_t seed) {
    generator().seed(seed);
}

void Random::seedRandomly() {
    generator().seed(std::random_device{}());
}

}  // namespace quillowan
