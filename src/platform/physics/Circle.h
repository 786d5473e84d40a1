#pragma once

#include <memory>

#include "Shape.h"

namespace nape {

// A round shape: heads, pebbles, anything that rolls.
class Circle : public Shape {
  public:
    // A circle of the given radius centred on localCOM in body coordinates.
    // A null material or filter stands for the defaults.
    explicit Circle(double radius, Vec2 localCOM = {}, std::shared_ptr<Material> material = nullptr,
                    std::shared_ptr<InteractionFilter> filter = nullptr);
    double radius() const { return radius_; }
    Vec2 localCOM() const override { return centre_; }

  private:
    double radius_;
    Vec2 centre_;
};

}  // namespace nape
