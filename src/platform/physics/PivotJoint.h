#pragma once

#include "Constraint.h"
#include "Vec2.h"

namespace nape {

// Keeps anchor1 on body1 and anchor2 on body2 (body coordinates) together.
class PivotJoint : public Constraint {
  public:
    PivotJoint(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2, Vec2 anchor1,
               Vec2 anchor2);
    Vec2 anchor1() const { return anchor1_; }
    Vec2 anchor2() const { return anchor2_; }

  private:
    Vec2 anchor1_, anchor2_;
};

}  // namespace nape
