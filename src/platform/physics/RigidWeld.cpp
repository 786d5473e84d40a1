// A weld is rigid: while a WeldJoint holds two dynamic bodies in a world,
// one Chipmunk body carries the shapes of both, with their combined mass,
// centre of mass and moment. No iterative joint could do this for a kitten's
// head, which weighs about 1/200 of its box: driven into a wall every step,
// the box would drag it in. As one body, a wall that stops the head stops
// the box.
//
// The body that keeps its Chipmunk body is the host; the other, the guest,
// has only the weld on it, and its Chipmunk body and the weld's parts leave
// the space. Each public Body still answers for itself: its origin, angle and
// the velocity of its own centre of mass, read off the host at its own place;
// its own mass, moment, force and torque. A weld merges at the start of a
// step once it holds (anchors and angle close), and splits, each body keeping
// the velocity of its own point, whenever something changes what was merged:
// the weld deactivated, softened or removed, a body leaving the world,
// shapes or materials changed, another joint on the guest, or a write to the
// guest's own position, rotation or velocity. A merge or split moves shapes
// between Chipmunk bodies, so their contacts start afresh for one step.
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

cpVect worldCog(const Body::Impl& body) {
    return cpBodyLocalToWorld(body.host->body, cpTransformPoint(body.frame, body.cog));
}

// Moves a shape onto a Chipmunk body, its outline laid out in that body's
// frame.
void carry(cpSpace* space, Shape::Impl& shape, cpBody* carrier, const cpTransform& frame) {
    cpSpaceRemoveShape(space, shape.shape);
    cpShapeSetBody(shape.shape, carrier);
    shape.reshape(frame);
    cpSpaceAddShape(space, shape.shape);
}

}  // namespace

cpVect Body::Impl::origin() const {
    if (host == this) return cpBodyGetPosition(body);
    return cpBodyLocalToWorld(host->body, cpv(frame.tx, frame.ty));
}

double Body::Impl::angle() const {
    return cpBodyGetAngle(host->body) + frameAngle;
}

cpVect Body::Impl::velocity() const {
    if (host == this && !hosting()) return cpBodyGetVelocity(body);
    return cpBodyGetVelocityAtWorldPoint(host->body, worldCog(*this));
}

void Body::Impl::setVelocity(cpVect v) {
    // The host's Chipmunk body moves with the centre of mass of the whole.
    if (hosting()) v = cpvadd(v, cpvsub(cpBodyGetVelocity(body), velocity()));
    cpBodySetVelocity(body, v);
}

void Body::Impl::setAngularVel(double angularVel) {
    // A turn set on a host leaves its own centre's velocity as it was.
    const cpVect own = velocity();
    cpBodySetAngularVelocity(body, angularVel);
    if (hosting()) setVelocity(own);
}

void Body::Impl::standAlone() {
    loosen();
    while (hosting()) guests.back()->weld->split();
}

void Body::Impl::loosen() {
    if (weld) weld->split();
}

void Body::Impl::refreshMergedMass() {
    MassSum whole{mass, moment, cog};
    for (const Body::Impl* guest : guests)
        whole.add(guest->mass, guest->moment, cpTransformPoint(guest->frame, guest->cog));
    simulateMass(whole);
}

void Body::Impl::gatherLoads() {
    // Each force acts at its own body's centre of mass; off the centre of
    // the whole, it also turns it.
    const cpVect centre = body->p;
    cpVect force = body->f;
    double torque = body->t + cpvcross(cpvsub(worldCog(*this), centre), body->f);
    for (Body::Impl* guest : guests) {
        cpBody* own = guest->body;
        force = cpvadd(force, own->f);
        torque += own->t + cpvcross(cpvsub(worldCog(*guest), centre), own->f);
        own->f = cpvzero;
        own->t = 0;
    }
    body->f = force;
    body->t = torque;
}

void Constraint::Impl::mergeIfHeld() {
    // Simulated means active and in one world with both its bodies.
    if (!self.active_ || !simulatedIn || cpConstraintGetMaxForce(parts[0]) != INFINITY) return;
    Body::Impl& one = self.body1_->impl();
    Body::Impl& two = self.body2_->impl();
    if (&one == &two || !one.dynamic || !two.dynamic) return;
    // The guest has only this weld on it; the host is nobody's guest.
    const auto free = [](const Body::Impl& body) {
        return body.host == &body && !body.hosting() && body.constraints.size() == 1;
    };
    Body::Impl* guestBody = free(two) && one.host == &one   ? &two
                            : free(one) && two.host == &two ? &one
                                                            : nullptr;
    if (guestBody && holds()) merge(guestBody == &two ? one : two, *guestBody);
}

