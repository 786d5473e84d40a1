#pragma once

#include "Constraint.h"
#include "Vec2.h"

namespace nape {

// Keeps the anchors together and the relative angle body2 - body1 at phase.
class WeldJoint : public Constraint {
  public:
    WeldJoint(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2, Vec2 anchor1, Vec2 anchor2,
              double phase = 0);
    Vec2 anchor1() const { return anchor1_; }
    Vec2 anchor2() const { return anchor2_; }
    double phase() const { return phase_; }

  private:
    Vec2 anchor1_, anchor2_;
    double phase_;
};

}  // namespace nape
