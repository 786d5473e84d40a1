#include "WeldJoint.h"

#include "Impl.h"

namespace nape {

// Chipmunk has no weld: a pivot holds the anchors together and a gear of
// ratio 1 holds rotation2 - rotation1 at phase.
WeldJoint::WeldJoint(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2, Vec2 anchor1,
                     Vec2 anchor2, double phase)
    : Constraint(std::move(body1), std::move(body2)),
      anchor1_(anchor1),
      anchor2_(anchor2),
      phase_(phase) {
    cpBody* a = this->body1()->impl().body;
    cpBody* b = this->body2()->impl().body;
    impl_->add(cpPivotJointNew2(a, b, toCp(anchor1_), toCp(anchor2_)));
    impl_->add(cpGearJointNew(a, b, phase_, 1));
    impl_->weld = true;
}

}  // namespace nape
