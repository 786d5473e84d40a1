#pragma once

#include <memory>

#include "Constraint.h"
#include "Vec2.h"

namespace nape {

// Keeps the anchors together and the relative angle body2 - body1 at phase:
// a kitten's head on its box.
//
// A weld is rigid. At the start of a step, a weld merges its two bodies into
// one rigid body when all of this holds: the weld is active, in a world with
// both bodies, and its maxForce is infinite (as it is until set); both
// bodies are dynamic; one of them, the guest, has no joint in the world but
// this weld and carries no other body; the other, the host, is not itself
// carried; and the anchors lie within 0.5 px of each other and the angle
// within 0.02 rad of phase. A host may carry several guests. Merged, the two
// move as one body with their combined mass and moment, and each Body still
// answers for itself (Body.h).
//
// The weld splits again, each body keeping the motion of its own place, as
// soon as one of these happens: the weld is deactivated, leaves the world or
// is given a finite maxForce; either body leaves the world or has a shape or
// material added or changed; another joint on the guest enters the world; or
// the game writes the guest's position, rotation or velocity. Until it holds
// again, it is simulated as a joint.
class WeldJoint : public Constraint {
  public:
    WeldJoint(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2, Vec2 anchor1, Vec2 anchor2,
              double phase = 0);
    ~WeldJoint() override;
    Vec2 anchor1() const { return anchor1_; }
    Vec2 anchor2() const { return anchor2_; }
    double phase() const { return phase_; }

    struct Impl;

  private:
    Vec2 anchor1_, anchor2_;
    double phase_;
    std::unique_ptr<Impl> weld_;
};

}  // namespace nape
