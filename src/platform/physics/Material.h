#pragma once

#include <memory>

namespace nape {

// Surface and mass properties. density is in the engine's units: a shape's
// mass is its area in square pixels times density / 1000. Chipmunk has a
// single friction coefficient, so only dynamicFriction acts; staticFriction
// and rollingFriction are kept for the game's own use.
struct Material {
    double elasticity = 0;
    double dynamicFriction = 1;
    double staticFriction = 2;
    double density = 1;
    double rollingFriction = 0.01;

    Material() = default;
    Material(double elasticity, double dynamicFriction, double staticFriction, double density,
             double rollingFriction)
        : elasticity(elasticity),
          dynamicFriction(dynamicFriction),
          staticFriction(staticFriction),
          density(density),
          rollingFriction(rollingFriction) {}
    std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }
};

}  // namespace nape
