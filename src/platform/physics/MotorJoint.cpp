#include "MotorJoint.h"

#include "Impl.h"

namespace nape {

// Chipmunk's simple motor keeps angularVel(b) - angularVel(a) = -rate, the
// opposite sign of the game's equation, so it is handed -rate.
MotorJoint::MotorJoint(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2, double rate,
                       double ratio)
    : Constraint(std::move(body1), std::move(body2)), rate_(rate), ratio_(ratio) {
    impl_->add(cpSimpleMotorNew(this->body1()->impl().body, this->body2()->impl().body, -rate_));
}

void MotorJoint::setRate(double rate) {
    rate_ = rate;
    cpSimpleMotorSetRate(impl_->parts[0], -rate_);
}

}  // namespace nape
