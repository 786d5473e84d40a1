#pragma once

#include "Constraint.h"

namespace nape {

// Keeps jointMin <= ratio * rotation2 - rotation1 <= jointMax. The limit
// behind it (RotaryLimit.cpp) has no ratio: the joint is simulated with
// ratio 1.
class AngleJoint : public Constraint {
  public:
    AngleJoint(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2, double jointMin,
               double jointMax, double ratio = 1);
    double jointMin() const { return jointMin_; }
    double jointMax() const { return jointMax_; }
    double ratio() const { return ratio_; }

  private:
    double jointMin_, jointMax_, ratio_;
};

}  // namespace nape
