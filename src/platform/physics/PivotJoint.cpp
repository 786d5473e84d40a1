/*
 * Builds a pivot joint as one Chipmunk pivot part whose anchors are the two body-coordinate points
 * given.
 */
#include "PivotJoint.h"

#include "Impl.h"

namespace nape {

PivotJoint::PivotJoint(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2, Vec2 anchor1,
                       Vec2 anchor2)
    : Constraint(std::move(body1), std::move(body2)), anchor1_(anchor1), anchor2_(anchor2) {
    impl_->add(cpPivotJointNew2(this->body1()->impl().body, this->body2()->impl().body,
                                toCp(anchor1_), toCp(anchor2_)));
}

}  // namespace nape
