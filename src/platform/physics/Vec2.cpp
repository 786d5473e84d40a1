/*
 * Computes a vector's direction with atan2 and its length with hypot.
 */
#include "Vec2.h"

#include <cmath>

namespace nape {

double Vec2::angle() const {
    return std::atan2(y, x);
}

double Vec2::length() const {
    return std::hypot(x, y);
}

}  // namespace nape
