/*
 * Builds the rotary limit once, at construction, between the two bodies' Chipmunk bodies; ratio_
 * is stored and reported but never passed to the limit.
 */
#include "AngleJoint.h"

#include "Impl.h"

namespace nape {

AngleJoint::AngleJoint(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2, double jointMin,
                       double jointMax, double ratio)
    : Constraint(std::move(body1), std::move(body2)),
      jointMin_(jointMin),
      jointMax_(jointMax),
      ratio_(ratio) {
    impl_->add(newRotaryLimit(this->body1()->impl().body, this->body2()->impl().body, jointMin_,
                              jointMax_));
}

}  // namespace nape
