#pragma once

#include "Constraint.h"

namespace nape {

// Drives ratio * angularVel2 - angularVel1 towards rate, with at most maxForce
// (unlimited until set). Chipmunk's simple motor has no ratio: the joint is
// simulated with ratio 1.
class MotorJoint : public Constraint {
  public:
    MotorJoint(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2, double rate = 0,
               double ratio = 1);
    double rate() const { return rate_; }
    void setRate(double rate);
    double ratio() const { return ratio_; }

  private:
    double rate_, ratio_;
};

}  // namespace nape
