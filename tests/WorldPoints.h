// Points of bodies in the physics world, for the tests of the physics layer
// and of the kittens built on it.
#pragma once

#include <cmath>

#include "physics/Physics.h"

namespace quillowan::testing {

// A point given in a body's own coordinates, in the world's.
inline nape::Vec2 toWorld(const nape::Body& body, nape::Vec2 local) {
    const double c = std::cos(body.rotation());
    const double s = std::sin(body.rotation());
    return {body.position().x + c * local.x - s * local.y,
            body.position().y + s * local.x + c * local.y};
}

inline double distance(nape::Vec2 a, nape::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace quillowan::testing