bool Constraint::Impl::holds() const {
    const cpConstraint* pivot = parts[0];
    const cpVect gap = cpvsub(cpBodyLocalToWorld(pivot->b, cpPivotJointGetAnchorB(pivot)),
                              cpBodyLocalToWorld(pivot->a, cpPivotJointGetAnchorA(pivot)));
    const double turn = pivot->b->a - pivot->a->a - cpGearJointGetPhase(parts[1]);
    return cpvlength(gap) < kMergeGap && std::abs(turn) < kMergeAngle;
}

std::pair<cpTransform, double> Constraint::Impl::placeOf(const Body::Impl& guestBody) const {
    // Where the weld holds the guest: its anchor on the host's, turned by
    // the phase (the other way when the guest is the weld's first body).
    const bool second = &guestBody == &self.body2_->impl();
    const double phase = cpGearJointGetPhase(parts[1]);
    const double between = second ? phase : -phase;
    const cpVect anchorA = cpPivotJointGetAnchorA(parts[0]);
    const cpVect anchorB = cpPivotJointGetAnchorB(parts[0]);
    const cpVect hostAnchor = second ? anchorA : anchorB;
    const cpVect guestAnchor = second ? anchorB : anchorA;
    return {
        cpTransformRigid(cpvsub(hostAnchor, cpvrotate(guestAnchor, cpvforangle(between))), between),
        between};
}

void Constraint::Impl::merge(Body::Impl& hostBody, Body::Impl& guestBody) {
    const auto [frame, between] = placeOf(guestBody);
    // Momentum and angular momentum of the two, kept by the one body.
    cpBody* h = hostBody.body;
    cpBody* g = guestBody.body;
    const cpVect hostMomentum = cpvmult(h->v, h->m);
    const cpVect guestMomentum = cpvmult(g->v, g->m);
    const cpVect hostCentre = h->p;
    const cpVect guestCentre = cpBodyLocalToWorld(h, cpTransformPoint(frame, guestBody.cog));
    const double ownSpin = h->i * h->w + g->i * g->w;

    cpSpace* space = simulatedIn;
    simulateIn(nullptr);
    for (const auto& shape : guestBody.self.shapes()) carry(space, shape->impl(), h, frame);
    cpSpaceRemoveBody(space, g);
    guestBody.host = &hostBody;
    guestBody.frame = frame;
    guestBody.frameAngle = between;
    guestBody.weld = this;
    hostBody.guests.push_back(&guestBody);
    guest = &guestBody;
    hostBody.refreshMergedMass();

    const cpVect centre = h->p;
    const double spin = ownSpin + cpvcross(cpvsub(hostCentre, centre), hostMomentum) +
                        cpvcross(cpvsub(guestCentre, centre), guestMomentum);
    cpBodySetVelocity(h, cpvmult(cpvadd(hostMomentum, guestMomentum), 1 / h->m));
    cpBodySetAngularVelocity(h, spin / h->i);
}

void Constraint::Impl::split() {
    Body::Impl& guestBody = *guest;
    Body::Impl& hostBody = *guestBody.host;
    cpBody* h = hostBody.body;
    cpBody* g = guestBody.body;
    // Each keeps the motion of its own place on the one body.
    const cpVect origin = guestBody.origin();
    const double angle = guestBody.angle();
    const cpVect velocity = guestBody.velocity();
    const double spin = cpBodyGetAngularVelocity(h);
    const cpVect centre = h->p;
    const cpVect motion = h->v;

    std::erase(hostBody.guests, &guestBody);
    guestBody.host = &guestBody;
    guestBody.frame = cpTransformIdentity;
    guestBody.frameAngle = 0;
    guestBody.weld = nullptr;
    guest = nullptr;

    cpSpace* space = guestBody.world->space;
    cpSpaceAddBody(space, g);
    for (const auto& shape : guestBody.self.shapes())
        carry(space, shape->impl(), g, cpTransformIdentity);
    guestBody.refreshMass();
    cpBodySetAngle(g, angle);
    cpBodySetPosition(g, origin);
    cpBodySetVelocity(g, velocity);
    cpBodySetAngularVelocity(g, spin);

    if (hostBody.hosting()) {
        hostBody.refreshMergedMass();
    } else {
        hostBody.refreshMass();
    }
    cpBodySetVelocity(h, cpvadd(motion, cpvmult(cpvperp(cpvsub(h->p, centre)), spin)));

    resimulate();
}

void Space::Impl::mergeWelds() {
    for (const auto& constraint : self.constraints_) {
        Constraint::Impl& joint = constraint->impl();
        if (joint.weld && !joint.rigid()) joint.mergeIfHeld();
    }
}

}  // namespace nape
