// A weld is rigid: while a WeldJoint holds two dynamic bodies in a world,
// one Chipmunk body carries the shapes of both, with their combined mass,
// centre of mass and moment. No iterative joint could do this for a kitten's
// head, which weighs about 1/200 of its box: driven into a wall every step,
// the box would drag it in. As one body, a wall that stops the head stops
// the box.
//
// The body that keeps its Chipmunk body is the host; the other, the guest,
// has only the weld on it, and its Chipmunk body and the weld's parts leave
// the space. WeldJoint.h says when a weld merges and what splits it. A merge
// or split moves shapes between Chipmunk bodies, so their contacts start
// afresh for one step.
#include "WeldJoint.h"

#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <cmath>

#include "Impl.h"

namespace nape {

namespace {

// A weld merges only once it holds: its anchors within this many pixels...
constexpr double kMergeGap = 0.5;
// ...and its angle within this many radians of its phase.
constexpr double kMergeAngle = 0.02;

// Moves a shape onto a Chipmunk body, its outline laid out in that body's
// frame.
void carry(cpSpace* space, Shape::Impl& shape, cpBody* carrier, const cpTransform& frame) {
    cpSpaceRemoveShape(space, shape.shape);
    cpShapeSetBody(shape.shape, carrier);
    shape.reshape(frame);
    cpSpaceAddShape(space, shape.shape);
}

}  // namespace

WeldJoint::WeldJoint(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2, Vec2 anchor1,
                     Vec2 anchor2, double phase)
    : Constraint(std::move(body1), std::move(body2)),
      anchor1_(anchor1),
      anchor2_(anchor2),
      phase_(phase),
      weld_(std::make_unique<Impl>(*impl_, this->body1()->impl(), this->body2()->impl(),
                                   toCp(anchor1_), toCp(anchor2_), phase_)) {}

WeldJoint::~WeldJoint() = default;

WeldJoint::Impl::Impl(Constraint::Impl& joint, Body::Impl& body1, Body::Impl& body2, cpVect anchorA,
                      cpVect anchorB, double phase)
    : joint(joint),
      body1(body1),
      body2(body2),
      pivot(cpPivotJointNew2(body1.body, body2.body, anchorA, anchorB)),
      gear(cpGearJointNew(body1.body, body2.body, phase, 1)),
      anchorA(anchorA),
      anchorB(anchorB),
      phase(phase) {
    joint.add(pivot);
    joint.add(gear);
    joint.weld = this;
}

void WeldJoint::Impl::mergeIfHeld() {
    // Simulated means active and in one world with both its bodies.
    if (!joint.self.active() || !joint.simulatedIn || cpConstraintGetMaxForce(pivot) != INFINITY)
        return;
    if (&body1 == &body2 || !body1.dynamic || !body2.dynamic) return;
    // The guest has only this weld on it; the host is nobody's guest.
    const auto free = [](const Body::Impl& body) {
        return !body.welds.asGuest && !body.hosting() && body.constraints.size() == 1;
    };
    Body::Impl* guestBody = free(body2) && !body1.welds.asGuest   ? &body2
                            : free(body1) && !body2.welds.asGuest ? &body1
                                                                  : nullptr;
    if (guestBody && holds()) merge(guestBody == &body2 ? body1 : body2, *guestBody);
}

bool WeldJoint::Impl::holds() const {
    const cpVect gap =
        cpvsub(cpBodyLocalToWorld(pivot->b, anchorB), cpBodyLocalToWorld(pivot->a, anchorA));
    const double turn = pivot->b->a - pivot->a->a - phase;
    return cpvlength(gap) < kMergeGap && std::abs(turn) < kMergeAngle;
}

std::pair<cpTransform, double> WeldJoint::Impl::placeOf(const Body::Impl& guestBody) const {
    // Where the weld holds the guest: its anchor on the host's, turned by
    // the phase (the other way when the guest is the weld's first body).
    const bool second = &guestBody == &body2;
    const double turn = second ? phase : -phase;
    const cpVect hostAnchor = second ? anchorA : anchorB;
    const cpVect guestAnchor = second ? anchorB : anchorA;
    return {cpTransformRigid(cpvsub(hostAnchor, cpvrotate(guestAnchor, cpvforangle(turn))), turn),
            turn};
}

void WeldJoint::Impl::merge(Body::Impl& hostBody, Body::Impl& guestBody) {
    const auto [frame, turn] = placeOf(guestBody);
    // Momentum and angular momentum of the two, kept by the one body.
    cpBody* h = hostBody.body;
    cpBody* g = guestBody.body;
    const cpVect hostMomentum = cpvmult(h->v, h->m);
    const cpVect guestMomentum = cpvmult(g->v, g->m);
    const cpVect hostCentre = h->p;
    const cpVect guestCentre = cpBodyLocalToWorld(h, cpTransformPoint(frame, guestBody.cog));
    const double ownSpin = h->i * h->w + g->i * g->w;

    cpSpace* space = joint.simulatedIn;
    joint.simulateIn(nullptr);
    for (const auto& shape : guestBody.self.shapes()) carry(space, shape->impl(), h, frame);
    cpSpaceRemoveBody(space, g);
    host = &hostBody;
    guest = &guestBody;
    guestFrame = frame;
    guestTurn = turn;
    guestBody.welds.asGuest = this;
    hostBody.welds.asHost.push_back(this);
    hostBody.refreshMass();

    const cpVect centre = h->p;
    const double spin = ownSpin + cpvcross(cpvsub(hostCentre, centre), hostMomentum) +
                        cpvcross(cpvsub(guestCentre, centre), guestMomentum);
    cpBodySetVelocity(h, cpvmult(cpvadd(hostMomentum, guestMomentum), 1 / h->m));
    cpBodySetAngularVelocity(h, spin / h->i);
}

void WeldJoint::Impl::split() {
    Body::Impl& hostBody = *host;
    Body::Impl& guestBody = *guest;
    cpBody* h = hostBody.body;
    cpBody* g = guestBody.body;
    // Each keeps the motion of its own place on the one body.
    const cpVect origin = guestBody.origin();
    const double angle = guestBody.angle();
    const cpVect velocity = guestBody.velocity();
    const double spin = cpBodyGetAngularVelocity(h);
    const cpVect centre = h->p;
    const cpVect motion = h->v;

    std::erase(hostBody.welds.asHost, this);
    guestBody.welds.asGuest = nullptr;
    host = nullptr;
    guest = nullptr;
    guestFrame = cpTransformIdentity;
    guestTurn = 0;

    cpSpace* space = guestBody.world->space;
    cpSpaceAddBody(space, g);
    for (const auto& shape : guestBody.self.shapes())
        carry(space, shape->impl(), g, cpTransformIdentity);
    guestBody.refreshMass();
    cpBodySetAngle(g, angle);
    cpBodySetPosition(g, origin);
    cpBodySetVelocity(g, velocity);
    cpBodySetAngularVelocity(g, spin);

    hostBody.refreshMass();
    cpBodySetVelocity(h, cpvadd(motion, cpvmult(cpvperp(cpvsub(h->p, centre)), spin)));

    joint.resimulate();
}

void WeldJoint::Impl::correctPosition() {
    joinRigidly(pivot->a, pivot->b, anchorA, anchorB, phase);
}

}  // namespace nape
